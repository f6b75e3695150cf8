/*
 * Serves one loopback TCP connection at a time and exchanges length-prefixed frames in Flutter's
 * standard message encoding. Received bytes gather in buffer_, ParseFrames cuts them into frames_,
 * and WaitForFrame takes out the first match, leaving the others in order of arrival for later
 * calls. Requests draw their ids from one counter, and answers are matched by id, so they may come
 * in any order. No thread reads in the background: the socket is read only inside calls that wait
 * for or look at frames, and Accept has to succeed first.
 */
#include "support/driver_server.h"

#include <flutter/standard_message_codec.h>
#include <ws2tcpip.h>

namespace orvik_test {
namespace {

using flutter::EncodableValue;
using Clock = std::chrono::steady_clock;

// Bounds the payload that ParseFrames will gather; without it a corrupt prefix could ask for
// almost 4 GiB.
constexpr uint32_t kMaxFrameLength = 16u * 1024 * 1024;

// Waits until |sock| is readable; false at the deadline.
bool WaitReadable(SOCKET sock, Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
  // A deadline already past becomes a poll: data that is waiting still counts as readable.
  if (left.count() < 0) left = std::chrono::microseconds(0);
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(sock, &readable);
  timeval wait = {static_cast<long>(left.count() / 1000000),
                  static_cast<long>(left.count() % 1000000)};
  // Winsock ignores the first argument. A socket is also readable when its peer has closed, which
  // recv then reports as 0, and a listener when a connection is waiting.
  return select(0, &readable, nullptr, nullptr, &wait) > 0;
}

}  // namespace

DriverServer::DriverServer() {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return;
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, so servers running side by side do not collide;
  // getsockname below reads back the choice.
  address.sin_port = 0;
  int length = sizeof(address);
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(listener_, 4) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    closesocket(listener_);
    listener_ = INVALID_SOCKET;
    return;
  }
  port_ = ntohs(address.sin_port);
}

DriverServer::~DriverServer() {
  // Both sockets are closed before WSACleanup ends the use of Winsock.
  CloseConnection();
  if (listener_ != INVALID_SOCKET) closesocket(listener_);
  WSACleanup();
}

std::string DriverServer::Address() const { return "127.0.0.1:" + std::to_string(port_); }

std::wstring DriverServer::WideAddress() const { return L"127.0.0.1:" + std::to_wstring(port_); }

bool DriverServer::Accept(std::chrono::milliseconds timeout) {
  // The current connection is dropped only once another is waiting, so a timeout leaves it as it
  // was.
  if (!listening() || !WaitReadable(listener_, Clock::now() + timeout)) return false;
  CloseConnection();
  connection_ = accept(listener_, nullptr, nullptr);
  if (connection_ == INVALID_SOCKET) return false;
  // Sends small frames at once instead of letting TCP hold them back to merge them.
  BOOL no_delay = TRUE;
  setsockopt(connection_, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&no_delay),
             sizeof(no_delay));
  return true;
}

// Only looks: the connection stays queued for a later Accept.
bool DriverServer::HasPendingConnection() const {
  return listening() && WaitReadable(listener_, Clock::now());
}

void DriverServer::CloseConnection() {
  if (connection_ == INVALID_SOCKET) return;
  shutdown(connection_, SD_BOTH);
  closesocket(connection_);
  connection_ = INVALID_SOCKET;
  // Half a frame from this connection must not become the start of the next one's data. Complete
  // frames stay in frames_ and can still be taken.
  buffer_.clear();
}

// Returns whether at least one frame was added, even if a bad one after it closed the connection.
bool DriverServer::ParseFrames() {
  bool parsed = false;
  while (buffer_.size() >= 4) {
    // The length is little-endian and excludes its own four bytes: 05 01 00 00 is 5 + 256 = 261.
    // The top byte is widened before the shift because 128 or more would overflow an int.
    uint32_t length = buffer_[0] | (buffer_[1] << 8) | (buffer_[2] << 16) |
                      (static_cast<uint32_t>(buffer_[3]) << 24);
    if (length > kMaxFrameLength) {
      CloseConnection();
      return parsed;
    }
    // The rest of the payload has yet to arrive; the bytes stay in the buffer for the next call.
    if (buffer_.size() < 4 + static_cast<size_t>(length)) break;
    auto value =
        flutter::StandardMessageCodec::GetInstance().DecodeMessage(buffer_.data() + 4, length);
    buffer_.erase(buffer_.begin(), buffer_.begin() + 4 + length);
    // A frame is a non-empty list that starts with its kind as a string. Anything else,
    // undecodable bytes included, ends the connection.
    const auto* list = value ? std::get_if<Frame>(value.get()) : nullptr;
    if (!list || list->empty() || !std::holds_alternative<std::string>((*list)[0])) {
      CloseConnection();
      return parsed;
    }
    frames_.push_back(*list);
    parsed = true;
  }
  return parsed;
}

// Reads until a chunk completes at least one frame. A frame split over several chunks keeps the
// loop going under the same deadline.
bool DriverServer::Receive(Clock::time_point deadline) {
  while (connected()) {
    if (!WaitReadable(connection_, deadline)) return false;
    char chunk[65536];
    int n = recv(connection_, chunk, sizeof(chunk), 0);
    if (n <= 0) {
      CloseConnection();
      return false;
    }
    buffer_.insert(buffer_.end(), chunk, chunk + n);
    if (ParseFrames()) return true;
  }
  return false;
}

std::optional<Frame> DriverServer::WaitForFrame(const std::function<bool(const Frame&)>& matches,
                                                std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  // Frames before this index were already refused, so each is tested once per call. That holds
  // because Receive only appends. Queued frames are tested before any wait.
  size_t checked = 0;
  for (;;) {
    for (; checked < frames_.size(); ++checked) {
      if (matches(frames_[checked])) {
        Frame frame = frames_[checked];
        frames_.erase(frames_.begin() + static_cast<std::ptrdiff_t>(checked));
        return frame;
      }
    }
    if (!Receive(deadline)) return std::nullopt;
  }
}

std::optional<Frame> DriverServer::ReadFrame(std::chrono::milliseconds timeout) {
  return WaitForFrame([](const Frame&) { return true; }, timeout);
}

// Returns copies and removes nothing, so the same frames can still be awaited afterwards.
std::vector<Frame> DriverServer::PendingFrames() {
  Receive(Clock::now());
  return std::vector<Frame>(frames_.begin(), frames_.end());
}

bool DriverServer::SendRawBytes(const std::vector<uint8_t>& bytes) {
  size_t sent = 0;
  while (connected() && sent < bytes.size()) {
    // send may accept only part of the bytes, so the loop goes on from where it stopped.
    int n = send(connection_, reinterpret_cast<const char*>(bytes.data() + sent),
                 static_cast<int>(bytes.size() - sent), 0);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return connected();
}

bool DriverServer::SendFrame(const Frame& frame) {
  auto payload = flutter::StandardMessageCodec::GetInstance().EncodeMessage(EncodableValue(frame));
  if (!payload) return false;
  // Writes the prefix in the byte order that ParseFrames reads.
  uint32_t length = static_cast<uint32_t>(payload->size());
  std::vector<uint8_t> bytes = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                                static_cast<uint8_t>(length >> 16),
                                static_cast<uint8_t>(length >> 24)};
  bytes.insert(bytes.end(), payload->begin(), payload->end());
  return SendRawBytes(bytes);
}

std::optional<std::vector<uint8_t>> DriverServer::Send(const std::string& channel,
                                                       const std::vector<uint8_t>& bytes,
                                                       std::chrono::milliseconds timeout) {
  std::optional<int64_t> id = Post(channel, bytes);
  if (!id) return std::nullopt;
  return AwaitReply(*id, timeout);
}

std::optional<int64_t> DriverServer::Post(const std::string& channel,
                                          const std::vector<uint8_t>& bytes) {
  // The id is used up even if sending fails, so a later request never shares it.
  int64_t id = next_id_++;
  if (!SendFrame({EncodableValue("send"), EncodableValue(id), EncodableValue(channel),
                  EncodableValue(bytes)})) {
    return std::nullopt;
  }
  return id;
}

namespace {

// The size check lets AwaitReply read element 2. Integer width matters in the comparison: an int32
// 7 does not equal the int64 7 made here, so the id must come back as an int64.
bool IsReplyTo(const Frame& frame, int64_t id) {
  return DriverServer::IsFrame(frame, "reply") && frame.size() > 2 &&
         frame[1] == EncodableValue(id);
}

}  // namespace

std::optional<std::vector<uint8_t>> DriverServer::AwaitReply(int64_t id,
                                                             std::chrono::milliseconds timeout) {
  auto reply = WaitForFrame([id](const Frame& frame) { return IsReplyTo(frame, id); }, timeout);
  if (!reply) return std::nullopt;
  const auto* data = std::get_if<std::vector<uint8_t>>(&(*reply)[2]);
  // A reply without bytes, such as null, gives an empty vector; nullopt is left to mean that no
  // reply came.
  return data ? *data : std::vector<uint8_t>();
}

// Counts without removing. After AwaitReply has taken one reply, a count above zero means the same
// id was answered again.
size_t DriverServer::PendingReplies(int64_t id) {
  Receive(Clock::now());
  size_t count = 0;
  for (const Frame& frame : frames_) count += IsReplyTo(frame, id) ? 1 : 0;
  return count;
}

// A "failed" answer is still an outcome, with ok false; nullopt means that the command was not
// sent or not answered in time.
std::optional<DriverServer::CommandOutcome> DriverServer::Command(
    const std::string& name, const flutter::EncodableMap& arguments,
    std::chrono::milliseconds timeout) {
  EncodableValue id(next_id_++);
  if (!SendFrame(
          {EncodableValue("command"), id, EncodableValue(name), EncodableValue(arguments)})) {
    return std::nullopt;
  }
  auto answer = WaitForFrame(
      [&id](const Frame& frame) {
        return (IsFrame(frame, "result") || IsFrame(frame, "failed")) && frame.size() > 2 &&
               frame[1] == id;
      },
      timeout);
  if (!answer) return std::nullopt;
  CommandOutcome outcome;
  outcome.ok = IsFrame(*answer, "result");
  if (outcome.ok) {
    outcome.result = (*answer)[2];
  } else if (const auto* error = std::get_if<std::string>(&(*answer)[2])) {
    outcome.error = *error;
  }
  return outcome;
}

std::optional<int64_t> DriverServer::Listen(const std::string& channel,
                                            std::chrono::milliseconds timeout) {
  auto outcome = Command("listen", {{EncodableValue("channel"), EncodableValue(channel)}}, timeout);
  if (!outcome || !outcome->ok) return std::nullopt;
  return IntValue(&outcome->result);
}

bool DriverServer::Reply(int64_t reply_id, const std::vector<uint8_t>& bytes) {
  return SendFrame({EncodableValue("reply"), EncodableValue(reply_id), EncodableValue(bytes)});
}

// Accepts any frame, even an empty one, so matchers can call it before they check the size.
bool DriverServer::IsFrame(const Frame& frame, const char* name) {
  const auto* kind = frame.empty() ? nullptr : std::get_if<std::string>(&frame[0]);
  return kind && *kind == name;
}

// The result points into the map and lasts only as long as it does. Null, for a missing key or a
// value that is no map, can go straight to IntValue or StringValue.
const EncodableValue* MapValue(const EncodableValue& map, const char* key) {
  const auto* entries = std::get_if<flutter::EncodableMap>(&map);
  if (!entries) return nullptr;
  auto found = entries->find(EncodableValue(key));
  return found == entries->end() ? nullptr : &found->second;
}

std::optional<int64_t> IntValue(const EncodableValue* value) {
  if (!value) return std::nullopt;
  // Checked first because LongValue throws for a value that holds neither integer type.
  if (std::holds_alternative<int32_t>(*value) || std::holds_alternative<int64_t>(*value)) {
    return value->LongValue();
  }
  return std::nullopt;
}

std::optional<std::string> StringValue(const EncodableValue* value) {
  const auto* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace orvik_test
