/*
 * Turns one EncodableValue into bytes and back, leaving the format itself to the serializer.
 * GetInstance asks CodecForSerializer for the codec that belongs to a serializer. Encoding fills a
 * fresh vector and decoding reads a single value from the given bytes, so neither keeps state
 * between calls.
 */
#include "flutter/standard_message_codec.h"

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "byte_buffer_streams.h"
#include "codec_instances.h"

namespace flutter {

using internal::CodecForSerializer;

StandardMessageCodec::StandardMessageCodec(const StandardCodecSerializer* serializer)
    : serializer_(serializer) {}

StandardMessageCodec::~StandardMessageCodec() = default;

const StandardMessageCodec& StandardMessageCodec::GetInstance(
    const StandardCodecSerializer* serializer) {
  return CodecForSerializer<StandardMessageCodec>(
      serializer, [](const StandardCodecSerializer* s) { return new StandardMessageCodec(s); });
}

std::unique_ptr<EncodableValue> StandardMessageCodec::DecodeMessageInternal(
    const uint8_t* binary_message, const size_t message_size) const {
  // Without a buffer there is nothing to read, so the result is a null value and not a null
  // pointer.
  if (!binary_message) {
    return std::make_unique<EncodableValue>();
  }
  ByteBufferStreamReader stream(binary_message, message_size);
  return std::make_unique<EncodableValue>(serializer_->ReadValue(&stream));
}

std::unique_ptr<std::vector<uint8_t>> StandardMessageCodec::EncodeMessageInternal(
    const EncodableValue& message) const {
  auto encoded = std::make_unique<std::vector<uint8_t>>();
  ByteBufferStreamWriter stream(encoded.get());
  serializer_->WriteValue(message, &stream);
  return encoded;
}

}  // namespace flutter
