/*
 * Translates between the bytes of the standard codecs and the values the console works with, and
 * turns those values into printed lines. Outgoing calls are encoded here; incoming bytes become a
 * Reply or a HostMessage, which the format functions then write out. Bytes that cannot be read are
 * not dropped: they are kept in the result and end up as hexadecimal text.
 */
#include "replies.h"

#include <flutter/method_result_functions.h>
#include <flutter/standard_message_codec.h>
#include <flutter/standard_method_codec.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <utility>
#include <variant>

#include "value_syntax.h"

namespace orvik_console {

using flutter::EncodableValue;

namespace {

// The codec reports malformed bytes on standard error, which would break into the line being
// edited; the console shows the bytes itself.
class QuietCodec {
 public:
  // Swaps the buffer of std::cerr for the whole process, so anything written there while the
  // object lives is swallowed. sink_ has to be declared before saved_, because members are built
  // in that order and this initializer already uses sink_.
  QuietCodec() : saved_(std::cerr.rdbuf(sink_.rdbuf())) {}
  // Runs on an exception too, so std::cerr is never left pointing at the buffer that dies with
  // this object.
  ~QuietCodec() { std::cerr.rdbuf(saved_); }
  QuietCodec(const QuietCodec&) = delete;
  QuietCodec& operator=(const QuietCodec&) = delete;

 private:
  std::ostringstream sink_;
  std::streambuf* saved_;
};

}  // namespace

Reply Reply::Success(EncodableValue value) {
  Reply reply;
  reply.kind = Kind::kSuccess;
  reply.value = std::move(value);
  return reply;
}

Reply Reply::Error(std::string code, std::string message, EncodableValue details) {
  Reply reply;
  reply.kind = Kind::kError;
  reply.error_code = std::move(code);
  reply.error_message = std::move(message);
  reply.error_details = std::move(details);
  return reply;
}

// A default Reply already has the kind kNotImplemented.
Reply Reply::NotImplemented() { return Reply(); }

std::vector<uint8_t> EncodeMethodCall(const std::string& method, const EncodableValue& arguments) {
  // The call object owns its arguments through a pointer, hence the copy of the caller's value.
  flutter::MethodCall<EncodableValue> call(method, std::make_unique<EncodableValue>(arguments));
  return *flutter::StandardMethodCodec::GetInstance().EncodeMethodCall(call);
}

// Starts from an undecodable reply that holds the bytes and lets the success or error handler
// replace it. If the codec rejects the bytes without calling either, the starting reply is what
// the caller gets.
Reply DecodeReply(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return Reply::NotImplemented();
  Reply reply;
  reply.kind = Reply::Kind::kUndecodable;
  reply.bytes = bytes;
  // The third handler, for calls not implemented, can be null because empty bytes have already
  // returned above.
  flutter::MethodResultFunctions<EncodableValue> result(
      [&reply](const EncodableValue* value) {
        reply = Reply::Success(value ? *value : EncodableValue());
      },
      [&reply](const std::string& code, const std::string& message, const EncodableValue* details) {
        reply = Reply::Error(code, message, details ? *details : EncodableValue());
      },
      nullptr);
  QuietCodec quiet;
  // The codec throws on an error envelope whose code or message is no string; the console shows
  // such a reply as it came rather than stopping.
  try {
    flutter::StandardMethodCodec::GetInstance().DecodeAndProcessResponseEnvelope(
        bytes.data(), bytes.size(), &result);
  } catch (const std::bad_variant_access&) {
    reply = Reply();
    reply.kind = Reply::Kind::kUndecodable;
    reply.bytes = bytes;
  }
  return reply;
}

HostMessage DecodeHostMessage(const std::string& channel, const std::vector<uint8_t>& bytes) {
  HostMessage message;
  message.channel = channel;
  message.bytes = bytes;
  // Text channels return before the method codec sees them; their bytes are turned into a string
  // when the message is printed.
  if (channel == "flutter/platform" || channel == "flutter/lifecycle") {
    message.is_text = true;
    return message;
  }
  QuietCodec quiet;
  // A null result means the bytes are no method call; is_call then stays false and the bytes
  // remain for printing.
  auto call = flutter::StandardMethodCodec::GetInstance().DecodeMethodCall(bytes);
  if (call) {
    message.is_call = true;
    message.method = call->method_name();
    message.arguments = call->arguments() ? *call->arguments() : EncodableValue();
  }
  return message;
}

std::string HexBytes(const std::vector<uint8_t>& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) text.push_back(' ');
    // High half first, then low: byte 47 gives 2 and 15, so "2f", and the bytes 0 and 47 give "00
    // 2f".
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0xF]);
  }
  return text;
}

std::string FormatReply(const Reply& reply) {
  switch (reply.kind) {
    case Reply::Kind::kSuccess:
      return "success: " + FormatValue(reply.value);
    case Reply::Kind::kError:
      return "error: code " + QuoteString(reply.error_code) + ", message " +
             QuoteString(reply.error_message) + ", details " + FormatValue(reply.error_details);
    case Reply::Kind::kNotImplemented:
      return "not implemented";
    case Reply::Kind::kUndecodable:
      break;
  }
  return "undecodable reply (" + std::to_string(reply.bytes.size()) +
         " bytes): " + HexBytes(reply.bytes);
}

std::string FormatHostMessage(const HostMessage& message) {
  // Has to come before the is_call test, since a text message has is_call false and would
  // otherwise be printed as hexadecimal.
  if (message.is_text) {
    return "<- " + FormatWord(message.channel) + " " +
           FormatValue(EncodableValue(std::string(message.bytes.begin(), message.bytes.end())));
  }
  if (!message.is_call) {
    return "<- " + FormatWord(message.channel) + " not a method call (" +
           std::to_string(message.bytes.size()) + " bytes): " + HexBytes(message.bytes);
  }
  return "<- " + FormatWord(message.channel) + " " + FormatWord(message.method) + " " +
         FormatValue(message.arguments);
}

// Compares encodings rather than values, so a 32-bit 5 differs from a 64-bit 5 and 0.0 differs
// from -0.0, while a NaN equals one with the same bits.
bool SameValue(const EncodableValue& a, const EncodableValue& b) {
  const auto& codec = flutter::StandardMessageCodec::GetInstance();
  return *codec.EncodeMessage(a) == *codec.EncodeMessage(b);
}

}  // namespace orvik_console
