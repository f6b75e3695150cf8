#ifndef FLUTTER_STANDIN_ENGINE_DRIVER_CONNECTION_H_
#define FLUTTER_STANDIN_ENGINE_DRIVER_CONNECTION_H_

#include <flutter/encodable_value.h>
#include <winsock2.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace flutter_standin {

// The TCP link to an outside driver. Every frame is a 4-byte little-endian length and one value
// of the standard message codec: a list whose first element is a string naming the frame.
class DriverConnection {
 public:
  // Frames longer than this are taken as a broken peer rather than allocated.
  static constexpr uint32_t kMaxFrameLength = 16u * 1024 * 1024;

  // Null, with |error| set, when the address is refused or nobody listens there.
  static std::unique_ptr<DriverConnection> Connect(const std::string& address, std::string* error);
  ~DriverConnection();
  DriverConnection(const DriverConnection&) = delete;
  DriverConnection& operator=(const DriverConnection&) = delete;

  // Starts the reader thread. Both callbacks run on that thread; |on_closed| runs once, when
  // the peer closes, the link breaks or a frame is malformed.
  void StartReading(std::function<void(flutter::EncodableList)> on_frame,
                    std::function<void()> on_closed);

  // Safe from any thread. False once the link is broken.
  bool Send(const flutter::EncodableList& frame);

 private:
  explicit DriverConnection(SOCKET socket) : socket_(socket) {}
  void ReadLoop();
  bool ReadExact(uint8_t* buffer, size_t size);

  SOCKET socket_;
  std::thread reader_;
  std::mutex write_mutex_;
  std::atomic<bool> broken_{false};
  std::atomic<bool> stopping_{false};
  std::function<void(flutter::EncodableList)> on_frame_;
  std::function<void()> on_closed_;
};

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_DRIVER_CONNECTION_H_
