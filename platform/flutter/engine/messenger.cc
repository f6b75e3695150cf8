#include "messenger.h"

#include <memory>

#include "handle_checks.h"

namespace {

FlutterDesktopMessenger* Live(FlutterDesktopMessengerRef messenger, const char* function) {
  flutter_standin::Require(messenger, function);
  if (messenger->released()) flutter_standin::FailLoudly(function, "a released messenger");
  return messenger;
}

// The real messenger reaches its engine through the handle: once the engine is gone, sending,
// responding or setting a callback crashes there. Callers check FlutterDesktopMessengerIsAvailable.
FlutterDesktopMessenger* Attached(FlutterDesktopMessengerRef messenger, const char* function) {
  if (!Live(messenger, function)->engine()) {
    flutter_standin::FailLoudly(function, "a messenger whose engine is gone");
  }
  return messenger;
}

}  // namespace

// The last release only detaches: the object is not deleted, and its count of 0 marks it as
// released.
void FlutterDesktopMessenger::Release() {
  if (--references_ == 0) {
    Detach();
  }
}

void FlutterDesktopMessenger::SetCallback(const std::string& channel,
                                          FlutterDesktopMessageCallback callback, void* user_data) {
  if (!engine_) return;
  if (callback) {
    callbacks_[channel] = {callback, user_data};
  } else {
    callbacks_.erase(channel);
  }
}

void FlutterDesktopMessenger::Deliver(const std::string& channel,
                                      const std::vector<uint8_t>& message, ReplyFunction on_reply) {
  auto found = callbacks_.find(channel);
  if (!engine_ || found == callbacks_.end()) {
    on_reply({});
    return;
  }
  auto* handle = new FlutterDesktopMessageResponseHandle{std::move(on_reply)};
  pending_.insert(handle);
  FlutterDesktopMessage desktop_message = {};
  desktop_message.struct_size = sizeof(desktop_message);
  desktop_message.channel = channel.c_str();
  desktop_message.message = message.empty() ? nullptr : message.data();
  desktop_message.message_size = message.size();
  desktop_message.response_handle = handle;
  auto [callback, user_data] = found->second;
  if (delivering_ > 0) ++nested_deliveries_;
  ++delivering_;
  callback(this, &desktop_message, user_data);
  --delivering_;
}

void FlutterDesktopMessenger::Respond(const FlutterDesktopMessageResponseHandle* handle,
                                      std::vector<uint8_t> data) {
  // The engine frees a handle with its response: a second one would use freed memory.
  if (pending_.erase(handle) == 0) {
    flutter_standin::FailLoudly("FlutterDesktopMessengerSendResponse",
                                "a response handle that was already answered");
  }
  // Already out of pending_, so a Detach during the reply cannot delete it again; it is freed when
  // this returns.
  std::unique_ptr<const FlutterDesktopMessageResponseHandle> owned(handle);
  if (owned->reply) owned->reply(data);
}

void FlutterDesktopMessenger::Detach() {
  // Waits for a thread that holds the lock through FlutterDesktopMessengerLock. The mutex is
  // recursive, so a holder that drops the last reference does not block itself.
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  engine_ = nullptr;
  callbacks_.clear();
  // Freed without calling their replies.
  for (const FlutterDesktopMessageResponseHandle* handle : pending_) delete handle;
  pending_.clear();
}

bool FlutterDesktopMessengerSend(FlutterDesktopMessengerRef messenger, const char* channel,
                                 const uint8_t* message, const size_t message_size) {
  return FlutterDesktopMessengerSendWithReply(messenger, channel, message, message_size, nullptr,
                                              nullptr);
}

bool FlutterDesktopMessengerSendWithReply(FlutterDesktopMessengerRef messenger, const char* channel,
                                          const uint8_t* message, const size_t message_size,
                                          const FlutterDesktopBinaryReply reply, void* user_data) {
  Attached(messenger, __func__);
  if (!channel) return false;
  std::vector<uint8_t> bytes;
  if (message && message_size > 0) bytes.assign(message, message + message_size);
  return messenger->engine()->SendFromHost(channel, bytes, reply, user_data);
}

void FlutterDesktopMessengerSendResponse(FlutterDesktopMessengerRef messenger,
                                         const FlutterDesktopMessageResponseHandle* handle,
                                         const uint8_t* data, size_t data_length) {
  Attached(messenger, __func__);
  if (!handle) return;
  std::vector<uint8_t> bytes;
  if (data && data_length > 0) bytes.assign(data, data + data_length);
  messenger->Respond(handle, std::move(bytes));
}

void FlutterDesktopMessengerSetCallback(FlutterDesktopMessengerRef messenger, const char* channel,
                                        FlutterDesktopMessageCallback callback, void* user_data) {
  Attached(messenger, __func__);
  if (!channel) return;
  messenger->SetCallback(channel, callback, user_data);
}

FlutterDesktopMessengerRef FlutterDesktopMessengerAddRef(FlutterDesktopMessengerRef messenger) {
  Live(messenger, __func__)->AddRef();
  return messenger;
}

void FlutterDesktopMessengerRelease(FlutterDesktopMessengerRef messenger) {
  Live(messenger, __func__)->Release();
}

// A messenger released for the last time stops the process here too; only a detached one gives
// false.
bool FlutterDesktopMessengerIsAvailable(FlutterDesktopMessengerRef messenger) {
  return Live(messenger, __func__)->engine() != nullptr;
}

FlutterDesktopMessengerRef FlutterDesktopMessengerLock(FlutterDesktopMessengerRef messenger) {
  // Held across an availability check and a send, the lock keeps Detach on another thread from
  // removing the engine in between. Each lock needs its own unlock on the same thread.
  Live(messenger, __func__)->mutex().lock();
  return messenger;
}

void FlutterDesktopMessengerUnlock(FlutterDesktopMessengerRef messenger) {
  Live(messenger, __func__)->mutex().unlock();
}
