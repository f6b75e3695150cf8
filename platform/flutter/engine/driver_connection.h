#ifndef FLUTTER_STANDIN_ENGINE_DRIVER_CONNECTION_H_
#define FLUTTER_STANDIN_ENGINE_DRIVER_CONNECTION_H_

#include <flutter/encodable_value.h>
#include <winsock2.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

  // Queues |frame| for the writer thread and returns at once, so that a driver that stops
  // reading never stalls the caller (the GUI thread). Safe from any thread. False once the link
  // is broken, or when the driver has left more than kMaxQueuedBytes unread.
  bool Send(const flutter::EncodableList& frame);

  static constexpr size_t kMaxQueuedBytes = 64u * 1024 * 1024;
  // How long the destructor waits for queued frames to go out.
  static constexpr std::chrono::milliseconds kFlushTime{2000};

 private:
  explicit DriverConnection(SOCKET socket);
  void ReadLoop();
  bool ReadExact(uint8_t* buffer, size_t size);
  void WriteLoop();
  bool WriteAll(const std::vector<uint8_t>& bytes);
  // Waits up to the poll interval for the socket to become readable or writable; false when
  // the connection is stopping or broken.
  bool WaitReady(bool for_writing, bool* ready);

  SOCKET socket_;
  std::thread reader_;
  std::thread writer_;
  std::mutex queue_mutex_;
  std::condition_variable queue_changed_;
  std::deque<std::vector<uint8_t>> queue_;
  size_t queued_bytes_ = 0;
  std::atomic<bool> broken_{false};
  std::atomic<bool> stopping_{false};
  std::function<void(flutter::EncodableList)> on_frame_;
  std::function<void()> on_closed_;
};

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_DRIVER_CONNECTION_H_
