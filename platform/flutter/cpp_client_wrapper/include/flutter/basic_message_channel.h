#ifndef FLUTTER_WRAPPER_BASIC_MESSAGE_CHANNEL_H_
#define FLUTTER_WRAPPER_BASIC_MESSAGE_CHANNEL_H_

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "binary_messenger.h"
#include "message_codec.h"

namespace flutter {

namespace internal {
// Messages to the Dart side's channel buffers, on "dev.flutter/channel-buffers": how many
// messages a channel keeps until the Dart side listens, and whether overflowing it warns.
void ResizeChannel(BinaryMessenger* messenger, std::string name, int new_size);
void SetChannelWarnsOnOverflow(BinaryMessenger* messenger, std::string name, bool warns);
}  // namespace internal

class EncodableValue;

template <typename T>
using MessageReply = std::function<void(const T& reply)>;

// Handles one message; calls |reply| exactly once.
template <typename T>
using MessageHandler = std::function<void(const T& message, const MessageReply<T>& reply)>;

// A named channel of messages in both directions, each encoded with the channel's codec. The
// channel object only names the channel: a handler it installs stays on the messenger after the
// object is gone.
template <typename T = EncodableValue>
class BasicMessageChannel {
 public:
  BasicMessageChannel(BinaryMessenger* messenger, const std::string& name,
                      const MessageCodec<T>* codec)
      : messenger_(messenger), name_(name), codec_(codec) {}
  ~BasicMessageChannel() = default;

  BasicMessageChannel(const BasicMessageChannel&) = delete;
  BasicMessageChannel& operator=(const BasicMessageChannel&) = delete;

  void Send(const T& message) {
    std::unique_ptr<std::vector<uint8_t>> bytes = codec_->EncodeMessage(message);
    messenger_->Send(name_, bytes->data(), bytes->size());
  }

  void Send(const T& message, BinaryReply reply) {
    std::unique_ptr<std::vector<uint8_t>> bytes = codec_->EncodeMessage(message);
    messenger_->Send(name_, bytes->data(), bytes->size(), std::move(reply));
  }

  // Null removes the handler. A message the codec cannot read is answered empty.
  void SetMessageHandler(const MessageHandler<T>& handler) const {
    if (!handler) {
      messenger_->SetMessageHandler(name_, nullptr);
      return;
    }
    const MessageCodec<T>* codec = codec_;
    std::string name = name_;
    messenger_->SetMessageHandler(
        name_, [handler, codec, name](const uint8_t* message, size_t message_size,
                                      const BinaryReply& reply) {
          std::unique_ptr<T> decoded = codec->DecodeMessage(message, message_size);
          if (!decoded) {
            std::cerr << "Unable to decode message on channel " << name << std::endl;
            reply(nullptr, 0);
            return;
          }
          MessageReply<T> encoded_reply = [reply, codec](const T& response) {
            auto bytes = codec->EncodeMessage(response);
            reply(bytes->data(), bytes->size());
          };
          handler(*decoded, std::move(encoded_reply));
        });
  }

  void Resize(int new_size) { internal::ResizeChannel(messenger_, name_, new_size); }
  void SetWarnsOnOverflow(bool warns) {
    internal::SetChannelWarnsOnOverflow(messenger_, name_, warns);
  }

 private:
  BinaryMessenger* messenger_;
  std::string name_;
  const MessageCodec<T>* codec_;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_BASIC_MESSAGE_CHANNEL_H_
