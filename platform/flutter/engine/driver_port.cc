#include "driver_port.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <utility>

#include "driver_arguments.h"
#include "driver_kit_calls.h"
#include "engine.h"
#include "string_conversion.h"
#include "window_description.h"

using flutter::EncodableList;
using flutter::EncodableMap;
using flutter::EncodableValue;

namespace flutter_standin {
namespace {

std::optional<std::string> DriverAddressFromEnvironment() {
  DWORD needed = GetEnvironmentVariableW(L"FLUTTER_STANDIN_DRIVER", nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::wstring value(needed, L'\0');
  value.resize(GetEnvironmentVariableW(L"FLUTTER_STANDIN_DRIVER", &value[0], needed));
  return WideToUtf8(value);
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", nothing before or after.
bool ParseGuid(const std::string& text, GUID* guid) {
  unsigned int parts[11] = {};
  int consumed = 0;
  if (std::sscanf(text.c_str(), "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}%n", &parts[0], &parts[1],
                  &parts[2], &parts[3], &parts[4], &parts[5], &parts[6], &parts[7], &parts[8],
                  &parts[9], &parts[10], &consumed) != 11 ||
      consumed != static_cast<int>(text.size()) || text.size() != 38) {
    return false;
  }
  guid->Data1 = parts[0];
  guid->Data2 = static_cast<uint16_t>(parts[1]);
  guid->Data3 = static_cast<uint16_t>(parts[2]);
  for (int i = 0; i < 8; ++i) guid->Data4[i] = static_cast<uint8_t>(parts[3 + i]);
  return true;
}

int64_t HandleValue(HWND hwnd) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(hwnd)); }

// What ends a window drag: the left button goes up. The system's move loop dispatches the
// engine's tasks meanwhile, so this runs while a drag holds the GUI thread.
EncodableValue ReleaseLeftButton() {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  return EncodableValue(static_cast<int64_t>(SendInput(1, &input, sizeof(input))));
}

}  // namespace

void DriverPort::AttachFromEnvironment(FlutterDesktopEngine& engine) {
  std::optional<std::string> address = DriverAddressFromEnvironment();
  if (!address) return;
  std::string error;
  std::unique_ptr<DriverConnection> connection = DriverConnection::Connect(*address, &error);
  if (!connection) {
    std::fprintf(stderr, "flutter_windows: %s; running without a driver.\n", error.c_str());
    std::fflush(stderr);
    return;
  }
  engine.AttachDartSide(std::make_unique<DriverPort>(engine, std::move(connection)));
}

DriverPort::DriverPort(FlutterDesktopEngine& engine, std::unique_ptr<DriverConnection> connection)
    : engine_(engine), connection_(std::move(connection)) {
  // The reader thread never enters the host: it hands every frame to the GUI thread.
  std::weak_ptr<bool> alive = alive_;
  connection_->StartReading(
      [this, alive](EncodableList frame) {
        engine_.PostTask([this, alive, frame = std::move(frame)] {
          if (alive.lock()) HandleFrame(frame);
        });
      },
      [this] {
        engine_.PostTask([] {
          std::fprintf(stderr, "flutter_windows: the driver closed the connection.\n");
          std::fflush(stderr);
        });
      });
  SendHello();
}

// The reader thread stops with the connection, before anything it posts could outlive the port.
DriverPort::~DriverPort() { connection_.reset(); }

void DriverPort::OnMessage(const std::string& channel, const std::vector<uint8_t>& bytes,
                           int64_t reply_id) {
  EncodableList frame = {EncodableValue("message"), EncodableValue(channel), EncodableValue(bytes)};
  if (reply_id) frame.emplace_back(reply_id);
  connection_->Send(frame);
}

void DriverPort::SendHello() {
  const EngineProperties& properties = engine_.properties();
  EncodableList arguments;
  for (const std::string& argument : properties.arguments) arguments.emplace_back(argument);
  EncodableMap hello = {
      {EncodableValue("pid"), EncodableValue(static_cast<int64_t>(GetCurrentProcessId()))},
      {EncodableValue("arguments"), EncodableValue(arguments)},
      {EncodableValue("assetsPath"), EncodableValue(WideToUtf8(properties.assets_path))},
      {EncodableValue("icuDataPath"), EncodableValue(WideToUtf8(properties.icu_data_path))},
      {EncodableValue("aotLibraryPath"), EncodableValue(WideToUtf8(properties.aot_library_path))},
      {EncodableValue("uiOnPlatformThread"), EncodableValue(properties.ui_on_platform_thread)},
  };
  connection_->Send({EncodableValue("hello"), EncodableValue(hello)});
}

void DriverPort::HandleFrame(const EncodableList& frame) {
  const std::string& kind = std::get<std::string>(frame[0]);
  if (kind == "send") {
    HandleSend(frame);
  } else if (kind == "reply") {
    HandleReply(frame);
  } else if (kind == "command") {
    HandleCommand(frame);
  }
}

// ["send", id, channel, bytes]: the Dart side sends to the host; the host's answer goes back
// as ["reply", id, bytes].
void DriverPort::HandleSend(const EncodableList& frame) {
  if (frame.size() < 4 || !std::holds_alternative<std::string>(frame[2])) return;
  const auto* bytes = std::get_if<std::vector<uint8_t>>(&frame[3]);
  EncodableValue id = frame[1];
  std::weak_ptr<bool> alive = alive_;
  engine_.DeliverToHost(std::get<std::string>(frame[2]), bytes ? *bytes : std::vector<uint8_t>(),
                        [this, alive, id](const std::vector<uint8_t>& reply) {
                          if (alive.lock()) {
                            connection_->Send({EncodableValue("reply"), id, EncodableValue(reply)});
                          }
                        });
}

// ["reply", id, bytes]: the Dart side answers a "message" frame that carried a reply id.
void DriverPort::HandleReply(const EncodableList& frame) {
  if (frame.size() < 3) return;
  const auto* id = std::get_if<int64_t>(&frame[1]);
  const auto* bytes = std::get_if<std::vector<uint8_t>>(&frame[2]);
  if (id) engine_.ReplyFromDart(*id, bytes ? *bytes : std::vector<uint8_t>());
}

void DriverPort::HandleCommand(const EncodableList& frame) {
  if (frame.size() < 3 || !std::holds_alternative<std::string>(frame[2])) return;
  const EncodableValue& id = frame[1];
  const auto* arguments = frame.size() > 3 ? std::get_if<EncodableMap>(&frame[3]) : nullptr;
  std::string error;
  std::weak_ptr<bool> alive = alive_;
  std::optional<EncodableValue> result =
      RunCommand(std::get<std::string>(frame[2]), arguments ? *arguments : EncodableMap(), &error);
  // A command can take the engine, and the port with it, down.
  if (!alive.lock()) return;
  if (result) {
    connection_->Send({EncodableValue("result"), id, *result});
  } else {
    connection_->Send({EncodableValue("failed"), id, EncodableValue(error)});
  }
}

std::optional<EncodableValue> DriverPort::RunCommand(const std::string& name,
                                                     const EncodableMap& arguments,
                                                     std::string* error) {
  if (name == "views") {
    EncodableList views;
    for (FlutterDesktopView* view : engine_.Views()) views.emplace_back(DescribeView(*view));
    return EncodableValue(views);
  }
  if (name == "createWindow") return CreateViewWindow(arguments, error);
  if (name == "destroyWindow") {
    int64_t id = IntArgument(arguments, "viewId", -1);
    if (!engine_.DestroyView(id)) {
      *error = "no window of the engine holds view " + std::to_string(id);
      return std::nullopt;
    }
    return EncodableValue(true);
  }
  if (name == "listen" || name == "unlisten") return SetListening(name, arguments, error);
  if (name == "windows") return EncodableValue(DescribeWindows());
  if (name == "stats") return EncodableValue(Stats());
  if (name == "powerSetting") return SendPowerSetting(arguments, error);
  if (name == "powerBroadcast") return SendPowerBroadcast(arguments, error);
  if (name == "displayChange") return SendDisplayChange(error);
  if (name == "slowResize") {
    int64_t ms = IntArgument(arguments, "ms", -1);
    if (ms < 0) {
      *error = "slowResize takes {\"ms\": n}, n >= 0";
      return std::nullopt;
    }
    engine_.SlowNextResize(std::chrono::milliseconds(ms));
    return EncodableValue(true);
  }
  if (name == "releaseMouse") return ReleaseLeftButton();
  if (name == "sentMessages") return EncodableValue(SentMessages());
  if (name == "showMainWindow") return EncodableValue(engine_.ShowMainWindowThroughKit());
  if (name == "kit") return RunKitCall(arguments, error);
  *error = "unknown command \"" + name + "\"";
  return std::nullopt;
}

std::optional<EncodableValue> DriverPort::CreateViewWindow(const EncodableMap& arguments,
                                                           std::string* error) {
  const std::string* title = StringArgument(arguments, "title");
  int64_t id = engine_.CreateWindowView(static_cast<int>(IntArgument(arguments, "width", 800)),
                                        static_cast<int>(IntArgument(arguments, "height", 600)),
                                        title ? *title : "");
  if (id < 0 || !engine_.FindView(id)) {
    *error = "the window could not be created";
    return std::nullopt;
  }
  return EncodableValue(DescribeView(*engine_.FindView(id)));
}

std::optional<EncodableValue> DriverPort::SetListening(const std::string& name,
                                                       const EncodableMap& arguments,
                                                       std::string* error) {
  const std::string* channel = StringArgument(arguments, "channel");
  if (!channel) {
    *error = name + " takes {\"channel\": name}";
    return std::nullopt;
  }
  if (name == "unlisten") {
    engine_.Unlisten(*channel);
    return EncodableValue();
  }
  // The buffered messages go out before this result.
  return EncodableValue(static_cast<int64_t>(engine_.Listen(*channel)));
}

EncodableMap DriverPort::DescribeView(const FlutterDesktopView& view) const {
  HWND hwnd = view.hwnd();
  return EncodableMap{
      {EncodableValue("viewId"), EncodableValue(view.id())},
      {EncodableValue("viewHwnd"), EncodableValue(HandleValue(hwnd))},
      {EncodableValue("windowHwnd"),
       EncodableValue(HandleValue(hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr))},
  };
}

EncodableMap DriverPort::Stats() const {
  EncodableList redraw_times;
  for (int64_t time : engine_.forced_redraw_times()) redraw_times.emplace_back(time);
  EncodableList registrars;
  for (const std::string& name : engine_.RegistrarRequests()) registrars.emplace_back(name);
  EncodableMap discarded;
  for (const auto& [channel, count] : engine_.buffers().discarded()) {
    discarded[EncodableValue(channel)] = EncodableValue(count);
  }
  return EncodableMap{
      {EncodableValue("forcedRedraws"), EncodableValue(engine_.forced_redraws())},
      {EncodableValue("fontReloads"), EncodableValue(engine_.font_reloads())},
      {EncodableValue("displayUpdates"), EncodableValue(engine_.display_updates())},
      {EncodableValue("registrars"), EncodableValue(registrars)},
      {EncodableValue("nestedDeliveries"), EncodableValue(engine_.nested_deliveries())},
      {EncodableValue("unansweredCalls"),
       EncodableValue(static_cast<int64_t>(engine_.unanswered_calls()))},
      {EncodableValue("forcedRedrawTimes"), EncodableValue(redraw_times)},
      {EncodableValue("discarded"), EncodableValue(discarded)},
  };
}

EncodableList DriverPort::SentMessages() const {
  EncodableList messages;
  for (const FlutterDesktopEngine::SentMessage& message : engine_.sent_messages()) {
    messages.emplace_back(
        EncodableList{EncodableValue(message.channel), EncodableValue(message.bytes)});
  }
  return messages;
}

EncodableList DriverPort::DescribeWindows() const {
  std::map<HWND, int64_t> view_windows;
  for (FlutterDesktopView* view : engine_.Views()) {
    if (view->hwnd()) view_windows[GetAncestor(view->hwnd(), GA_ROOT)] = view->id();
  }
  return DescribeProcessWindows(view_windows);
}

HWND DriverPort::MainTopLevelWindow(std::string* error) const {
  FlutterDesktopView* view = engine_.FindView(0);
  HWND main_window = view && view->hwnd() ? GetAncestor(view->hwnd(), GA_ROOT) : nullptr;
  if (!main_window) *error = "there is no main window";
  return main_window;
}

std::optional<EncodableValue> DriverPort::SendPowerSetting(const EncodableMap& arguments,
                                                           std::string* error) {
  const std::string* guid_text = StringArgument(arguments, "guid");
  const EncodableValue* data = FindArgument(arguments, "data");
  GUID guid = {};
  if (!guid_text || !ParseGuid(*guid_text, &guid) || !data ||
      !std::holds_alternative<std::vector<uint8_t>>(*data)) {
    *error = "powerSetting takes {\"guid\": \"{...}\", \"data\": bytes}";
    return std::nullopt;
  }
  HWND main_window = MainTopLevelWindow(error);
  if (!main_window) return std::nullopt;
  // The record lives in this process, as Windows builds it in the receiver's.
  const auto& bytes = std::get<std::vector<uint8_t>>(*data);
  std::vector<uint8_t> record(offsetof(POWERBROADCAST_SETTING, Data) + bytes.size());
  auto* setting = reinterpret_cast<POWERBROADCAST_SETTING*>(record.data());
  setting->PowerSetting = guid;
  setting->DataLength = static_cast<DWORD>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), record.begin() + offsetof(POWERBROADCAST_SETTING, Data));
  LRESULT result = SendMessageW(main_window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                                reinterpret_cast<LPARAM>(setting));
  return EncodableValue(static_cast<int64_t>(result));
}

// What Windows broadcasts to every top-level window; delivered to the main window only, as the
// host handles it there. Events that carry a record go through powerSetting.
std::optional<EncodableValue> DriverPort::SendPowerBroadcast(const EncodableMap& arguments,
                                                             std::string* error) {
  int64_t event = IntArgument(arguments, "event", -1);
  if (event < 0 || event == PBT_POWERSETTINGCHANGE) {
    *error = "powerBroadcast takes {\"event\": n}, n a PBT_ value other than 0x8013";
    return std::nullopt;
  }
  HWND main_window = MainTopLevelWindow(error);
  if (!main_window) return std::nullopt;
  LRESULT result = SendMessageW(main_window, WM_POWERBROADCAST, static_cast<WPARAM>(event), 0);
  return EncodableValue(static_cast<int64_t>(result));
}

// The message Windows sends every top-level window after the display mode changed, with the
// current mode.
std::optional<EncodableValue> DriverPort::SendDisplayChange(std::string* error) {
  HWND main_window = MainTopLevelWindow(error);
  if (!main_window) return std::nullopt;
  HDC screen = GetDC(nullptr);
  int bits_per_pixel = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  LRESULT result =
      SendMessageW(main_window, WM_DISPLAYCHANGE, static_cast<WPARAM>(bits_per_pixel),
                   MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
  return EncodableValue(static_cast<int64_t>(result));
}

}  // namespace flutter_standin
