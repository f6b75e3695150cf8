#ifndef FLUTTER_STANDIN_ENGINE_CHANNEL_BUFFERS_H_
#define FLUTTER_STANDIN_ENGINE_CHANNEL_BUFFERS_H_

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace flutter_standin {

// What the Dart side keeps of the messages that reach a channel nobody listens on yet: a ring
// buffer per channel, one message by default, the oldest dropped (and answered with nothing) when
// a new one does not fit. A channel whose capacity is 0 or less keeps nothing: what reaches it is
// dropped and never answered.
class ChannelBuffers {
 public:
  // A message for the Dart side; |reply| is empty when the sender awaits no answer.
  struct Message {
    std::string channel;
    std::vector<uint8_t> bytes;
    std::function<void(const std::vector<uint8_t>&)> reply;
  };

  // A request on the control channel "dev.flutter/channel-buffers".
  struct Control {
    enum class Kind { kResize, kOverflow };
    Kind kind = Kind::kResize;
    std::string channel;
    int64_t capacity = 0;         // kResize: a 32-bit unsigned size, or any from the legacy text
    bool allow_overflow = false;  // kOverflow
  };

  static constexpr char kControlChannel[] = "dev.flutter/channel-buffers";
  static constexpr int64_t kDefaultCapacity = 1;

  // Read as the framework reads it: either a standard method call ("resize" [name, size] with a
  // 32-bit size, or "overflow" [name, flag]), told apart by its first byte being the codec's
  // string tag, or the legacy text "resize\rNAME\rN". Anything else is nullopt, with the
  // framework's exception text in |error|; the framework then changes nothing.
  static std::optional<Control> ParseControl(const std::vector<uint8_t>& bytes, std::string* error);

  bool IsListening(const std::string& channel) const { return listening_.count(channel) != 0; }

  // Buffers |message| for its channel; returns what had to make room (the oldest first), which
  // the caller answers with an empty reply, as the framework does.
  std::vector<Message> Push(Message message);

  // The Dart side sets its handler: returns the buffered messages, oldest first, for delivery.
  std::vector<Message> Listen(const std::string& channel);
  void Unlisten(const std::string& channel) { listening_.erase(channel); }

  // A smaller capacity drops the oldest messages, returned for an empty reply.
  std::vector<Message> Resize(const std::string& channel, int64_t capacity);
  void AllowOverflow(const std::string& channel, bool allow);

  int64_t Capacity(const std::string& channel) const;
  size_t Buffered(const std::string& channel) const;
  bool WarnsOnOverflow(const std::string& channel) const { return !quiet_.count(channel); }
  // Messages dropped so far per channel, channels without any left out.
  const std::map<std::string, int64_t>& discarded() const { return discarded_; }

 private:
  std::vector<Message> DropOverflow(const std::string& channel);

  std::map<std::string, std::deque<Message>> queues_;
  std::map<std::string, int64_t> capacities_;
  std::map<std::string, int64_t> discarded_;
  std::set<std::string> listening_;
  std::set<std::string> quiet_;
};

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_CHANNEL_BUFFERS_H_
