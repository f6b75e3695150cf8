#ifndef ORVIK_CONSOLE_DRIVER_LINK_H_
#define ORVIK_CONSOLE_DRIVER_LINK_H_

#include <flutter/encodable_value.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace orvik_console {

using Frame = flutter::EncodableList;

// The listening side of the stand-in engine's driver port: the engine connects to
// 127.0.0.1:PORT and both sides exchange frames, each a 4-byte little-endian length and one value
// of the standard message codec, a list whose first element names the frame.
class DriverLink {
 public:
  static constexpr uint32_t kMaxFrameLength = 16u * 1024 * 1024;

  DriverLink() = default;
  ~DriverLink();
  DriverLink(const DriverLink&) = delete;
  DriverLink& operator=(const DriverLink&) = delete;

  // Listens on the loopback address with a port the system picks.
  bool Listen(std::string* error);
  // "127.0.0.1:PORT", the value of FLUTTER_STANDIN_DRIVER.
  std::string Address() const;

  // Takes the first connection; false when none comes before |deadline|.
  bool Accept(std::chrono::steady_clock::time_point deadline);
  bool connected() const { return connection_ >= 0; }
  // The socket to wait on for frames, -1 before a connection and after it broke.
  int connection_fd() const { return connection_; }

  // Blocks until the whole frame is written; false once the link is broken.
  bool Send(const Frame& frame);
  // Reads what is there without waiting and appends the frames that are complete. False when the
  // peer closed the link or sent something that is not a frame; the link is closed then.
  bool Receive(std::vector<Frame>* frames);
  void Close();

 private:
  bool ParseFrames(std::vector<Frame>* frames);

  int listener_ = -1;
  int connection_ = -1;
  uint16_t port_ = 0;
  std::vector<uint8_t> buffer_;
};

}  // namespace orvik_console

#endif  // ORVIK_CONSOLE_DRIVER_LINK_H_
