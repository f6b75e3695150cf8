/*
 * Encodes and decodes method calls and their replies as sequences of serializer values. A call is
 * the method name followed by one arguments value. A reply is an envelope whose first byte tells
 * success, followed by the result, from error, followed by code, message and details. Encoders and
 * decoders rely on the same order, so a change to one needs the matching change in the other.
 * Decoding a reply does not return the content but passes it to a MethodResult.
 */
#include "flutter/standard_method_codec.h"

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "byte_buffer_streams.h"
#include "codec_instances.h"

namespace flutter {

using internal::CodecForSerializer;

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
  EncodableValue name = serializer_->ReadValue(&stream);
  const auto* method_name = std::get_if<std::string>(&name);
  // Without a name the call cannot be dispatched, so the arguments are left unread and the caller
  // must check for a null pointer.
  if (!method_name) {
    std::cerr << "Invalid method call; method name is not a string." << std::endl;
    return nullptr;
  }
  auto arguments = std::make_unique<EncodableValue>(serializer_->ReadValue(&stream));
  return std::make_unique<MethodCall<EncodableValue>>(*method_name, std::move(arguments));
}

std::unique_ptr<std::vector<uint8_t>> StandardMethodCodec::EncodeMethodCallInternal(
    const MethodCall<EncodableValue>& method_call) const {
  auto encoded = std::make_unique<std::vector<uint8_t>>();
  ByteBufferStreamWriter stream(encoded.get());
  serializer_->WriteValue(EncodableValue(method_call.method_name()), &stream);
  const EncodableValue* arguments = method_call.arguments();
  // Writing null for missing arguments keeps the value count at two, which
  // DecodeMethodCallInternal depends on.
  serializer_->WriteValue(arguments ? *arguments : EncodableValue(), &stream);
  return encoded;
}

std::unique_ptr<std::vector<uint8_t>> StandardMethodCodec::EncodeSuccessEnvelopeInternal(
    const EncodableValue* result) const {
  auto encoded = std::make_unique<std::vector<uint8_t>>();
  ByteBufferStreamWriter stream(encoded.get());
  stream.WriteByte(0);
  // A null pointer and a pointer to a null value give the same bytes, so the receiver cannot tell
  // them apart.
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
  // Details are written even when there are none, because the decoder reads three values after the
  // error flag.
  serializer_->WriteValue(error_details ? *error_details : EncodableValue(), &stream);
  return encoded;
}

// The envelope's error code must be a string and its message a string or null: anything else
// throws std::bad_variant_access, as the engine's wrapper does. Bytes after the details, such as
// the stack trace some platforms append, are ignored.
bool StandardMethodCodec::DecodeAndProcessResponseEnvelopeInternal(
    const uint8_t* response, size_t response_size, MethodResult<EncodableValue>* result) const {
  ByteBufferStreamReader stream(response, response_size);
  uint8_t flag = stream.ReadByte();
  switch (flag) {
    case 0: {
      EncodableValue value = serializer_->ReadValue(&stream);
      if (value.IsNull()) {
        result->Success();
      } else {
        result->Success(value);
      }
      return true;
    }
    case 1: {
      // All three values are read before any is checked, since each read starts where the last one
      // ended.
      EncodableValue code = serializer_->ReadValue(&stream);
      EncodableValue message = serializer_->ReadValue(&stream);
      EncodableValue details = serializer_->ReadValue(&stream);
      const std::string& message_text =
          message.IsNull() ? std::string() : std::get<std::string>(message);
      if (details.IsNull()) {
        // std::get throws while the arguments are being built, so a code that is not a string
        // means Error is never called.
        result->Error(std::get<std::string>(code), message_text);
      } else {
        result->Error(std::get<std::string>(code), message_text, details);
      }
      return true;
    }
    default:
      // False means that no method of result was called, so the caller still has to answer it.
      return false;
  }
}

}  // namespace flutter
