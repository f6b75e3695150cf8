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

#include "driver_connection.h"
#include "engine_properties.h"
#include "messenger.h"
#include "registrar.h"
#include "task_window.h"
#include "top_level_window.h"
#include "view.h"
#include "window_proc_delegates.h"

// The stand-in engine. There is no Dart side: the testing interface or an outside driver plays
// it. Everything but the driver's reader thread runs on the GUI thread that created the engine.
struct FlutterDesktopEngine {
 public:
  struct SentMessage {
    std::string channel;
    std::vector<uint8_t> bytes;
  };

  explicit FlutterDesktopEngine(const FlutterDesktopEngineProperties& properties);
  ~FlutterDesktopEngine();
  FlutterDesktopEngine(const FlutterDesktopEngine&) = delete;
  FlutterDesktopEngine& operator=(const FlutterDesktopEngine&) = delete;

  // The most recently created engine that is still alive, or null.
  static FlutterDesktopEngine* Current();
  static bool IsAlive(FlutterDesktopEngine* engine);

  // Fails while the assets folder or the ICU data file is missing.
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
  FlutterDesktopView* FindView(int64_t view_id) const;
  HWND TopLevelWindowOf(int64_t view_id) const;
  std::vector<FlutterDesktopView*> Views() const;

  void SendFromHost(const std::string& channel, const std::vector<uint8_t>& bytes,
                    FlutterDesktopBinaryReply reply, void* user_data);
  void DeliverToHost(const std::string& channel, const std::vector<uint8_t>& bytes,
                     FlutterDesktopMessenger::ReplyFunction on_reply);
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

  void ForceRedraw();
  void ReloadSystemFonts() { ++font_reloads_; }
  int forced_redraws() const { return forced_redraws_; }
  // When the most recent forced redraws happened (at most kRedrawTimeCount of them), in
  // milliseconds since the engine was created, from a monotonic clock.
  const std::deque<int64_t>& forced_redraw_times() const { return forced_redraw_times_; }
  static constexpr size_t kRedrawTimeCount = 256;
  int font_reloads() const { return font_reloads_; }

  // What a Flutter app does through the custom-frame kit when it is ready to be seen.
  bool ShowMainWindowThroughKit();

 private:
  struct ViewEntry {
    std::unique_ptr<FlutterDesktopView> view;
    HWND top_level = nullptr;
    std::unique_ptr<flutter_standin::TopLevelWindowHooks> hooks;
  };

  void AddTraffic(const std::wstring& line);
  void ConnectDriver();
  void SendHello();
  void HandleDriverFrame(const flutter::EncodableList& frame);
  void HandleDriverSend(const flutter::EncodableList& frame);
  void HandleDriverCommand(const flutter::EncodableList& frame);
  std::optional<flutter::EncodableValue> RunCommand(const std::string& name,
                                                    const flutter::EncodableMap& arguments,
                                                    std::string* error);
  flutter::EncodableMap DescribeView(const FlutterDesktopView& view) const;
  flutter::EncodableMap Stats() const;
  std::optional<flutter::EncodableValue> SendPowerSetting(const flutter::EncodableMap& arguments,
                                                          std::string* error);
  std::optional<flutter::EncodableValue> SendPowerBroadcast(const flutter::EncodableMap& arguments,
                                                            std::string* error);
  std::optional<flutter::EncodableValue> SendDisplayChange(std::string* error);
  flutter::EncodableList DescribeWindows() const;
  // The top-level window of view 0; null, with |error| set, before the host has one.
  HWND MainTopLevelWindow(std::string* error) const;
  void OnTopLevelDestroyed(int64_t view_id);

  flutter_standin::EngineProperties properties_;
  bool running_ = false;
  std::unique_ptr<flutter_standin::TaskWindow> task_window_;
  FlutterDesktopMessenger* messenger_;
  FlutterDesktopTextureRegistrar textures_;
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
  std::unique_ptr<flutter_standin::DriverConnection> driver_;
};

#endif  // FLUTTER_STANDIN_ENGINE_ENGINE_H_
