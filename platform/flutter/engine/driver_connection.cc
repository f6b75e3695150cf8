/*
 * Carries length-prefixed codec frames over a loopback TCP socket, with one thread writing and one
 * reading. Connect checks the address, starts Winsock and hands over a connected socket. Send
 * encodes and queues a frame, WriteLoop drains the queue in order, and ReadLoop cuts the incoming
 * stream back into frames for the callback. |broken_| records a dead link and refuses further
 * sends, |stopping_| makes both threads leave, and |queue_mutex_| guards the queue and its byte
 * count.
 */
#include "driver_connection.h"

#include <flutter/standard_message_codec.h>
#include <ws2tcpip.h>

#include <chrono>
#include <utility>
#include <vector>

#include "driver_address.h"

namespace flutter_standin {
namespace {

// The connect blocks, as the socket turns non-blocking only in the constructor.
SOCKET ConnectLoopback(uint16_t port) {
  SOCKET sock = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (sock == INVALID_SOCKET) return sock;
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    closesocket(sock);
    return INVALID_SOCKET;
  }
  // Otherwise Nagle's algorithm could hold back a small frame until earlier data is acknowledged.
  BOOL no_delay = TRUE;
  setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&no_delay),
             sizeof(no_delay));
  return sock;
}

}  // namespace

std::unique_ptr<DriverConnection> DriverConnection::Connect(const std::string& address,
                                                            std::string* error) {
  std::optional<uint16_t> port = ParseDriverAddress(address);
  if (!port) {
    *error = "refused driver address \"" + address + "\" (only 127.0.0.1:PORT is accepted)";
    return nullptr;
  }
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) {
    *error = "sockets unavailable";
    return nullptr;
  }
  SOCKET sock = ConnectLoopback(*port);
  if (sock == INVALID_SOCKET) {
    *error = "cannot connect to the driver at " + address;
    // Balances the WSAStartup above; once a connection exists, its destructor does this instead.
    WSACleanup();
    return nullptr;
  }
  return std::unique_ptr<DriverConnection>(new DriverConnection(sock));
}

DriverConnection::DriverConnection(SOCKET sock) : socket_(sock) {
  // Non-blocking: both threads wait with select and look at the stop flag in between, because
  // under Wine neither shutdown nor closesocket wakes a thread blocked in recv or send.
  u_long non_blocking = 1;
  ioctlsocket(socket_, FIONBIO, &non_blocking);
  // Started in the body because |writer_| is declared before the mutex and queue that the loop
  // uses, and those must be constructed first.
  writer_ = std::thread([this] { WriteLoop(); });
}

// Must not run on the reader thread, so not from a callback either: it would join itself.
DriverConnection::~DriverConnection() {
  {
    // What is queued still goes out, for as long as the driver keeps reading.
    std::unique_lock<std::mutex> lock(queue_mutex_);
    queue_changed_.wait_for(lock, kFlushTime, [this] { return queue_.empty() || broken_; });
  }
  {
    // Set under the mutex, so that the writer cannot test the flags, miss the change and then
    // sleep through the notify.
    std::lock_guard<std::mutex> lock(queue_mutex_);
    broken_ = true;
    stopping_ = true;
  }
  queue_changed_.notify_all();
  // The threads see the stop flag within their poll interval; only then may the socket be closed.
  shutdown(socket_, SD_BOTH);
  if (writer_.joinable()) writer_.join();
  if (reader_.joinable()) reader_.join();
  closesocket(socket_);
  WSACleanup();
}

// Call at most once, since assigning over a joinable thread ends the process. The callbacks are
// stored before the thread starts, so it reads them without a lock.
void DriverConnection::StartReading(std::function<void(flutter::EncodableList)> on_frame,
                                    std::function<void()> on_closed) {
  on_frame_ = std::move(on_frame);
  on_closed_ = std::move(on_closed);
  reader_ = std::thread([this] { ReadLoop(); });
}

bool DriverConnection::Send(const flutter::EncodableList& frame) {
  if (broken_) return false;
  // Encoded before the lock is taken, so that a large frame holds up neither the writer nor other
  // senders.
  auto payload =
      flutter::StandardMessageCodec::GetInstance().EncodeMessage(flutter::EncodableValue(frame));
  if (!payload) return false;
  uint32_t length = static_cast<uint32_t>(payload->size());
  // Low byte first: a payload of 300 bytes (0x012C) gets the header 2C 01 00 00 and counts as 304
  // queued bytes.
  std::vector<uint8_t> bytes = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                                static_cast<uint8_t>(length >> 16),
                                static_cast<uint8_t>(length >> 24)};
  bytes.insert(bytes.end(), payload->begin(), payload->end());
  std::lock_guard<std::mutex> lock(queue_mutex_);
  if (queued_bytes_ + bytes.size() > kMaxQueuedBytes) {
    // A driver this far behind is not reading any more; frames dropped now would leave the rest
    // out of line, so the link counts as broken.
    broken_ = true;
    queue_changed_.notify_all();
    return false;
  }
  queued_bytes_ += bytes.size();
  queue_.push_back(std::move(bytes));
  queue_changed_.notify_all();
  return true;
}

void DriverConnection::WriteLoop() {
  for (;;) {
    std::vector<uint8_t> bytes;
    {
      std::unique_lock<std::mutex> lock(queue_mutex_);
      queue_changed_.wait(lock, [this] { return !queue_.empty() || stopping_ || broken_; });
      // Frames still queued when the link breaks or the flush time runs out are abandoned here.
      if (queue_.empty() || stopping_ || broken_) return;
      // The emptied entry stays at the front until its write ends, so that an empty queue tells
      // the destructor the last frame has gone to the socket, not merely been picked up.
      bytes = std::move(queue_.front());
    }
    bool written = WriteAll(bytes);
    std::lock_guard<std::mutex> lock(queue_mutex_);
    queued_bytes_ -= bytes.size();
    queue_.pop_front();
    if (!written) broken_ = true;
    queue_changed_.notify_all();
    if (!written) return;
  }
}

bool DriverConnection::WaitReady(bool for_writing, bool* ready) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(socket_, &set);
  // 100 ms, the longest a waiting thread takes to notice |stopping_|. A timeout returns true with
  // |ready| false, and the callers just wait again.
  timeval wait = {0, 100 * 1000};
  int result = for_writing ? select(0, nullptr, &set, nullptr, &wait)
                           : select(0, &set, nullptr, nullptr, &wait);
  *ready = result > 0;
  return !stopping_ && result >= 0;
}

bool DriverConnection::WriteAll(const std::vector<uint8_t>& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    bool ready = false;
    if (!WaitReady(true, &ready)) return false;
    if (!ready) continue;
    int n = send(socket_, reinterpret_cast<const char*>(bytes.data() + sent),
                 static_cast<int>(bytes.size() - sent), 0);
    if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) continue;
    if (n <= 0) return false;
    // A send may take only part: if 600 of 1000 bytes go out, the next round offers the remaining
    // 400.
    sent += static_cast<size_t>(n);
  }
  return true;
}

bool DriverConnection::ReadExact(uint8_t* buffer, size_t size) {
  size_t received = 0;
  while (received < size) {
    bool ready = false;
    if (!WaitReady(false, &ready)) return false;
    if (!ready) continue;
    int n = recv(socket_, reinterpret_cast<char*>(buffer + received),
                 static_cast<int>(size - received), 0);
    if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) continue;
    // 0 means the peer has closed its side; the bytes read so far are given up.
    if (n <= 0) return false;
    received += static_cast<size_t>(n);
  }
  return true;
}

void DriverConnection::ReadLoop() {
  for (;;) {
    uint8_t header[4];
    if (!ReadExact(header, sizeof(header))) break;
    // The top byte is widened first, because as a promoted int a value of 0x80 or more would be
    // shifted into the sign bit.
    uint32_t length =
        header[0] | (header[1] << 8) | (header[2] << 16) | (static_cast<uint32_t>(header[3]) << 24);
    if (length == 0 || length > kMaxFrameLength) break;
    std::vector<uint8_t> payload(length);
    if (!ReadExact(payload.data(), payload.size())) break;
    auto value =
        flutter::StandardMessageCodec::GetInstance().DecodeMessage(payload.data(), payload.size());
    const auto* list = value ? std::get_if<flutter::EncodableList>(value.get()) : nullptr;
    // Checked here so that the callback can take element 0 as a string.
    if (!list || list->empty() || !std::holds_alternative<std::string>((*list)[0])) break;
    on_frame_(*list);
  }
  {
    std::lock_guard<std::mutex> lock(queue_mutex_);
    // Refuses further sends and, with the notify below, wakes a writer waiting on an empty queue.
    broken_ = true;
  }
  queue_changed_.notify_all();
  // Tells the driver too: after a malformed frame nothing it sends can be trusted to line up.
  shutdown(socket_, SD_BOTH);
  // Skipped once the destructor has begun, as the owner is then already letting go of the link.
  if (on_closed_ && !stopping_) on_closed_();
}

}  // namespace flutter_standin
