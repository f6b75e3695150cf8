#ifndef FLUTTER_WRAPPER_BINARY_MESSENGER_H_
#define FLUTTER_WRAPPER_BINARY_MESSENGER_H_

#include <cstdint>
#include <functional>
#include <string>

namespace flutter {

// Answers one incoming message; called at most once.
typedef std::function<void(const uint8_t* reply, size_t reply_size)> BinaryReply;

typedef std::function<void(const uint8_t* message, size_t message_size, BinaryReply reply)>
    BinaryMessageHandler;

// Sends and receives raw messages on named channels.
class BinaryMessenger {
 public:
  virtual ~BinaryMessenger() = default;

  virtual void Send(const std::string& channel, const uint8_t* message, size_t message_size,
                    BinaryReply reply = nullptr) const = 0;

  // Installs |handler| for |channel|, replacing any previous one; null removes it.
  virtual void SetMessageHandler(const std::string& channel, BinaryMessageHandler handler) = 0;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_BINARY_MESSENGER_H_
