#ifndef ORVIK_TESTS_SUPPORT_DRIVER_SERVER_H_
#define ORVIK_TESTS_SUPPORT_DRIVER_SERVER_H_

#include <flutter/encodable_value.h>
#include <winsock2.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvik_test {

using Frame = flutter::EncodableList;

// The test side of the stand-in engine's driver port: listens on 127.0.0.1 with a port the OS
// chooses, takes one connection and exchanges frames (a 4-byte little-endian length, then one
// value of the standard message codec: a list starting with the frame's name).
class DriverServer {
 public:
  struct CommandOutcome {
    bool ok = false;
    flutter::EncodableValue result;  // for "result"
    std::string error;               // for "failed"
  };

  DriverServer();
  ~DriverServer();
  DriverServer(const DriverServer&) = delete;
  DriverServer& operator=(const DriverServer&) = delete;

  bool listening() const { return listener_ != INVALID_SOCKET; }
  uint16_t port() const { return port_; }
  // "127.0.0.1:PORT", the value for FLUTTER_STANDIN_DRIVER.
  std::string Address() const;
  std::wstring WideAddress() const;

  bool Accept(std::chrono::milliseconds timeout);
  // True when a connection waits to be accepted, without waiting.
  bool HasPendingConnection() const;
  bool connected() const { return connection_ != INVALID_SOCKET; }
  void CloseConnection();

  // The next frame not yet taken, or nullopt at the deadline or when the peer is gone.
  std::optional<Frame> ReadFrame(std::chrono::milliseconds timeout);
  // The first frame (in arrival order) that |matches|; the others stay for later reads.
  std::optional<Frame> WaitForFrame(const std::function<bool(const Frame&)>& matches,
                                    std::chrono::milliseconds timeout);
  // Frames received so far and not yet taken, without waiting.
  std::vector<Frame> PendingFrames();

  bool SendFrame(const Frame& frame);
  bool SendRawBytes(const std::vector<uint8_t>& bytes);

  // Delivers a platform message and waits for the host's reply bytes.
  std::optional<std::vector<uint8_t>> Send(const std::string& channel,
                                           const std::vector<uint8_t>& bytes,
                                           std::chrono::milliseconds timeout);
  // The same in two halves, so that several messages can be on their way at once, as an app's
  // calls are when it does not await them: the id of the sent message (nullopt when it could not
  // be sent), then its reply.
  std::optional<int64_t> Post(const std::string& channel, const std::vector<uint8_t>& bytes);
  std::optional<std::vector<uint8_t>> AwaitReply(int64_t id, std::chrono::milliseconds timeout);
  // How many replies to |id| have come and wait untaken, without waiting.
  size_t PendingReplies(int64_t id);
  std::optional<CommandOutcome> Command(const std::string& name,
                                        const flutter::EncodableMap& arguments,
                                        std::chrono::milliseconds timeout);
  // The Dart side sets its handler of |channel|: what the channel's buffer held comes as
  // "message" frames before the answer. The number of those messages, nullopt on failure.
  std::optional<int64_t> Listen(const std::string& channel, std::chrono::milliseconds timeout);
  // Answers a "message" frame that carried a reply id (its fourth element).
  bool Reply(int64_t reply_id, const std::vector<uint8_t>& bytes);

  static bool IsFrame(const Frame& frame, const char* name);

 private:
  // Reads what arrives until the deadline or until at least one new frame is complete.
  bool Receive(std::chrono::steady_clock::time_point deadline);
  bool ParseFrames();

  SOCKET listener_ = INVALID_SOCKET;
  SOCKET connection_ = INVALID_SOCKET;
  uint16_t port_ = 0;
  int64_t next_id_ = 1;
  std::vector<uint8_t> buffer_;
  std::deque<Frame> frames_;
};

// Helpers for reading values out of frames and maps.
const flutter::EncodableValue* MapValue(const flutter::EncodableValue& map, const char* key);
std::optional<int64_t> IntValue(const flutter::EncodableValue* value);
std::optional<std::string> StringValue(const flutter::EncodableValue* value);

}  // namespace orvik_test

#endif  // ORVIK_TESTS_SUPPORT_DRIVER_SERVER_H_
