#include "window_control/window_control_channel.h"

#include <flutter/method_channel.h>
#include <flutter/standard_method_codec.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "window_control/argument_readers.h"
#include "window_control/focus_window.h"
#include "window_control/fullscreen.h"
#include "window_control/parent_binding.h"
#include "window_control/top_level_window_delegate.h"
#include "window_control/view_resolution.h"
#include "window_control/window_centering.h"
#include "window_control/window_chrome.h"
#include "window_control/window_commands.h"
#include "window_control/window_control_state.h"
#include "window_control/window_drag.h"

namespace {

using flutter::EncodableValue;
using Result = flutter::MethodResult<EncodableValue>;

constexpr char kUnavailable[] = "UNAVAILABLE";
constexpr char kNoWindow[] = "Window handle is unavailable.";
constexpr char kNoTarget[] = "Target window is unavailable.";
constexpr char kNoTargetOrParent[] = "Target or parent window is unavailable.";
constexpr char kNoChildOrParent[] = "Child or parent window is unavailable.";

struct Call {
  HWND current;
  const EncodableValue* arguments;
  Result* result;
};

// What an operation on one window replies with: null, or a boolean for the queries.
using Operation = std::function<EncodableValue(HWND)>;

Operation Do(void (*operation)(HWND)) {
  return [operation](HWND window) {
    operation(window);
    return EncodableValue();
  };
}

Operation Ask(bool (*query)(HWND)) {
  return [query](HWND window) { return EncodableValue(query(window)); };
}

Operation Fullscreen(const Call& call) {
  bool on = ReadBoolArgument(call.arguments, "fullscreen", false);
  return [on](HWND window) {
    SetWindowFullscreen(window, on);
    return EncodableValue();
  };
}

void OnCurrent(const Call& call, const Operation& operation) {
  call.result->Success(operation(call.current));
}

void OnTarget(const Call& call, const std::function<Operation()>& operation) {
  HWND target = ResolveTargetWindow(call.arguments);
  if (!target) {
    call.result->Error(kUnavailable, kNoTarget);
    return;
  }
  // The operation's own arguments are read only once the target is known.
  call.result->Success(operation()(target));
}

HWND ResolveNamedWindow(const Call& call, const char* key) {
  std::optional<int64_t> id = ReadViewId(call.arguments, key);
  return id ? ResolveViewWindow(*id) : nullptr;
}

void CenterOnParent(const Call& call) {
  HWND target = ResolveTargetWindow(call.arguments);
  HWND parent = target ? ResolveNamedWindow(call, "parentViewId") : nullptr;
  if (!target || !parent) {
    call.result->Error(kUnavailable, kNoTargetOrParent);
    return;
  }
  CenterWindowOnParent(target, parent);
  call.result->Success();
}

void BindChild(const Call& call) {
  std::optional<int64_t> child_id = ReadViewId(call.arguments, "childViewId");
  std::optional<int64_t> parent_id = ReadViewId(call.arguments, "parentViewId");
  HWND child = child_id ? ResolveViewWindow(*child_id) : nullptr;
  HWND parent = parent_id ? ResolveViewWindow(*parent_id) : nullptr;
  // An owner loop is refused too: Windows does not check for one, and walking it never ends.
  if (!child || !parent || !BindChildWindowToParent(child, parent)) {
    call.result->Error(kUnavailable, kNoChildOrParent);
    return;
  }
  call.result->Success();
}

void PrepareSpawn(const Call& call) {
  spawn_pending = true;
  call.result->Success();
}

struct Row {
  const char* method;
  std::function<void(const Call&)> run;
};

// In dispatch order; the first row whose name equals the method, byte for byte, answers.
const std::vector<Row>& Rows() {
  static const std::vector<Row>* rows = new std::vector<Row>{
      {"focusCurrentWindow", [](const Call& c) { OnCurrent(c, Do(FocusWindow)); }},
      {"closeCurrentWindow", [](const Call& c) { OnCurrent(c, Do(RequestWindowClose)); }},
      {"closeWindowByViewId",
       [](const Call& c) { OnTarget(c, [] { return Do(RequestWindowClose); }); }},
      {"minimizeCurrentWindow", [](const Call& c) { OnCurrent(c, Do(MinimizeWindow)); }},
      {"minimizeWindowByViewId",
       [](const Call& c) { OnTarget(c, [] { return Do(MinimizeWindow); }); }},
      {"maximizeCurrentWindow", [](const Call& c) { OnCurrent(c, Do(MaximizeWindow)); }},
      {"maximizeWindowByViewId",
       [](const Call& c) { OnTarget(c, [] { return Do(MaximizeWindow); }); }},
      {"unmaximizeCurrentWindow", [](const Call& c) { OnCurrent(c, Do(UnmaximizeWindow)); }},
      {"unmaximizeWindowByViewId",
       [](const Call& c) { OnTarget(c, [] { return Do(UnmaximizeWindow); }); }},
      {"centerCurrentWindowRestoreBounds",
       [](const Call& c) { OnCurrent(c, Do(CenterWindowRestoreBounds)); }},
      {"centerWindowRestoreBoundsByViewId",
       [](const Call& c) { OnTarget(c, [] { return Do(CenterWindowRestoreBounds); }); }},
      {"isCurrentWindowMaximized", [](const Call& c) { OnCurrent(c, Ask(IsWindowMaximized)); }},
      {"isWindowMaximizedByViewId",
       [](const Call& c) { OnTarget(c, [] { return Ask(IsWindowMaximized); }); }},
      {"setCurrentWindowFullscreen", [](const Call& c) { OnCurrent(c, Fullscreen(c)); }},
      {"setWindowFullscreenByViewId",
       [](const Call& c) { OnTarget(c, [&c] { return Fullscreen(c); }); }},
      {"isCurrentWindowFullscreen", [](const Call& c) { OnCurrent(c, Ask(IsWindowFullscreen)); }},
      {"isWindowFullscreenByViewId",
       [](const Call& c) { OnTarget(c, [] { return Ask(IsWindowFullscreen); }); }},
      {"startCurrentWindowDrag", [](const Call& c) { OnCurrent(c, Do(StartWindowDrag)); }},
      {"startWindowDragByViewId",
       [](const Call& c) { OnTarget(c, [] { return Do(StartWindowDrag); }); }},
      {"centerWindowOnCurrentScreen",
       [](const Call& c) {
         OnTarget(c, [&c] {
           HWND current = c.current;
           return Operation([current](HWND target) {
             CenterWindowOnCurrentScreen(target, current);
             return EncodableValue();
           });
         });
       }},
      {"centerWindowOnParentByViewId", CenterOnParent},
      {"prepareNextWindowSpawnOnCurrentScreen", PrepareSpawn},
      {"prepareNextWindowSpawnOnParentByViewId", PrepareSpawn},
      {"prepareNextWindowChrome",
       [](const Call& c) {
         pending_chrome = ReadChromeOptions(c.arguments);
         c.result->Success();
       }},
      {"activateWindowByViewId",
       [](const Call& c) { OnTarget(c, [] { return Do(FocusWindow); }); }},
      {"bindChildWindowToParentByViewId", BindChild},
      {"configureWindowChromeByViewId",
       [](const Call& c) {
         OnTarget(c, [&c] {
           WindowChromeOptions options = ReadChromeOptions(c.arguments);
           return Operation([options](HWND target) {
             ApplyWindowChrome(target, options);
             return EncodableValue();
           });
         });
       }},
  };
  return *rows;
}

}  // namespace

void HandleWindowControlCall(const Win32Window* host,
                             const flutter::MethodCall<EncodableValue>& call,
                             std::unique_ptr<Result> result) {
  // Read afresh: the handle is cleared when the main window is destroyed.
  HWND current = host->Handle();
  if (!current) {
    result->Error(kUnavailable, kNoWindow);
    return;
  }
  for (const Row& row : Rows()) {
    if (call.method_name() == row.method) {
      row.run({current, call.arguments(), result.get()});
      return;
    }
  }
  result->NotImplemented();
}

void RegisterWindowControlChannel(flutter::FlutterEngine* engine, const Win32Window* host) {
  main_window = host->Handle();
  window_control_registrar = engine->GetRegistrarForPlugin("WindowControlChannel");
  // The engine frees its registrar when it goes away; views are not looked up through it after.
  FlutterDesktopPluginRegistrarSetDestructionHandler(
      window_control_registrar, [](FlutterDesktopPluginRegistrarRef registrar) {
        if (window_control_registrar == registrar) window_control_registrar = nullptr;
      });
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(window_control_registrar,
                                                                  TopLevelWindowDelegate, nullptr);
  // The handler stays on the messenger after the channel object is gone.
  flutter::MethodChannel<EncodableValue> channel(engine->messenger(), "lark_pane/window_control",
                                                 &flutter::StandardMethodCodec::GetInstance());
  channel.SetMethodCallHandler([host](const auto& call, auto result) {
    HandleWindowControlCall(host, call, std::move(result));
  });
}
