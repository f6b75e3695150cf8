// The auto_updater plugin's Windows side as its Dart package meets it: a method channel that
// sets the feed and starts checks, and an event channel that reports what the checks find.
#include <flutter/event_channel.h>
#include <flutter/event_stream_handler_functions.h>
#include <flutter/method_channel.h>
#include <flutter/plugin_registrar_windows.h>
#include <flutter/standard_method_codec.h>
#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "auto_updater_windows/auto_updater_windows_plugin_c_api.h"
#include "update_check.h"

namespace auto_updater_windows {
namespace {

using flutter::EncodableMap;
using flutter::EncodableValue;
using EventSink = flutter::EventSink<EncodableValue>;

constexpr char kMethodChannel[] = "dev.leanflutter.plugins/auto_updater";
constexpr char kEventChannel[] = "dev.leanflutter.plugins/auto_updater_event";
constexpr UINT kCheckDone = WM_APP + 1;

const char* EventNameOf(CheckOutcome outcome) {
  switch (outcome) {
    case CheckOutcome::kUpdateAvailable:
      return "update-available";
    case CheckOutcome::kNoUpdate:
      return "update-not-available";
    case CheckOutcome::kError:
      break;
  }
  return "error";
}

// The arguments are a map; a missing or mistyped entry throws out of the handler, as in the real
// plugin, which ends the process.
template <typename T>
const T& Argument(const flutter::MethodCall<EncodableValue>& call, const char* name) {
  return std::get<T>(std::get<EncodableMap>(*call.arguments()).at(EncodableValue(name)));
}

// The updater library the plugin wraps is set up once per process: the real plugin throws when
// a second instance is made (a second engine, or registering again), even after the first went.
bool g_updater_made = false;

class AutoUpdaterPlugin : public flutter::Plugin {
 public:
  AutoUpdaterPlugin() {
    if (g_updater_made) throw std::invalid_argument("AutoUpdater has already been initialized");
    g_updater_made = true;
    window_ =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
  }
  ~AutoUpdaterPlugin() override { DestroyWindow(window_); }

  void HandleMethodCall(const flutter::MethodCall<EncodableValue>& call,
                        std::unique_ptr<flutter::MethodResult<EncodableValue>> result) {
    const std::string& method = call.method_name();
    if (method == "setFeedURL") {
      feed_url_ = Argument<std::string>(call, "feedURL");
      // The updater takes the sink the Dart side gave by then, and keeps it.
      updater_sink_ = std::move(listener_sink_);
    } else if (method == "checkForUpdates") {
      // The updater's own windows, shown unless in the background, are not modelled.
      Argument<bool>(call, "inBackground");
      StartCheck();
    } else if (method == "setScheduledCheckInterval") {
      // Checks on a schedule (at least an hour apart) are not modelled.
      Argument<int32_t>(call, "interval");
    } else if (method == "checkForUpdateInformation") {
      std::get<EncodableMap>(*call.arguments());  // Read as a map, as the real plugin does.
      StartCheck();
    } else {
      result->NotImplemented();
      return;
    }
    result->Success(EncodableValue(true));
  }

  std::unique_ptr<flutter::StreamHandlerError<EncodableValue>> OnListen(
      std::unique_ptr<EventSink>&& events) {
    listener_sink_ = std::move(events);
    return nullptr;
  }

  std::unique_ptr<flutter::StreamHandlerError<EncodableValue>> OnCancel() {
    listener_sink_ = nullptr;
    return nullptr;
  }

 private:
  // The check runs on a thread of its own; its outcome comes back to the window thread.
  void StartCheck() {
    SendEvent("checking-for-update");
    std::thread([window = window_, url = feed_url_, version = ApplicationVersion()] {
      PostMessageW(window, kCheckDone, static_cast<WPARAM>(CheckFeed(url, version)), 0);
    }).detach();
  }

  void SendEvent(const char* type) {
    if (!updater_sink_) return;
    updater_sink_->Success(
        EncodableValue(EncodableMap{{EncodableValue("type"), EncodableValue(type)}}));
  }

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<AutoUpdaterPlugin*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == kCheckDone && self) {
      self->SendEvent(EventNameOf(static_cast<CheckOutcome>(wparam)));
      return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }

  HWND window_ = nullptr;
  std::string feed_url_;
  std::unique_ptr<EventSink> listener_sink_;
  std::unique_ptr<EventSink> updater_sink_;
};

}  // namespace
}  // namespace auto_updater_windows

void AutoUpdaterWindowsPluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar_ref) {
  using auto_updater_windows::AutoUpdaterPlugin;
  using flutter::EncodableValue;
  auto* registrar =
      flutter::PluginRegistrarManager::GetInstance()->GetRegistrar<flutter::PluginRegistrarWindows>(
          registrar_ref);
  auto plugin = std::make_unique<AutoUpdaterPlugin>();
  AutoUpdaterPlugin* self = plugin.get();
  flutter::MethodChannel<EncodableValue> methods(registrar->messenger(),
                                                 auto_updater_windows::kMethodChannel,
                                                 &flutter::StandardMethodCodec::GetInstance());
  methods.SetMethodCallHandler(
      [self](const auto& call, auto result) { self->HandleMethodCall(call, std::move(result)); });
  flutter::EventChannel<EncodableValue> events(registrar->messenger(),
                                               auto_updater_windows::kEventChannel,
                                               &flutter::StandardMethodCodec::GetInstance());
  events.SetStreamHandler(std::make_unique<flutter::StreamHandlerFunctions<EncodableValue>>(
      [self](const EncodableValue*, std::unique_ptr<flutter::EventSink<EncodableValue>>&& sink) {
        return self->OnListen(std::move(sink));
      },
      [self](const EncodableValue*) { return self->OnCancel(); }));
  registrar->AddPlugin(std::move(plugin));
}
