// The Dart side as the framework runs it: messages wait in per-channel buffers until a handler
// listens, listening is reported to the engine as a channel update, and "flutter/platform"
// carries the exit requests of the engine's lifecycle manager.
#include <cstdio>
#include <utility>

#include "engine.h"

using flutter::EncodableList;
using flutter::EncodableValue;
using flutter_standin::ChannelBuffers;
using flutter_standin::LifecycleManager;

// Messages on the control channel change the buffers themselves, so they are applied at once and
// are neither buffered nor recorded as received. A sender awaiting an answer gets an empty one
// even when the control message could not be parsed.
void FlutterDesktopEngine::DeliverToDart(const std::string& channel,
                                         const std::vector<uint8_t>& bytes, ReplyFunction reply) {
  if (channel == ChannelBuffers::kControlChannel) {
    HandleControlMessage(bytes);
    if (reply) reply({});
    return;
  }
  ChannelBuffers::Message message{channel, bytes, std::move(reply)};
  if (buffers_.IsListening(channel)) {
    Dispatch(std::move(message));
    return;
  }
  // What has to make room is answered with nothing, as the framework does.
  for (ChannelBuffers::Message& dropped : buffers_.Push(std::move(message))) {
    if (dropped.reply) dropped.reply({});
  }
}

void FlutterDesktopEngine::Dispatch(ChannelBuffers::Message message) {
  int64_t reply_id = 0;
  if (message.reply) {
    reply_id = next_reply_id_++;
    awaiting_replies_[reply_id] = std::move(message.reply);
  }
  received_.push_back({message.channel, message.bytes, reply_id});
  while (received_.size() > kSentRecordCount) received_.pop_front();
  if (dart_side_) dart_side_->OnMessage(message.channel, message.bytes, reply_id);
}

bool FlutterDesktopEngine::ReplyFromDart(int64_t reply_id, const std::vector<uint8_t>& bytes) {
  auto found = awaiting_replies_.find(reply_id);
  if (found == awaiting_replies_.end()) return false;
  // The entry leaves the map before the callback runs, so a second answer to the same id returns
  // false, and a callback that causes new messages finds the map in order.
  ReplyFunction reply = std::move(found->second);
  awaiting_replies_.erase(found);
  reply(bytes);
  return true;
}

size_t FlutterDesktopEngine::Listen(const std::string& channel) {
  // Read before buffers_.Listen changes it: a repeated Listen on the same channel must not report
  // the update again. The buffered messages are dispatched ahead of that report.
  bool was_listening = buffers_.IsListening(channel);
  std::vector<ChannelBuffers::Message> buffered = buffers_.Listen(channel);
  size_t count = buffered.size();
  for (ChannelBuffers::Message& message : buffered) Dispatch(std::move(message));
  if (!was_listening) OnChannelUpdate(channel, true);
  return count;
}

void FlutterDesktopEngine::Unlisten(const std::string& channel) {
  if (!buffers_.IsListening(channel)) return;
  buffers_.Unlisten(channel);
  OnChannelUpdate(channel, false);
}

void FlutterDesktopEngine::OnChannelUpdate(const std::string& channel, bool listening) {
  // Only the start of listening has an effect; clearing a handler leaves the lifecycle manager in
  // the state it reached.
  if (!listening) return;
  if (channel == "flutter/platform") lifecycle_.BeginProcessingExit();
  if (channel == "flutter/lifecycle") lifecycle_.BeginProcessingLifecycle();
}

void FlutterDesktopEngine::HandleControlMessage(const std::vector<uint8_t>& bytes) {
  std::string error;
  std::optional<ChannelBuffers::Control> control = ChannelBuffers::ParseControl(bytes, &error);
  if (!control) {
    // The framework throws; the exception goes unhandled and nothing changes.
    std::fprintf(stderr, "Unhandled Exception: %s\n", error.c_str());
    std::fflush(stderr);
    return;
  }
  if (control->kind == ChannelBuffers::Control::Kind::kOverflow) {
    buffers_.AllowOverflow(control->channel, control->allow_overflow);
    return;
  }
  // Shrinking a buffer can push messages out. Those that wanted an answer get an empty one, so
  // that their senders are not left waiting.
  for (ChannelBuffers::Message& dropped : buffers_.Resize(control->channel, control->capacity)) {
    if (dropped.reply) dropped.reply({});
  }
}

bool FlutterDesktopEngine::OfferTopLevelMessage(HWND hwnd, UINT message, WPARAM wparam,
                                                LPARAM lparam, LRESULT* result) {
  // The engine's own delegate first: the displays, the lifecycle, then the windowing API.
  if (message == WM_DISPLAYCHANGE || message == WM_DPICHANGED) ++display_updates_;
  if (lifecycle_.WindowProc(hwnd, message, wparam, lparam, result)) return true;
  if (HandleWindowingMessage(hwnd, message, result)) return true;
  return delegates_.Offer(hwnd, message, wparam, lparam, result);
}

bool FlutterDesktopEngine::HandleWindowingMessage(HWND hwnd, UINT message, LRESULT* result) {
  // Only windows the Dart side made through the windowing API have a controller there; its
  // delegate answers a close request by destroying the window, and the message goes no further.
  int64_t view_id = -1;
  for (const auto& [id, entry] : views_) {
    if (entry.top_level == hwnd) view_id = id;
  }
  if (view_id < 0 || message != WM_CLOSE) return false;
  DestroyWindow(hwnd);
  if (result) *result = 0;
  return true;
}

void FlutterDesktopEngine::SendPlatformMessageToDart(std::vector<uint8_t> bytes,
                                                     ReplyFunction reply) {
  DeliverToDart("flutter/platform", bytes, std::move(reply));
}

void FlutterDesktopEngine::Quit(std::optional<LifecycleManager::CloseMessage> close,
                                UINT exit_code) {
  lifecycle_.Quit(close, exit_code);
}
