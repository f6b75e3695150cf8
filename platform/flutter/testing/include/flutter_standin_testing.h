#ifndef FLUTTER_STANDIN_TESTING_H_
#define FLUTTER_STANDIN_TESTING_H_

// Only the stand-in engine has this: in-process tests play the Dart side through it. Plain C
// across the library boundary; the inline C++ layer below copies everything it gets.

#include <flutter_windows.h>

#if defined(__cplusplus)
extern "C" {
#endif

typedef void (*FlutterStandinReplyCallback)(const uint8_t* data, size_t size, void* user_data);

// The most recently created engine that is still alive, or null.
FLUTTER_EXPORT FlutterDesktopEngineRef FlutterStandinCurrentEngine(void);

// Delivers a message to the host's handler of |channel| on the calling (GUI) thread. |reply| is
// called exactly once, when the host responds (at once when no handler is set); never when the
// engine goes away first.
FLUTTER_EXPORT void FlutterStandinSendToHost(FlutterDesktopEngineRef engine, const char* channel,
                                             const uint8_t* data, size_t size,
                                             FlutterStandinReplyCallback reply, void* user_data);

// Messages the host sent, in order: the most recent ones only (at most 256, and no more than
// 4 MiB). The pointers stay valid until the list is cleared or grows.
FLUTTER_EXPORT size_t FlutterStandinSentMessageCount(FlutterDesktopEngineRef engine);
FLUTTER_EXPORT bool FlutterStandinGetSentMessage(FlutterDesktopEngineRef engine, size_t index,
                                                 const char** channel, const uint8_t** data,
                                                 size_t* size);
FLUTTER_EXPORT void FlutterStandinClearSentMessages(FlutterDesktopEngineRef engine);

// The Dart side sets its handler of |channel| (as setMessageHandler does): what the channel's
// buffer held is delivered, oldest first, and from then on every message at once; returns how
// many were buffered. Until then the channel keeps one message (or as many as the host asked
// for on "dev.flutter/channel-buffers"), dropping the oldest.
FLUTTER_EXPORT size_t FlutterStandinListen(FlutterDesktopEngineRef engine, const char* channel);
// Clears the handler: later messages are buffered again.
FLUTTER_EXPORT void FlutterStandinUnlisten(FlutterDesktopEngineRef engine, const char* channel);
// How many messages of |channel| were dropped before the Dart side could handle them.
FLUTTER_EXPORT int64_t FlutterStandinDiscardedCount(FlutterDesktopEngineRef engine,
                                                    const char* channel);

// What the Dart side's handlers got, in order (host and engine messages alike; bounded as the
// sent record is). |reply_id| is 0 when the sender awaits no answer; otherwise
// FlutterStandinReplyToMessage answers it, once.
FLUTTER_EXPORT size_t FlutterStandinReceivedMessageCount(FlutterDesktopEngineRef engine);
FLUTTER_EXPORT bool FlutterStandinGetReceivedMessage(FlutterDesktopEngineRef engine, size_t index,
                                                     const char** channel, const uint8_t** data,
                                                     size_t* size, int64_t* reply_id);
FLUTTER_EXPORT void FlutterStandinClearReceivedMessages(FlutterDesktopEngineRef engine);
FLUTTER_EXPORT bool FlutterStandinReplyToMessage(FlutterDesktopEngineRef engine, int64_t reply_id,
                                                 const uint8_t* data, size_t size);

// A further view in a new top-level window (|title| in UTF-8); -1 on failure.
FLUTTER_EXPORT int64_t FlutterStandinCreateView(FlutterDesktopEngineRef engine, int width,
                                                int height, const char* title);
FLUTTER_EXPORT bool FlutterStandinDestroyView(FlutterDesktopEngineRef engine, int64_t view_id);
FLUTTER_EXPORT HWND FlutterStandinViewWindow(FlutterDesktopEngineRef engine, int64_t view_id);
FLUTTER_EXPORT HWND FlutterStandinViewTopLevelWindow(FlutterDesktopEngineRef engine,
                                                     int64_t view_id);

// Calls delivered to a handler of the host that it has not answered. A handler that drops its
// result leaves its call here for ever: the Dart side would wait for ever.
FLUTTER_EXPORT size_t FlutterStandinUnansweredCallCount(FlutterDesktopEngineRef engine);

FLUTTER_EXPORT int FlutterStandinForcedRedrawCount(FlutterDesktopEngineRef engine);
FLUTTER_EXPORT int FlutterStandinFontReloadCount(FlutterDesktopEngineRef engine);
// How often the engine read the displays again on a top-level window's message.
FLUTTER_EXPORT int FlutterStandinDisplayUpdateCount(FlutterDesktopEngineRef engine);
// How many frames were marked available for a registered texture; -1 for none registered.
FLUTTER_EXPORT int64_t FlutterStandinTextureFrameCount(FlutterDesktopEngineRef engine,
                                                       int64_t texture_id);

// What the engine made of the embedder's rendering and threading properties.
typedef struct {
  FlutterDesktopGpuPreference gpu_preference;
  FlutterDesktopAccessibilityMode accessibility_mode;
  bool impeller;
  bool flutter_gpu;
  bool ui_on_platform_thread;
  // The folder for compiled GPU programs the embedder gave, or null for the engine's default.
  // Valid while the engine lives.
  const wchar_t* program_cache_path;
} FlutterStandinEngineSettings;
FLUTTER_EXPORT bool FlutterStandinGetEngineSettings(FlutterDesktopEngineRef engine,
                                                    FlutterStandinEngineSettings* settings);

// The plugin names of every registrar request, in order (all get the engine's one registrar).
FLUTTER_EXPORT size_t FlutterStandinRegistrarRequestCount(FlutterDesktopEngineRef engine);
FLUTTER_EXPORT const char* FlutterStandinRegistrarRequest(FlutterDesktopEngineRef engine,
                                                          size_t index);

#if defined(__cplusplus)
}  // extern "C"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace flutter_standin {

struct SentMessage {
  std::string channel;
  std::vector<uint8_t> bytes;
};

struct ReceivedMessage {
  std::string channel;
  std::vector<uint8_t> bytes;
  int64_t reply_id = 0;
};

using ReplyHandler = std::function<void(const std::vector<uint8_t>& reply)>;

inline FlutterDesktopEngineRef CurrentEngine() { return FlutterStandinCurrentEngine(); }

// |on_reply| runs when the host responds, possibly long after this returns.
inline void SendToHost(FlutterDesktopEngineRef engine, const std::string& channel,
                       const std::vector<uint8_t>& bytes, ReplyHandler on_reply) {
  if (!engine) return;
  auto* handler = new ReplyHandler(std::move(on_reply));
  FlutterStandinSendToHost(
      engine, channel.c_str(), bytes.data(), bytes.size(),
      [](const uint8_t* data, size_t size, void* user_data) {
        std::unique_ptr<ReplyHandler> owned(static_cast<ReplyHandler*>(user_data));
        if (*owned) (*owned)(std::vector<uint8_t>(data, data + size));
      },
      handler);
}

// The reply when the host responded before this returns; nullopt otherwise.
inline std::optional<std::vector<uint8_t>> SendToHost(FlutterDesktopEngineRef engine,
                                                      const std::string& channel,
                                                      const std::vector<uint8_t>& bytes) {
  // Shared with the handler, which may run long after this returns (a late reply is dropped).
  struct State {
    bool returned = false;
    std::optional<std::vector<uint8_t>> reply;
  };
  auto state = std::make_shared<State>();
  SendToHost(engine, channel, bytes, [state](const std::vector<uint8_t>& data) {
    if (!state->returned) state->reply = data;
  });
  state->returned = true;
  return state->reply;
}

inline std::vector<SentMessage> SentMessages(FlutterDesktopEngineRef engine) {
  std::vector<SentMessage> messages;
  size_t count = FlutterStandinSentMessageCount(engine);
  for (size_t i = 0; i < count; ++i) {
    const char* channel = nullptr;
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!FlutterStandinGetSentMessage(engine, i, &channel, &data, &size)) break;
    messages.push_back({channel, std::vector<uint8_t>(data, data + size)});
  }
  return messages;
}

inline void ClearSentMessages(FlutterDesktopEngineRef engine) {
  FlutterStandinClearSentMessages(engine);
}

inline size_t Listen(FlutterDesktopEngineRef engine, const std::string& channel) {
  return FlutterStandinListen(engine, channel.c_str());
}

inline void Unlisten(FlutterDesktopEngineRef engine, const std::string& channel) {
  FlutterStandinUnlisten(engine, channel.c_str());
}

inline int64_t DiscardedCount(FlutterDesktopEngineRef engine, const std::string& channel) {
  return FlutterStandinDiscardedCount(engine, channel.c_str());
}

inline std::vector<ReceivedMessage> ReceivedMessages(FlutterDesktopEngineRef engine) {
  std::vector<ReceivedMessage> messages;
  size_t count = FlutterStandinReceivedMessageCount(engine);
  for (size_t i = 0; i < count; ++i) {
    const char* channel = nullptr;
    const uint8_t* data = nullptr;
    size_t size = 0;
    int64_t reply_id = 0;
    if (!FlutterStandinGetReceivedMessage(engine, i, &channel, &data, &size, &reply_id)) break;
    messages.push_back({channel, std::vector<uint8_t>(data, data + size), reply_id});
  }
  return messages;
}

// The bytes of every message |channel| got, in order.
inline std::vector<std::vector<uint8_t>> ReceivedOn(FlutterDesktopEngineRef engine,
                                                    const std::string& channel) {
  std::vector<std::vector<uint8_t>> messages;
  for (const ReceivedMessage& message : ReceivedMessages(engine)) {
    if (message.channel == channel) messages.push_back(message.bytes);
  }
  return messages;
}

inline void ClearReceivedMessages(FlutterDesktopEngineRef engine) {
  FlutterStandinClearReceivedMessages(engine);
}

inline bool ReplyToMessage(FlutterDesktopEngineRef engine, int64_t reply_id,
                           const std::vector<uint8_t>& bytes) {
  return FlutterStandinReplyToMessage(engine, reply_id, bytes.data(), bytes.size());
}

inline int64_t CreateView(FlutterDesktopEngineRef engine, int width, int height,
                          const std::string& title) {
  return FlutterStandinCreateView(engine, width, height, title.c_str());
}

inline bool DestroyView(FlutterDesktopEngineRef engine, int64_t view_id) {
  return FlutterStandinDestroyView(engine, view_id);
}

inline HWND ViewWindow(FlutterDesktopEngineRef engine, int64_t view_id) {
  return FlutterStandinViewWindow(engine, view_id);
}

inline HWND ViewTopLevelWindow(FlutterDesktopEngineRef engine, int64_t view_id) {
  return FlutterStandinViewTopLevelWindow(engine, view_id);
}

inline size_t UnansweredCallCount(FlutterDesktopEngineRef engine) {
  return FlutterStandinUnansweredCallCount(engine);
}

inline int ForcedRedrawCount(FlutterDesktopEngineRef engine) {
  return FlutterStandinForcedRedrawCount(engine);
}

inline int FontReloadCount(FlutterDesktopEngineRef engine) {
  return FlutterStandinFontReloadCount(engine);
}

inline int DisplayUpdateCount(FlutterDesktopEngineRef engine) {
  return FlutterStandinDisplayUpdateCount(engine);
}

inline int64_t TextureFrameCount(FlutterDesktopEngineRef engine, int64_t texture_id) {
  return FlutterStandinTextureFrameCount(engine, texture_id);
}

inline std::vector<std::string> RegistrarRequests(FlutterDesktopEngineRef engine) {
  std::vector<std::string> names;
  size_t count = FlutterStandinRegistrarRequestCount(engine);
  for (size_t i = 0; i < count; ++i) names.emplace_back(FlutterStandinRegistrarRequest(engine, i));
  return names;
}

}  // namespace flutter_standin

#endif  // defined(__cplusplus)

#endif  // FLUTTER_STANDIN_TESTING_H_
