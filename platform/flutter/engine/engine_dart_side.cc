// The Dart side as the framework runs it: messages wait in per-channel buffers until a handler
// listens, listening is reported to the engine as a channel update, and "flutter/platform"
// carries the exit requests of the engine's lifecycle manager.
#include <cstdio>
#include <utility>

#include "engine.h"
#include "json_text.h"

using flutter::EncodableList;
using flutter::EncodableMap;
using flutter::EncodableValue;
using flutter_standin::ChannelBuffers;
using flutter_standin::LifecycleManager;

namespace {

std::vector<uint8_t> JsonBytes(const EncodableValue& value) {
  std::string text = flutter_standin::EncodeJson(value);
  return std::vector<uint8_t>(text.begin(), text.end());
}

// A success envelope of the JSON method codec: [result].
std::vector<uint8_t> JsonSuccess(const EncodableValue& result) {
  return JsonBytes(EncodableValue(EncodableList{result}));
}

std::vector<uint8_t> JsonError(const std::string& code) {
  return JsonBytes(
      EncodableValue(EncodableList{EncodableValue(code), EncodableValue(), EncodableValue()}));
}

EncodableValue ExitResponse(const char* response) {
  return EncodableValue(EncodableMap{{EncodableValue("response"), EncodableValue(response)}});
}

const EncodableValue* Member(const EncodableValue* map, const char* key) {
  const auto* entries = map ? std::get_if<EncodableMap>(map) : nullptr;
  if (!entries) return nullptr;
  auto found = entries->find(EncodableValue(key));
  return found == entries->end() ? nullptr : &found->second;
}

}  // namespace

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
  if (driver_) {
    EncodableList frame = {EncodableValue("message"), EncodableValue(message.channel),
                           EncodableValue(message.bytes)};
    if (reply_id) frame.emplace_back(reply_id);
    driver_->Send(frame);
  }
}

bool FlutterDesktopEngine::ReplyFromDart(int64_t reply_id, const std::vector<uint8_t>& bytes) {
  auto found = awaiting_replies_.find(reply_id);
  if (found == awaiting_replies_.end()) return false;
  ReplyFunction reply = std::move(found->second);
  awaiting_replies_.erase(found);
  reply(bytes);
  return true;
}

size_t FlutterDesktopEngine::Listen(const std::string& channel) {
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
  if (!listening) return;
  if (channel == "flutter/platform") lifecycle_.BeginProcessingExit();
  if (channel == "flutter/lifecycle") lifecycle_.BeginProcessingLifecycle();
}

void FlutterDesktopEngine::HandleControlMessage(const std::vector<uint8_t>& bytes) {
  std::optional<ChannelBuffers::Control> control = ChannelBuffers::ParseControl(bytes);
  if (!control) {
    // The framework throws on it; nothing changes.
    std::fprintf(stderr, "flutter_windows: unrecognized message on %s.\n",
                 ChannelBuffers::kControlChannel);
    std::fflush(stderr);
    return;
  }
  if (control->kind == ChannelBuffers::Control::Kind::kOverflow) {
    buffers_.AllowOverflow(control->channel, control->allow_overflow);
    return;
  }
  for (ChannelBuffers::Message& dropped :
       buffers_.Resize(control->channel, static_cast<size_t>(control->capacity))) {
    if (dropped.reply) dropped.reply({});
  }
}

bool FlutterDesktopEngine::OfferTopLevelMessage(HWND hwnd, UINT message, WPARAM wparam,
                                                LPARAM lparam, LRESULT* result) {
  if (lifecycle_.WindowProc(hwnd, message, wparam, lparam, result)) return true;
  return delegates_.Offer(hwnd, message, wparam, lparam, result);
}

void FlutterDesktopEngine::HandlePlatformMessage(const std::vector<uint8_t>& bytes,
                                                 ReplyFunction on_reply) {
  std::optional<EncodableValue> call =
      flutter_standin::DecodeJson(std::string(bytes.begin(), bytes.end()));
  const EncodableValue* method = Member(call ? &*call : nullptr, "method");
  const auto* name = method ? std::get_if<std::string>(method) : nullptr;
  if (!name) {
    on_reply({});
    return;
  }
  if (*name == "System.exitApplication") {
    ExitApplication(Member(&*call, "args"), std::move(on_reply));
  } else if (*name == "System.initializationComplete") {
    on_reply(JsonSuccess(EncodableValue()));
  } else {
    // Clipboard, sounds and the rest are not modelled: not implemented.
    on_reply({});
  }
}

void FlutterDesktopEngine::ExitApplication(const EncodableValue* arguments,
                                           ReplyFunction on_reply) {
  const EncodableValue* type = Member(arguments, "type");
  const EncodableValue* code = Member(arguments, "exitCode");
  const auto* type_name = type ? std::get_if<std::string>(type) : nullptr;
  const auto* exit_code = code ? std::get_if<int64_t>(code) : nullptr;
  if (!type_name || !exit_code || *exit_code < INT32_MIN || *exit_code > INT32_MAX) {
    on_reply(JsonError("ExitApplication error"));
    return;
  }
  UINT quit_code = static_cast<UINT>(static_cast<int32_t>(*exit_code));
  if (*type_name == "cancelable") {
    // Asked, with no window to close: an agreeing answer ends the message loop.
    RequestAppExit(std::nullopt, quit_code);
    on_reply(JsonSuccess(ExitResponse("cancel")));
    return;
  }
  // "required", and any name the engine does not know, which it takes as required.
  lifecycle_.Quit(std::nullopt, quit_code);
  on_reply(JsonSuccess(ExitResponse("exit")));
}

void FlutterDesktopEngine::RequestAppExit(std::optional<LifecycleManager::CloseMessage> close,
                                          UINT exit_code) {
  // The JSON method codec writes the method first.
  static const std::string kRequest =
      R"({"method":"System.requestAppExit","args":{"type":"cancelable"}})";
  DeliverToDart("flutter/platform", std::vector<uint8_t>(kRequest.begin(), kRequest.end()),
                [this, close, exit_code](const std::vector<uint8_t>& reply) {
                  std::optional<EncodableValue> envelope =
                      flutter_standin::DecodeJson(std::string(reply.begin(), reply.end()));
                  const auto* list = envelope ? std::get_if<EncodableList>(&*envelope) : nullptr;
                  if (!list || list->size() != 1) return;
                  const EncodableValue* response = Member(&(*list)[0], "response");
                  if (response && *response == EncodableValue("exit"))
                    lifecycle_.Quit(close, exit_code);
                });
}
