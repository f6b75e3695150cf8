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
  if (data && size > 0) bytes.assign(data, data + size);
  engine->DeliverToHost(channel, bytes, [reply, user_data](const std::vector<uint8_t>& response) {
    if (reply) reply(response.data(), response.size(), user_data);
  });
}

size_t FlutterStandinSentMessageCount(FlutterDesktopEngineRef engine) {
  return engine ? engine->sent_messages().size() : 0;
}

bool FlutterStandinGetSentMessage(FlutterDesktopEngineRef engine, size_t index,
                                  const char** channel, const uint8_t** data, size_t* size) {
  if (!engine || index >= engine->sent_messages().size()) return false;
  const auto& message = engine->sent_messages()[index];
  if (channel) *channel = message.channel.c_str();
  if (data) *data = message.bytes.data();
  if (size) *size = message.bytes.size();
  return true;
}

void FlutterStandinClearSentMessages(FlutterDesktopEngineRef engine) {
  if (engine) engine->ClearSentMessages();
}

int64_t FlutterStandinCreateView(FlutterDesktopEngineRef engine, int width, int height,
                                 const char* title) {
  return engine ? engine->CreateWindowView(width, height, title ? title : "") : -1;
}

bool FlutterStandinDestroyView(FlutterDesktopEngineRef engine, int64_t view_id) {
  return engine && engine->DestroyView(view_id);
}

HWND FlutterStandinViewWindow(FlutterDesktopEngineRef engine, int64_t view_id) {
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

size_t FlutterStandinRegistrarRequestCount(FlutterDesktopEngineRef engine) {
  return engine ? engine->RegistrarRequests().size() : 0;
}

const char* FlutterStandinRegistrarRequest(FlutterDesktopEngineRef engine, size_t index) {
  if (!engine) return "";
  registrar_names = engine->RegistrarRequests();
  return index < registrar_names.size() ? registrar_names[index].c_str() : "";
}
