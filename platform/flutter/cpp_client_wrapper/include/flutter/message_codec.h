/*
 * Lets callers encode and decode messages through public non-virtual methods that forward to
 * protected pure virtual ones, which a concrete codec such as StandardMessageCodec overrides. Both
 * decode overloads end in the same override, so a subclass implements its format once.
 */
#ifndef FLUTTER_WRAPPER_MESSAGE_CODEC_H_
#define FLUTTER_WRAPPER_MESSAGE_CODEC_H_

#include <cstdint>
#include <memory>
#include <vector>

namespace flutter {

// Translates between values and the bytes of a message channel.
template <typename T>
class MessageCodec {
 public:
  MessageCodec() = default;
  virtual ~MessageCodec() = default;

  MessageCodec(const MessageCodec&) = delete;
  MessageCodec& operator=(const MessageCodec&) = delete;

  // Returns null when the bytes do not hold a valid message.
  std::unique_ptr<T> DecodeMessage(const uint8_t* binary_message, const size_t message_size) const {
    return std::move(DecodeMessageInternal(binary_message, message_size));
  }
  std::unique_ptr<T> DecodeMessage(const std::vector<uint8_t>& binary_message) const {
    size_t size = binary_message.size();
    // Element 0 of an empty vector must not be accessed, so an empty message goes on as a null
    // pointer with size 0. An override has to check the size before it reads.
    const uint8_t* data = size > 0 ? &binary_message[0] : nullptr;
    return std::move(DecodeMessageInternal(data, size));
  }

  std::unique_ptr<std::vector<uint8_t>> EncodeMessage(const T& message) const {
    return std::move(EncodeMessageInternal(message));
  }

 protected:
  virtual std::unique_ptr<T> DecodeMessageInternal(const uint8_t* binary_message,
                                                   const size_t message_size) const = 0;
  virtual std::unique_ptr<std::vector<uint8_t>> EncodeMessageInternal(const T& message) const = 0;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_MESSAGE_CODEC_H_
