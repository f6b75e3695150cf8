#include <flutter_standin_testing.h>

#include "engine.h"

namespace {

// Registrar names handed out as C strings must outlive the call that returns them.
thread_local std::vector<std::string> registrar_names;

}  // namespace

FlutterDesktopEngineRef FlutterStandinCurrentEngine(void) {
  return FlutterDesktopEngine::Current();
}

void FlutterStandinSendToHost(FlutterDesktopEngineRef engine, const char* channel,
                              const uint8_t* data, size_t size, FlutterStandinReplyCallback reply,
                              void* user_data) {
  if (!engine || !channel) return;
  std::vector<uint8_t> bytes;
  // Null |data| or a zero |size| still sends a message, with an empty body.
  if (data && size > 0) bytes.assign(data, data + size);
  // The lambda holds |reply| and |user_data| by value, so it does not depend on this call's frame;
  // |user_data| must stay valid until the reply has run. The response pointer is good only during
  // the callback.
  engine->DeliverToHost(channel, bytes, [reply, user_data](const std::vector<uint8_t>& response) {
    if (reply) reply(response.data(), response.size(), user_data);
  });
}

size_t FlutterStandinSentMessageCount(FlutterDesktopEngineRef engine) {
  return engine ? engine->sent_messages().size() : 0;
}

bool FlutterStandinGetSentMessage(FlutterDesktopEngineRef engine, size_t index,
                                  const char** channel, const uint8_t** data, size_t* size) {
  // On false the out parameters are left untouched. With two messages, index 1 is the last that
  // succeeds.
  if (!engine || index >= engine->sent_messages().size()) return false;
  const auto& message = engine->sent_messages()[index];
  // A caller passes null for what it does not need. The pointers lead into the stored message, not
  // to a copy, so they must be read before the messages are cleared.
  if (channel) *channel = message.channel.c_str();
  if (data) *data = message.bytes.data();
  if (size) *size = message.bytes.size();
  return true;
}

void FlutterStandinClearSentMessages(FlutterDesktopEngineRef engine) {
  if (engine) engine->ClearSentMessages();
}

size_t FlutterStandinListen(FlutterDesktopEngineRef engine, const char* channel) {
  return engine && channel ? engine->Listen(channel) : 0;
}

void FlutterStandinUnlisten(FlutterDesktopEngineRef engine, const char* channel) {
  if (engine && channel) engine->Unlisten(channel);
}

int64_t FlutterStandinDiscardedCount(FlutterDesktopEngineRef engine, const char* channel) {
  if (!engine || !channel) return 0;
  // A channel with no entry reads as 0.
  auto found = engine->buffers().discarded().find(channel);
  return found == engine->buffers().discarded().end() ? 0 : found->second;
}

size_t FlutterStandinReceivedMessageCount(FlutterDesktopEngineRef engine) {
  return engine ? engine->received_messages().size() : 0;
}

bool FlutterStandinGetReceivedMessage(FlutterDesktopEngineRef engine, size_t index,
                                      const char** channel, const uint8_t** data, size_t* size,
                                      int64_t* reply_id) {
  if (!engine || index >= engine->received_messages().size()) return false;
  const auto& message = engine->received_messages()[index];
  if (channel) *channel = message.channel.c_str();
  if (data) *data = message.bytes.data();
  if (size) *size = message.bytes.size();
  // The id is what FlutterStandinReplyToMessage takes to answer this message.
  if (reply_id) *reply_id = message.reply_id;
  return true;
}

void FlutterStandinClearReceivedMessages(FlutterDesktopEngineRef engine) {
  if (engine) engine->ClearReceivedMessages();
}

bool FlutterStandinReplyToMessage(FlutterDesktopEngineRef engine, int64_t reply_id,
                                  const uint8_t* data, size_t size) {
  if (!engine) return false;
  std::vector<uint8_t> bytes;
  if (data && size > 0) bytes.assign(data, data + size);
  return engine->ReplyFromDart(reply_id, bytes);
}

int64_t FlutterStandinCreateView(FlutterDesktopEngineRef engine, int width, int height,
                                 const char* title) {
  // A null title becomes an empty one; -1 is the answer without an engine.
  return engine ? engine->CreateWindowView(width, height, title ? title : "") : -1;
}

bool FlutterStandinDestroyView(FlutterDesktopEngineRef engine, int64_t view_id) {
  return engine && engine->DestroyView(view_id);
}

HWND FlutterStandinViewWindow(FlutterDesktopEngineRef engine, int64_t view_id) {
  // Null has two further causes besides a null engine: no view is found for the id, or the view
  // object has outlived its window.
  FlutterDesktopView* view = engine ? engine->FindView(view_id) : nullptr;
  return view ? view->hwnd() : nullptr;
}

HWND FlutterStandinViewTopLevelWindow(FlutterDesktopEngineRef engine, int64_t view_id) {
  return engine ? engine->TopLevelWindowOf(view_id) : nullptr;
}

size_t FlutterStandinUnansweredCallCount(FlutterDesktopEngineRef engine) {
  return engine ? engine->unanswered_calls() : 0;
}

int FlutterStandinForcedRedrawCount(FlutterDesktopEngineRef engine) {
  return engine ? engine->forced_redraws() : 0;
}

int FlutterStandinFontReloadCount(FlutterDesktopEngineRef engine) {
  return engine ? engine->font_reloads() : 0;
}

int FlutterStandinDisplayUpdateCount(FlutterDesktopEngineRef engine) {
  return engine ? engine->display_updates() : 0;
}

bool FlutterStandinGetEngineSettings(FlutterDesktopEngineRef engine,
                                     FlutterStandinEngineSettings* settings) {
  if (!engine || !settings) return false;
  const flutter_standin::EngineProperties& properties = engine->properties();
  settings->gpu_preference = properties.gpu_preference;
  settings->accessibility_mode = properties.accessibility_mode;
  settings->impeller = properties.impeller;
  settings->flutter_gpu = properties.flutter_gpu;
  settings->ui_on_platform_thread = properties.ui_on_platform_thread;
  settings->program_cache_path =
      properties.program_cache_path ? properties.program_cache_path->c_str() : nullptr;
  return true;
}

int64_t FlutterStandinTextureFrameCount(FlutterDesktopEngineRef engine, int64_t texture_id) {
  if (!engine || !engine->texture_registrar()->IsRegistered(texture_id)) return -1;
  return engine->texture_registrar()->FramesMarked(texture_id);
}

size_t FlutterStandinRegistrarRequestCount(FlutterDesktopEngineRef engine) {
  return engine ? engine->RegistrarRequests().size() : 0;
}

const char* FlutterStandinRegistrarRequest(FlutterDesktopEngineRef engine, size_t index) {
  if (!engine) return "";
  // The copy is what the returned pointer refers to. The next call on the same thread replaces it,
  // so an earlier result must be used or copied before then; other threads have their own copy.
  registrar_names = engine->RegistrarRequests();
  return index < registrar_names.size() ? registrar_names[index].c_str() : "";
}
