#include "flutter/standard_method_codec.h"

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "byte_buffer_streams.h"
#include "codec_decoding.h"

namespace flutter {

using internal::CodecDecodeScope;
using internal::CodecForSerializer;
using internal::DecodeError;

StandardMethodCodec::StandardMethodCodec(const StandardCodecSerializer* serializer)
    : serializer_(serializer) {}

StandardMethodCodec::~StandardMethodCodec() = default;

const StandardMethodCodec& StandardMethodCodec::GetInstance(
    const StandardCodecSerializer* serializer) {
  return CodecForSerializer<StandardMethodCodec>(
      serializer, [](const StandardCodecSerializer* s) { return new StandardMethodCodec(s); });
}

std::unique_ptr<MethodCall<EncodableValue>> StandardMethodCodec::DecodeMethodCallInternal(
    const uint8_t* message, size_t message_size) const {
  ByteBufferStreamReader stream(message, message_size);
  CodecDecodeScope scope;
  try {
    EncodableValue name = serializer_->ReadValue(&stream);
    auto* method_name = std::get_if<std::string>(&name);
    if (!method_name) {
      std::cerr << "StandardMethodCodec: method call without a method name" << std::endl;
      return nullptr;
    }
    auto arguments = std::make_unique<EncodableValue>(serializer_->ReadValue(&stream));
    return std::make_unique<MethodCall<EncodableValue>>(*method_name, std::move(arguments));
  } catch (const DecodeError& error) {
    std::cerr << "StandardMethodCodec: undecodable method call: " << error.what() << std::endl;
    return nullptr;
  }
}

std::unique_ptr<std::vector<uint8_t>> StandardMethodCodec::EncodeMethodCallInternal(
    const MethodCall<EncodableValue>& method_call) const {
  auto encoded = std::make_unique<std::vector<uint8_t>>();
  ByteBufferStreamWriter stream(encoded.get());
  serializer_->WriteValue(EncodableValue(method_call.method_name()), &stream);
  const EncodableValue* arguments = method_call.arguments();
  serializer_->WriteValue(arguments ? *arguments : EncodableValue(), &stream);
  return encoded;
}

std::unique_ptr<std::vector<uint8_t>> StandardMethodCodec::EncodeSuccessEnvelopeInternal(
    const EncodableValue* result) const {
  auto encoded = std::make_unique<std::vector<uint8_t>>();
  ByteBufferStreamWriter stream(encoded.get());
  stream.WriteByte(0);
  serializer_->WriteValue(result ? *result : EncodableValue(), &stream);
  return encoded;
}

std::unique_ptr<std::vector<uint8_t>> StandardMethodCodec::EncodeErrorEnvelopeInternal(
    const std::string& error_code, const std::string& error_message,
    const EncodableValue* error_details) const {
  auto encoded = std::make_unique<std::vector<uint8_t>>();
  ByteBufferStreamWriter stream(encoded.get());
  stream.WriteByte(1);
  serializer_->WriteValue(EncodableValue(error_code), &stream);
  // An empty message travels as null, as the other side writes "no message".
  serializer_->WriteValue(error_message.empty() ? EncodableValue() : EncodableValue(error_message),
                          &stream);
  serializer_->WriteValue(error_details ? *error_details : EncodableValue(), &stream);
  return encoded;
}

namespace {

// A reply read in full before any of it reaches the result, which a malformed reply must leave
// untouched.
struct DecodedReply {
  bool success = false;
  EncodableValue value;  // The result, or the error details.
  std::string error_code;
  std::string error_message;
};

bool ReadErrorReply(const StandardCodecSerializer& serializer, ByteStreamReader* stream,
                    DecodedReply* reply) {
  EncodableValue code = serializer.ReadValue(stream);
  EncodableValue message = serializer.ReadValue(stream);
  reply->value = serializer.ReadValue(stream);
  // Anything after the details, such as the stack trace that some platforms append, is ignored.
  const auto* code_text = std::get_if<std::string>(&code);
  const auto* message_text = std::get_if<std::string>(&message);
  if (!code_text || (!message_text && !message.IsNull())) {
    return false;
  }
  reply->error_code = *code_text;
  reply->error_message = message_text ? *message_text : std::string();
  return true;
}

}  // namespace

bool StandardMethodCodec::DecodeAndProcessResponseEnvelopeInternal(
    const uint8_t* response, size_t response_size, MethodResult<EncodableValue>* result) const {
  ByteBufferStreamReader stream(response, response_size);
  DecodedReply reply;
  {
    CodecDecodeScope scope;
    try {
      uint8_t flag = stream.ReadByte();
      if (flag == 0) {
        reply.success = true;
        reply.value = serializer_->ReadValue(&stream);
      } else if (flag != 1 || !ReadErrorReply(*serializer_, &stream, &reply)) {
        std::cerr << "StandardMethodCodec: malformed reply envelope" << std::endl;
        return false;
      }
    } catch (const DecodeError& error) {
      std::cerr << "StandardMethodCodec: undecodable reply: " << error.what() << std::endl;
      return false;
    }
  }
  const EncodableValue* value = reply.value.IsNull() ? nullptr : &reply.value;
  if (reply.success && value) {
    result->Success(*value);
  } else if (reply.success) {
    result->Success();
  } else if (value) {
    result->Error(reply.error_code, reply.error_message, *value);
  } else {
    result->Error(reply.error_code, reply.error_message);
  }
  return true;
}

}  // namespace flutter
