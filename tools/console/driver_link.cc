/*
 * Runs one TCP connection on the loopback address as a state machine over two descriptors. Listen
 * opens listener_ and records the port for Address; Accept trades listener_ for a non-blocking
 * connection_; Send and Receive then work on connection_ until Close sets it back to -1. Received
 * bytes collect in buffer_, from which ParseFrames cuts whole frames.
 */
#include "driver_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <flutter/standard_message_codec.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvik_console {
namespace {

using Clock = std::chrono::steady_clock;

// A deadline already past gives 0, so poll checks once and returns; a negative timeout would make
// it wait without end.
int MillisecondsUntil(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

DriverLink::~DriverLink() {
  Close();
  if (listener_ >= 0) close(listener_);
}

bool DriverLink::Listen(std::string* error) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  // The port in the zeroed address is 0, which lets bind pick a free one; getsockname then writes
  // the chosen port back into address.
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener_, 4) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    *error = std::string("cannot listen on the loopback address: ") + std::strerror(errno);
    return false;
  }
  port_ = ntohs(address.sin_port);
  return true;
}

std::string DriverLink::Address() const { return "127.0.0.1:" + std::to_string(port_); }

// After one success listener_ is -1, an entry poll ignores, so a second call waits out its
// deadline and returns false.
bool DriverLink::Accept(Clock::time_point deadline) {
  pollfd waiting = {listener_, POLLIN, 0};
  int ready = 0;
  // A signal may cut poll short; the time left is worked out afresh on each turn, so interruptions
  // don't extend the wait.
  do {
    ready = poll(&waiting, 1, MillisecondsUntil(deadline));
  } while (ready < 0 && errno == EINTR && Clock::now() < deadline);
  if (ready <= 0) return false;
  connection_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (connection_ < 0) return false;
  int no_delay = 1;
  setsockopt(connection_, IPPROTO_TCP, TCP_NODELAY, &no_delay, sizeof(no_delay));
  // One engine per console: nobody else is let in.
  close(listener_);
  listener_ = -1;
  return true;
}

bool DriverLink::Send(const Frame& frame) {
  if (!connected()) return false;
  auto payload =
      flutter::StandardMessageCodec::GetInstance().EncodeMessage(flutter::EncodableValue(frame));
  uint32_t length = static_cast<uint32_t>(payload->size());
  // Lowest byte first: a payload of 300 bytes gets the header 44, 1, 0, 0.
  std::vector<uint8_t> bytes = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                                static_cast<uint8_t>(length >> 16),
                                static_cast<uint8_t>(length >> 24)};
  bytes.insert(bytes.end(), payload->begin(), payload->end());
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that
    // would end the process.
    ssize_t n = send(connection_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      // The socket is non-blocking, so a full send buffer is waited out here, in steps of at most
      // 100 ms.
      pollfd waiting = {connection_, POLLOUT, 0};
      poll(&waiting, 1, 100);
    } else {
      Close();
      return false;
    }
  }
  return true;
}

bool DriverLink::Receive(std::vector<Frame>* frames) {
  if (!connected()) return false;
  for (;;) {
    uint8_t chunk[65536];
    ssize_t n = recv(connection_, chunk, sizeof(chunk), 0);
    if (n > 0) {
      buffer_.insert(buffer_.end(), chunk, chunk + n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Only an empty socket counts as open; n == 0 means that the peer has closed its side.
    bool open = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    // Frames that came whole before the peer left still count.
    bool well_formed = ParseFrames(frames);
    if (!open || !well_formed) Close();
    return open && well_formed;
  }
}

// With 10 bytes buffered and a first length of 3, 7 bytes are consumed and the other 3 stay for
// the next Receive.
bool DriverLink::ParseFrames(std::vector<Frame>* frames) {
  size_t offset = 0;
  bool well_formed = true;
  while (buffer_.size() - offset >= 4) {
    const uint8_t* header = buffer_.data() + offset;
    uint32_t length =
        header[0] | (header[1] << 8) | (header[2] << 16) | (static_cast<uint32_t>(header[3]) << 24);
    // Checked before waiting for the payload, so a bad length can't make buffer_ grow towards it.
    if (length == 0 || length > kMaxFrameLength) {
      well_formed = false;
      break;
    }
    if (buffer_.size() - offset - 4 < length) break;
    auto value = flutter::StandardMessageCodec::GetInstance().DecodeMessage(header + 4, length);
    offset += 4 + length;
    const auto* list = value ? std::get_if<Frame>(value.get()) : nullptr;
    if (!list || list->empty() || !std::holds_alternative<std::string>((*list)[0])) {
      well_formed = false;
      break;
    }
    frames->push_back(*list);
  }
  // Consumed bytes go in one erase after the loop, because header points into buffer_ while frames
  // are decoded.
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(offset));
  return well_formed;
}

void DriverLink::Close() {
  if (connection_ < 0) return;
  shutdown(connection_, SHUT_RDWR);
  close(connection_);
  connection_ = -1;
  buffer_.clear();
}

}  // namespace orvik_console
