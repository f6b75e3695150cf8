#ifndef FLUTTER_STANDIN_ENGINE_ENGINE_H_
#define FLUTTER_STANDIN_ENGINE_ENGINE_H_

#include <flutter/encodable_value.h>
#include <flutter_windows.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel_buffers.h"
#include "dart_side.h"
#include "engine_properties.h"
#include "lifecycle_manager.h"
#include "messenger.h"
#include "platform_handler.h"
#include "platform_tasks.h"
#include "registrar.h"
#include "task_window.h"
#include "texture_registrar.h"
#include "top_level_window.h"
#include "view.h"
#include "window_proc_delegates.h"

// The stand-in engine. There is no Dart side: the testing interface or an outside driver plays
// it. Everything but the driver's reader thread runs on the GUI thread that created the engine.
struct FlutterDesktopEngine : public flutter_standin::HostMessageSender,
                              private flutter_standin::PlatformHandlerDelegate {
 public:
  struct SentMessage {
    std::string channel;
    std::vector<uint8_t> bytes;
  };
  // A message the Dart side's handler got; |reply_id| is 0 when no answer is awaited.
  struct ReceivedMessage {
    std::string channel;
    std::vector<uint8_t> bytes;
    int64_t reply_id = 0;
  };
  using ReplyFunction = std::function<void(const std::vector<uint8_t>&)>;

  explicit FlutterDesktopEngine(const FlutterDesktopEngineProperties& properties);
  ~FlutterDesktopEngine() override;
  FlutterDesktopEngine(const FlutterDesktopEngine&) = delete;
  FlutterDesktopEngine& operator=(const FlutterDesktopEngine&) = delete;

  // The most recently created engine that is still alive, or null.
  static FlutterDesktopEngine* Current();
  static bool IsAlive(FlutterDesktopEngine* engine);

  // Fails without the ahead-of-time library; ends the process without the ICU data file.
  bool Run();
  bool running() const { return running_; }
  const flutter_standin::EngineProperties& properties() const { return properties_; }

  FlutterDesktopMessenger* messenger() { return messenger_; }
  FlutterDesktopTextureRegistrar* texture_registrar() { return &textures_; }
  FlutterDesktopPluginRegistrar* Registrar(const std::string& plugin_name) {
    return registrar_.Get(plugin_name);
  }
  flutter_standin::EngineRegistrar& registrar() { return registrar_; }
  const std::vector<std::string>& RegistrarRequests() const { return registrar_.requests(); }
  flutter_standin::WindowProcDelegates& delegates() { return delegates_; }

  // View 0, parked in the engine's hidden window until the host reparents it.
  FlutterDesktopView* CreateImplicitView(int width, int height);
  // A further view in a top-level window of its own; -1 on failure.
  int64_t CreateWindowView(int width, int height, const std::string& title);
  bool DestroyView(int64_t view_id);
  // The view controller's view goes before the engine: its child window with it.
  void DestroyImplicitView();
  FlutterDesktopView* FindView(int64_t view_id) const;
  HWND TopLevelWindowOf(int64_t view_id) const;
  std::vector<FlutterDesktopView*> Views() const;

  // As the engine: nothing is sent before it runs (false, and no reply ever), and a reply comes
  // only with user data, the engine's condition for making a response handle.
  bool SendFromHost(const std::string& channel, const std::vector<uint8_t>& bytes,
                    FlutterDesktopBinaryReply reply, void* user_data) override;
  // A message from the Dart side: "flutter/platform" is the engine's own, the rest the host's.
  void DeliverToHost(const std::string& channel, const std::vector<uint8_t>& bytes,
                     FlutterDesktopMessenger::ReplyFunction on_reply);

  // The Dart side sets or clears its handler of |channel|; the engine hears of it as a channel
  // update. Listening delivers what the channel's buffer held, oldest first; returns how many.
  size_t Listen(const std::string& channel);
  void Unlisten(const std::string& channel);
  bool IsListening(const std::string& channel) const { return buffers_.IsListening(channel); }
  // The Dart side answers a message it got with a reply id; false for an unknown id.
  bool ReplyFromDart(int64_t reply_id, const std::vector<uint8_t>& bytes);
  const flutter_standin::ChannelBuffers& buffers() const { return buffers_; }
  // What the Dart side's handlers got, oldest first, bounded as the sent record is.
  const std::deque<ReceivedMessage>& received_messages() const { return received_; }
  void ClearReceivedMessages() { received_.clear(); }

  // A top-level window's message as the engine sees it: its own delegate first, then the
  // plugins' delegates.
  bool OfferTopLevelMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  const flutter_standin::LifecycleManager& lifecycle() const { return lifecycle_; }
  // The most recent messages the host sent, oldest first; older ones are forgotten once the
  // record holds kSentRecordCount messages or kSentRecordBytes bytes, so a long run stays small.
  const std::deque<SentMessage>& sent_messages() const { return sent_; }
  void ClearSentMessages() {
    sent_.clear();
    sent_bytes_ = 0;
  }
  static constexpr size_t kSentRecordCount = 256;
  static constexpr size_t kSentRecordBytes = 4u * 1024 * 1024;
  // Calls delivered to a handler of the host that has not answered them (yet).
  size_t unanswered_calls() const { return messenger_->pending_count(); }
  int64_t nested_deliveries() const { return messenger_->nested_deliveries(); }

  // A forced redraw draws a frame; callbacks set for the next frame run after it, from the loop.
  void ForceRedraw();
  void SetNextFrameCallback(std::function<void()> callback);
  bool IsPlatformThread() const { return GetCurrentThreadId() == platform_thread_; }
  flutter_standin::PlatformTasks& platform_tasks() { return platform_tasks_; }
  // Runs the tasks queued so far; nothing is ever scheduled for later.
  uint64_t ProcessMessages();
  // A window that is not the engine's counts for the lifecycle as a top-level window does.
  void ProcessExternalWindowMessage(HWND hwnd, UINT message, WPARAM wparam);
  void ReloadSystemFonts() { ++font_reloads_; }
  int forced_redraws() const { return forced_redraws_; }
  // When the most recent forced redraws happened (at most kRedrawTimeCount of them), in
  // milliseconds since the engine was created, from a monotonic clock.
  const std::deque<int64_t>& forced_redraw_times() const { return forced_redraw_times_; }
  static constexpr size_t kRedrawTimeCount = 256;
  // How long a view waits in its WM_SIZE for a frame of its new size, as the engine's does.
  static constexpr std::chrono::milliseconds kResizeFrameTimeout{100};
  // The Dart side's work during the next resize of a view takes |duration| (the driver's
  // "slowResize"); with the Dart side on a thread of its own, nothing waits for it.
  void SlowNextResize(std::chrono::milliseconds duration) { slow_resize_ = duration; }
  int font_reloads() const { return font_reloads_; }
  // How often the engine read the displays again (WM_DISPLAYCHANGE, WM_DPICHANGED).
  int display_updates() const { return display_updates_; }

  // Whoever plays the Dart side from outside; the engine hands it what the Dart side's handlers
  // get, and without one plays an app itself.
  void AttachDartSide(std::unique_ptr<flutter_standin::DartSide> dart_side) {
    dart_side_ = std::move(dart_side);
  }
  bool has_dart_side() const { return dart_side_ != nullptr; }
  // Runs |task| later from the GUI thread's message loop; safe from any thread.
  void PostTask(std::function<void()> task) { task_window_->Post(std::move(task)); }

  // What a Flutter app does through the custom-frame kit when it is ready to be seen.
  bool ShowMainWindowThroughKit();

 private:
  struct ViewEntry {
    std::unique_ptr<FlutterDesktopView> view;
    HWND top_level = nullptr;
    std::unique_ptr<flutter_standin::TopLevelWindowHooks> hooks;
  };

  void AddTraffic(const std::wstring& line);
  void ObserveViewState(FlutterDesktopView& view);
  // Everything bound for the Dart side goes through here: buffered until it listens.
  void DeliverToDart(const std::string& channel, const std::vector<uint8_t>& bytes,
                     ReplyFunction reply);
  void Dispatch(flutter_standin::ChannelBuffers::Message message);
  void HandleControlMessage(const std::vector<uint8_t>& bytes);
  void OnChannelUpdate(const std::string& channel, bool listening);
  bool HandleWindowingMessage(HWND hwnd, UINT message, LRESULT* result);
  // PlatformHandlerDelegate:
  void SendPlatformMessageToDart(std::vector<uint8_t> bytes, ReplyFunction reply) override;
  void Quit(std::optional<flutter_standin::LifecycleManager::CloseMessage> close,
            UINT exit_code) override;
  void OnTopLevelDestroyed(int64_t view_id);
  // The top-level windows of views made through the windowing API.
  void DestroyWindowViews();

  flutter_standin::EngineProperties properties_;
  bool running_ = false;
  DWORD platform_thread_ = GetCurrentThreadId();
  std::unique_ptr<flutter_standin::TaskWindow> task_window_;
  flutter_standin::PlatformTasks platform_tasks_{task_window_.get()};
  std::vector<std::function<void()>> next_frame_callbacks_;
  FlutterDesktopMessenger* messenger_;
  FlutterDesktopTextureRegistrar textures_{
      [this](std::function<void()> task) { task_window_->Post(std::move(task)); }};
  flutter_standin::EngineRegistrar registrar_{this};
  flutter_standin::WindowProcDelegates delegates_;
  std::map<int64_t, ViewEntry> views_;
  int64_t next_view_id_ = 1;
  void RecordSent(const std::string& channel, const std::vector<uint8_t>& bytes);

  std::deque<SentMessage> sent_;
  size_t sent_bytes_ = 0;
  int forced_redraws_ = 0;
  std::deque<int64_t> forced_redraw_times_;
  std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
  int font_reloads_ = 0;
  int display_updates_ = 0;
  flutter_standin::ChannelBuffers buffers_;
  std::map<int64_t, ReplyFunction> awaiting_replies_;
  int64_t next_reply_id_ = 1;
  std::deque<ReceivedMessage> received_;
  flutter_standin::LifecycleManager lifecycle_;
  flutter_standin::PlatformHandler platform_handler_{this};
  std::unique_ptr<flutter_standin::DartSide> dart_side_;
  std::chrono::milliseconds slow_resize_{0};
};

#endif  // FLUTTER_STANDIN_ENGINE_ENGINE_H_
