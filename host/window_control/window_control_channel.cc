#include "window_control/window_control_channel.h"

#include <flutter/method_channel.h>
#include <flutter/standard_method_codec.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "window_control/argument_readers.h"
#include "window_control/focus_window.h"
#include "window_control/fullscreen.h"
#include "window_control/parent_binding.h"
#include "window_control/top_level_window_delegate.h"
#include "window_control/view_resolution.h"
#include "window_control/window_call_turns.h"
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

// How a row comes to the window it acts on: the current window, the window of "targetViewId"
// (the error E-target when there is none), or on its own (the row replies itself).
enum class Acts { kOnCurrent, kOnTarget, kOnItsOwn };

// An operation on one window; returns what the success reply carries (null, or a boolean).
using Operation = EncodableValue (*)(const Call&, HWND);

template <void (*operation)(HWND)>
EncodableValue Do(const Call&, HWND window) {
  operation(window);
  return EncodableValue();
}

template <bool (*query)(HWND)>
EncodableValue Ask(const Call&, HWND window) {
  return EncodableValue(query(window));
}

// The row's own arguments are read only once its window is known.
EncodableValue SetFullscreen(const Call& call, HWND window) {
  SetWindowFullscreen(window, ReadBoolArgument(call.arguments, "fullscreen", false));
  return EncodableValue();
}

EncodableValue CenterOnCurrentScreen(const Call& call, HWND target) {
  CenterWindowOnCurrentScreen(target, call.current);
  return EncodableValue();
}

EncodableValue ConfigureChrome(const Call& call, HWND target) {
  ApplyWindowChrome(target, ReadChromeOptions(call.arguments));
  return EncodableValue();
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

void PrepareChrome(const Call& call) {
  pending_chrome = ReadChromeOptions(call.arguments);
  call.result->Success();
}

struct Row {
  const char* method;
  Acts acts;
  Operation operation;                 // kOnCurrent, kOnTarget
  void (*run)(const Call&) = nullptr;  // kOnItsOwn
};

// In dispatch order; the first row whose name equals the method, byte for byte, answers.
const Row kRows[] = {
    {"focusCurrentWindow", Acts::kOnCurrent, Do<FocusWindow>},
    {"closeCurrentWindow", Acts::kOnCurrent, Do<RequestWindowClose>},
    {"closeWindowByViewId", Acts::kOnTarget, Do<RequestWindowClose>},
    {"minimizeCurrentWindow", Acts::kOnCurrent, Do<MinimizeWindow>},
    {"minimizeWindowByViewId", Acts::kOnTarget, Do<MinimizeWindow>},
    {"maximizeCurrentWindow", Acts::kOnCurrent, Do<MaximizeWindow>},
    {"maximizeWindowByViewId", Acts::kOnTarget, Do<MaximizeWindow>},
    {"unmaximizeCurrentWindow", Acts::kOnCurrent, Do<UnmaximizeWindow>},
    {"unmaximizeWindowByViewId", Acts::kOnTarget, Do<UnmaximizeWindow>},
    {"centerCurrentWindowRestoreBounds", Acts::kOnCurrent, Do<CenterWindowRestoreBounds>},
    {"centerWindowRestoreBoundsByViewId", Acts::kOnTarget, Do<CenterWindowRestoreBounds>},
    {"isCurrentWindowMaximized", Acts::kOnCurrent, Ask<IsWindowMaximized>},
    {"isWindowMaximizedByViewId", Acts::kOnTarget, Ask<IsWindowMaximized>},
    {"setCurrentWindowFullscreen", Acts::kOnCurrent, SetFullscreen},
    {"setWindowFullscreenByViewId", Acts::kOnTarget, SetFullscreen},
    {"isCurrentWindowFullscreen", Acts::kOnCurrent, Ask<IsWindowFullscreen>},
    {"isWindowFullscreenByViewId", Acts::kOnTarget, Ask<IsWindowFullscreen>},
    {"startCurrentWindowDrag", Acts::kOnCurrent, Do<StartWindowDrag>},
    {"startWindowDragByViewId", Acts::kOnTarget, Do<StartWindowDrag>},
    {"centerWindowOnCurrentScreen", Acts::kOnTarget, CenterOnCurrentScreen},
    {"centerWindowOnParentByViewId", Acts::kOnItsOwn, nullptr, CenterOnParent},
    {"prepareNextWindowSpawnOnCurrentScreen", Acts::kOnItsOwn, nullptr, PrepareSpawn},
    {"prepareNextWindowSpawnOnParentByViewId", Acts::kOnItsOwn, nullptr, PrepareSpawn},
    {"prepareNextWindowChrome", Acts::kOnItsOwn, nullptr, PrepareChrome},
    {"activateWindowByViewId", Acts::kOnTarget, Do<FocusWindow>},
    {"bindChildWindowToParentByViewId", Acts::kOnItsOwn, nullptr, BindChild},
    {"configureWindowChromeByViewId", Acts::kOnTarget, ConfigureChrome},
};

void RunRow(const Row& row, const Call& call) {
  switch (row.acts) {
    case Acts::kOnCurrent:
      call.result->Success(row.operation(call, call.current));
      return;
    case Acts::kOnTarget: {
      HWND target = ResolveTargetWindow(call.arguments);
      if (!target) {
        call.result->Error(kUnavailable, kNoTarget);
        return;
      }
      call.result->Success(row.operation(call, target));
      return;
    }
    case Acts::kOnItsOwn:
      row.run(call);
      return;
  }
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
  for (const Row& row : kRows) {
    if (call.method_name() == row.method) {
      RunRow(row, {current, call.arguments(), result.get()});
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
    // Kept for a turn that may come after this handler has returned.
    auto kept_call = std::make_shared<flutter::MethodCall<EncodableValue>>(
        call.method_name(),
        call.arguments() ? std::make_unique<EncodableValue>(*call.arguments()) : nullptr);
    auto kept_result = std::make_shared<std::unique_ptr<Result>>(std::move(result));
    RunWindowCallInTurn([host, kept_call, kept_result] {
      HandleWindowControlCall(host, *kept_call, std::move(*kept_result));
    });
  });
}
