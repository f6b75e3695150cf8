#ifndef FLUTTER_STANDIN_ENGINE_MESSENGER_H_
#define FLUTTER_STANDIN_ENGINE_MESSENGER_H_

#include <flutter_messenger.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace flutter_standin {

// What the messenger needs of its engine: a message from the host to the Dart side. As the
// engine: nothing is sent before it runs, and a reply comes only with user data.
class HostMessageSender {
 public:
  virtual ~HostMessageSender() = default;
  virtual bool SendFromHost(const std::string& channel, const std::vector<uint8_t>& bytes,
                            FlutterDesktopBinaryReply reply, void* user_data) = 0;
};

}  // namespace flutter_standin

// An incoming message that waits for the host's response.
struct _FlutterPlatformMessageResponseHandle {
  std::function<void(const std::vector<uint8_t>&)> reply;
};

// The engine's messenger. Reference counted, because plugins may hold it beyond the engine; it
// then stays valid but unavailable. Its memory is never given back: a released messenger stays
// marked as such, so that a use after the last release fails loudly instead of reading freed
// memory that happens to still look right.
struct FlutterDesktopMessenger {
 public:
  using ReplyFunction = std::function<void(const std::vector<uint8_t>&)>;

  explicit FlutterDesktopMessenger(flutter_standin::HostMessageSender* engine) : engine_(engine) {}

  void AddRef() { ++references_; }
  void Release();
  bool released() const { return references_ <= 0; }

  std::recursive_mutex& mutex() { return mutex_; }
  // Null once the engine is gone.
  flutter_standin::HostMessageSender* engine() const { return engine_; }

  void SetCallback(const std::string& channel, FlutterDesktopMessageCallback callback,
                   void* user_data);

  // Hands a message to the channel's callback with a response handle; a channel without one
  // is answered with an empty reply at once.
  void Deliver(const std::string& channel, const std::vector<uint8_t>& message,
               ReplyFunction on_reply);

  // Answers exactly once: an unknown or already answered handle stops the process.
  void Respond(const FlutterDesktopMessageResponseHandle* handle, std::vector<uint8_t> data);

  // Handles given to the host that it has not responded to (yet).
  size_t pending_count() const { return pending_.size(); }

  // Whether a channel callback of the host is running: the engine's dispatch is on the stack.
  bool delivering() const { return delivering_ > 0; }
  // Messages handed to the host while it was still handling another one.
  int64_t nested_deliveries() const { return nested_deliveries_; }

  // The engine goes away: callbacks and pending responses are dropped.
  void Detach();

 private:
  std::atomic<int> references_{1};
  std::recursive_mutex mutex_;
  flutter_standin::HostMessageSender* engine_;
  std::map<std::string, std::pair<FlutterDesktopMessageCallback, void*>> callbacks_;
  std::set<const FlutterDesktopMessageResponseHandle*> pending_;
  int delivering_ = 0;
  int64_t nested_deliveries_ = 0;
};

#endif  // FLUTTER_STANDIN_ENGINE_MESSENGER_H_
