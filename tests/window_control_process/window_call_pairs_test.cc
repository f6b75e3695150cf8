// Ordered pairs of window calls sent back to back, as an app sends calls it does not await: on
// the main window (under the custom-frame kit) and on a window of the Flutter side. For every
// pair both calls are answered once and right, the queries agree with the window read from
// outside, and the later call's effect is what remains.
//
// What each call does to a window in each state (the fullscreen rules beyond entering and
// leaving are ours):
//
// | call              | normal      | maximised   | minimised     | fullscreen  | fullscreen,
// minimised |
// |-------------------|-------------|-------------|---------------|-------------|-----------------------|
// | minimise          | minimised   | minimised   | minimised     | fs, min.    | fs, min. | |
// maximise          | maximised   | maximised   | maximised     | left, max.  | left, max. | |
// unmaximise        | normal      | normal      | normal        | fullscreen  | fullscreen | |
// focus             | normal      | maximised   | normal        | fullscreen  | fullscreen | |
// fullscreen on     | fullscreen  | fullscreen  | fullscreen    | fullscreen  | fullscreen | |
// fullscreen off    | normal      | maximised   | minimised     | as before   | as before | |
// centre (3 calls)  | centred     | maximised*  | minimised*    | left, then centred | | frame
// change      | normal      | maximised   | minimised     | left, normal| left, normal          |
// | close             | gone        | gone        | gone          | gone        | gone |
//
// Hide and show are the Flutter side's own Win32 calls (no window-control method): a fullscreen
// window keeps its record while hidden. "As before" is the placement the window had before it
// entered fullscreen (before it was minimised, when it was). * the restored-bounds centring
// restores and centres: normal.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "support/wait_until.h"
#include "window_control_process/orvik_windows_fixture.h"
#include "window_control_process/window_state.h"

namespace orvik_test {
namespace {

using flutter::EncodableValue;

// A fullscreen window entered from a maximised one goes back to maximised when it leaves.
enum class Shape {
  kNormal,
  kMaximised,
  kMinimised,
  kFullscreen,
  kFullscreenOverMaximised,
  kFullscreenMinimised,
  kGone
};

const char* NameOf(Shape shape) {
  switch (shape) {
    case Shape::kNormal:
      return "normal";
    case Shape::kMaximised:
      return "maximised";
    case Shape::kMinimised:
      return "minimised";
    case Shape::kFullscreen:
      return "fullscreen";
    case Shape::kFullscreenOverMaximised:
      return "fullscreen over maximised";
    case Shape::kFullscreenMinimised:
      return "fullscreen, minimised";
    case Shape::kGone:
      return "gone";
  }
  return "";
}

bool IsFullscreen(Shape shape) {
  return shape == Shape::kFullscreen || shape == Shape::kFullscreenOverMaximised ||
         shape == Shape::kFullscreenMinimised;
}

// What names the window in a call.
struct Subject {
  const char* name;
  bool current;  // the calls on the current window where there are such
  int64_t view_id;
  int64_t other_view_id;  // the parent to centre on
};

// The call, on the current window or on the subject's view.
Bytes OnSubject(const Subject& s, const char* current_method, const char* view_method,
                std::initializer_list<std::pair<std::string, EncodableValue>> extra = {}) {
  std::vector<std::pair<std::string, EncodableValue>> entries(extra);
  if (s.current && current_method) {
    if (entries.empty()) return CallBytes(current_method);
    flutter::EncodableMap map;
    for (const auto& [key, value] : entries) map[EncodableValue(key)] = value;
    return CallBytes(current_method, EncodableValue(map));
  }
  flutter::EncodableMap map = {{EncodableValue("targetViewId"), ViewId(s.view_id)}};
  for (const auto& [key, value] : entries) map[EncodableValue(key)] = value;
  return CallBytes(view_method, EncodableValue(map));
}

enum class Placed { kAnywhere, kOnWorkArea, kOnParent, kRestoredOnWorkArea };

struct Operation {
  const char* name;
  Shape acts_on;  // what the window is brought to when this call comes first
  std::function<Bytes(const Subject&)> call;
  std::function<Shape(Shape)> after;
  // The reply for a window of the given shape before the call.
  std::function<Bytes(Shape)> reply = [](Shape) { return kNullReply; };
  Placed placed = Placed::kAnywhere;
};

Shape Minimise(Shape s) {
  return IsFullscreen(s) ? Shape::kFullscreenMinimised : Shape::kMinimised;
}
Shape Unmaximise(Shape s) {
  if (s == Shape::kFullscreenMinimised) return Shape::kFullscreen;
  return IsFullscreen(s) ? s : Shape::kNormal;
}
Shape Focus(Shape s) {
  if (s == Shape::kMinimised) return Shape::kNormal;
  return s == Shape::kFullscreenMinimised ? Shape::kFullscreen : s;
}
// Every minimised window of the pairs was normal before.
Shape LeaveFullscreen(Shape s) {
  if (s == Shape::kFullscreenOverMaximised) return Shape::kMaximised;
  return IsFullscreen(s) ? Shape::kNormal : s;
}

std::vector<Operation> Operations() {
  auto full = [](bool on) {
    return [on](const Subject& s) {
      return OnSubject(s, "setCurrentWindowFullscreen", "setWindowFullscreenByViewId",
                       {{"fullscreen", EncodableValue(on)}});
    };
  };
  auto fullscreen_on = [](Shape s) {
    if (s == Shape::kMaximised || s == Shape::kFullscreenOverMaximised) {
      return Shape::kFullscreenOverMaximised;
    }
    return Shape::kFullscreen;
  };
  return {
      {"minimise", Shape::kNormal,
       [](const Subject& s) {
         return OnSubject(s, "minimizeCurrentWindow", "minimizeWindowByViewId");
       },
       Minimise},
      {"maximise", Shape::kNormal,
       [](const Subject& s) {
         return OnSubject(s, "maximizeCurrentWindow", "maximizeWindowByViewId");
       },
       [](Shape) { return Shape::kMaximised; }},
      {"unmaximise", Shape::kMaximised,
       [](const Subject& s) {
         return OnSubject(s, "unmaximizeCurrentWindow", "unmaximizeWindowByViewId");
       },
       Unmaximise},
      {"focus", Shape::kMinimised,
       [](const Subject& s) {
         return OnSubject(s, "focusCurrentWindow", "activateWindowByViewId");
       },
       Focus},
      {"fullscreen on (normal)", Shape::kNormal, full(true), fullscreen_on},
      {"fullscreen on (minimised)", Shape::kMinimised, full(true), fullscreen_on},
      {"fullscreen on (maximised)", Shape::kMaximised, full(true), fullscreen_on},
      {"fullscreen off", Shape::kFullscreen, full(false),
       [](Shape s) {
         return s == Shape::kFullscreenMinimised ? Shape::kNormal : LeaveFullscreen(s);
       }},
      {"centre on the current screen", Shape::kNormal,
       [](const Subject& s) { return OnSubject(s, nullptr, "centerWindowOnCurrentScreen"); },
       LeaveFullscreen, [](Shape) { return kNullReply; }, Placed::kOnWorkArea},
      {"centre on the parent", Shape::kNormal,
       [](const Subject& s) {
         return OnSubject(s, nullptr, "centerWindowOnParentByViewId",
                          {{"parentViewId", ViewId(s.other_view_id)}});
       },
       LeaveFullscreen, [](Shape) { return kNullReply; }, Placed::kOnParent},
      {"centre the restored bounds", Shape::kMaximised,
       [](const Subject& s) {
         return OnSubject(s, "centerCurrentWindowRestoreBounds",
                          "centerWindowRestoreBoundsByViewId");
       },
       [](Shape) { return Shape::kNormal; }, [](Shape) { return kNullReply; },
       Placed::kRestoredOnWorkArea},
      {"frame change", Shape::kNormal,
       [](const Subject& s) {
         return OnSubject(s, nullptr, "configureWindowChromeByViewId",
                          {{"showSystemTitleBar", EncodableValue(false)}});
       },
       LeaveFullscreen},
      {"is maximised", Shape::kMaximised,
       [](const Subject& s) {
         return OnSubject(s, "isCurrentWindowMaximized", "isWindowMaximizedByViewId");
       },
       [](Shape s) { return s; },
       [](Shape s) { return s == Shape::kMaximised ? kTrueReply : kFalseReply; }},
      {"is fullscreen", Shape::kFullscreen,
       [](const Subject& s) {
         return OnSubject(s, "isCurrentWindowFullscreen", "isWindowFullscreenByViewId");
       },
       [](Shape s) { return s; },
       [](Shape s) { return IsFullscreen(s) ? kTrueReply : kFalseReply; }},
  };
}

Operation CloseOperation() {
  return {"close", Shape::kNormal,
          [](const Subject& s) { return OnSubject(s, nullptr, "closeWindowByViewId"); },
          [](Shape) { return Shape::kGone; }};
}

// Whether |window| is of |shape|, read from outside; what it is, when not.
std::string Mismatch(HWND window, Shape shape) {
  if (shape == Shape::kGone) return IsWindow(window) ? "still there" : "";
  if (!IsWindow(window)) return "gone";
  bool framed = (StyleOf(window) & (WS_CAPTION | WS_THICKFRAME)) != 0;
  bool covers_monitor = WindowBox(window) == MonitorBoxOf(window);
  bool iconic = IsIconic(window) != FALSE;
  bool zoomed = IsZoomed(window) != FALSE;
  std::string seen = std::string(iconic   ? "minimised"
                                 : zoomed ? "maximised"
                                          : "restored") +
                     (framed ? ", framed" : ", frameless") +
                     (covers_monitor ? ", covering the monitor" : "");
  bool matches = false;
  switch (shape) {
    case Shape::kNormal:
      matches = !iconic && !zoomed && !covers_monitor;
      break;
    case Shape::kMaximised:
      matches = zoomed && !iconic;
      break;
    case Shape::kMinimised:
      matches = iconic && framed;
      break;
    case Shape::kFullscreen:
    case Shape::kFullscreenOverMaximised:
      matches = !iconic && !zoomed && covers_monitor && !framed;
      break;
    case Shape::kFullscreenMinimised:
      matches = iconic && !framed;
      break;
    case Shape::kGone:
      break;
  }
  return matches && IsWindowVisible(window) ? "" : seen;
}

// Within a pixel of |expected|: halves are truncated, and the frame may round.
bool NearlyCentred(const Box& box, const Box& area) {
  Box centred = CentredIn(area, box.width(), box.height());
  return std::abs(box.left - centred.left) <= 1 && std::abs(box.top - centred.top) <= 1;
}

// On a desktop of two monitors, a monitor other than the primary one; nullopt on one monitor.
std::optional<RECT> SecondMonitorWorkArea() {
  std::optional<RECT> found;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, RECT*, LPARAM data) -> BOOL {
        MONITORINFO info = {};
        info.cbSize = sizeof(info);
        if (GetMonitorInfoW(monitor, &info) && !(info.dwFlags & MONITORINFOF_PRIMARY)) {
          *reinterpret_cast<std::optional<RECT>*>(data) = info.rcWork;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

class WindowCallPairsTest : public OrvikWindowsTest {
 protected:
  // Brings the subject's window to |shape| with single calls, each awaited.
  void BringTo(const Subject& s, HWND window, Shape shape) {
    if (Ask(OnSubject(s, "isCurrentWindowFullscreen", "isWindowFullscreenByViewId")) ==
        kTrueReply) {
      Ask(OnSubject(s, "setCurrentWindowFullscreen", "setWindowFullscreenByViewId",
                    {{"fullscreen", EncodableValue(false)}}));
    }
    // A window minimised from maximised comes back maximised first.
    for (int i = 0; i < 2 && (IsIconic(window) || IsZoomed(window)); ++i) {
      Ask(OnSubject(s, "unmaximizeCurrentWindow", "unmaximizeWindowByViewId"));
    }
    // With two monitors, every pair starts on the second one.
    if (std::optional<RECT> second = SecondMonitorWorkArea()) {
      SetWindowPos(window, nullptr, second->left + 40, second->top + 40, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    switch (shape) {
      case Shape::kMaximised:
        Ask(OnSubject(s, "maximizeCurrentWindow", "maximizeWindowByViewId"));
        break;
      case Shape::kMinimised:
        Ask(OnSubject(s, "minimizeCurrentWindow", "minimizeWindowByViewId"));
        break;
      case Shape::kFullscreen:
        Ask(OnSubject(s, "setCurrentWindowFullscreen", "setWindowFullscreenByViewId",
                      {{"fullscreen", EncodableValue(true)}}));
        break;
      default:
        break;
    }
  }

  std::optional<Bytes> Ask(const Bytes& call) { return session_->Call(call).reply; }

  void RunPairs(Subject subject, HWND window, bool with_close) {
    std::vector<Operation> firsts = Operations();
    // As a second call, entering fullscreen is one call whatever the window was before.
    std::vector<Operation> seconds;
    for (const Operation& op : firsts) {
      bool entering = std::string(op.name).rfind("fullscreen on", 0) == 0;
      if (!entering || op.acts_on == Shape::kNormal) seconds.push_back(op);
    }
    if (with_close) seconds.push_back(CloseOperation());
    const int64_t nested_before = session_->orvik().Stat("nestedDeliveries");
    for (const Operation& first : firsts) {
      for (const Operation& second : seconds) {
        SCOPED_TRACE(std::string(subject.name) + ": " + first.name + ", then " + second.name);
        if (!IsWindow(window)) {
          auto replacement = NewWindow("pairs", 600, 420);
          ASSERT_TRUE(replacement.has_value());
          subject.view_id = replacement->view_id;
          window = replacement->window;
        }
        BringTo(subject, window, first.acts_on);
        ASSERT_EQ(Mismatch(window, first.acts_on), "") << "before the pair";
        Shape middle = first.after(first.acts_on);
        Shape last = second.after(middle);
        WindowControlSession::Together together =
            session_->CallTogether({first.call(subject), second.call(subject)});
        ASSERT_EQ(together.replies.size(), 2u);
        EXPECT_EQ(together.replies[0], std::optional<Bytes>(first.reply(first.acts_on)));
        EXPECT_EQ(together.replies[1], std::optional<Bytes>(second.reply(middle)));
        EXPECT_EQ(together.extra_replies, 0u);
        // A close is posted: the window goes once Orvik's loop comes round to it.
        if (last == Shape::kGone) WaitUntil([&] { return !IsWindow(window); });
        EXPECT_EQ(Mismatch(window, last), "") << "expected " << NameOf(last);
        CheckPlacement(second, window, subject);
      }
    }
    // With the Dart side on the window thread, a first call that resizes a window brings the
    // second in while it still runs; with a thread of its own, nothing nests.
    const int64_t nested = session_->orvik().Stat("nestedDeliveries") - nested_before;
    const int64_t pairs = static_cast<int64_t>(firsts.size() * seconds.size());
    std::cout << subject.name << ": " << nested << " of " << pairs << " pairs nested\n";
    if (UiOnWindowThread()) {
      // Under the kit a minimise reaches nobody but the kit, so fewer resizes nest there.
      EXPECT_GT(nested * 3, pairs) << "a good part of the pairs nest";
    } else {
      EXPECT_EQ(nested, 0);
    }
  }

  bool UiOnWindowThread() {
    const auto* value = MapValue(session_->orvik().hello, "uiOnPlatformThread");
    return value && std::get_if<bool>(value) && std::get<bool>(*value);
  }

  void CheckPlacement(const Operation& op, HWND window, const Subject& s) {
    if (!IsWindow(window) || IsIconic(window) || IsZoomed(window)) return;
    switch (op.placed) {
      case Placed::kAnywhere:
        return;
      case Placed::kOnWorkArea:
        EXPECT_TRUE(NearlyCentred(WindowBox(window), WorkAreaOf(GetForegroundWindow())))
            << WindowBox(window);
        return;
      case Placed::kOnParent: {
        HWND parent = s.current ? other_window_ : main_window();
        EXPECT_TRUE(NearlyCentred(WindowBox(window), WindowBox(parent))) << WindowBox(window);
        return;
      }
      case Placed::kRestoredOnWorkArea:
        // Wine reads a placement in screen coordinates; the restored rectangle is right only
        // where those are the workspace's.
        if (WinePlacesLikeWindows()) {
          EXPECT_TRUE(NearlyCentred(WindowBox(window), WorkAreaOf(window))) << WindowBox(window);
        }
        return;
    }
  }

  HWND other_window_ = nullptr;
};

TEST_F(WindowCallPairsTest, ASecondaryWindowIsWhatTheAnswersSay) {
  auto window = NewWindow("pairs", 600, 420);
  ASSERT_TRUE(window.has_value());
  RunPairs({"window by view", false, window->view_id, 0}, window->window, /*with_close=*/true);
}

TEST_F(WindowCallPairsTest, AHiddenFullscreenWindowShowsAgainFullscreen) {
  auto window = NewWindow("hidden", 600, 420);
  ASSERT_TRUE(window.has_value());
  const Subject subject = {"window by view", false, window->view_id, 0};
  const Bytes is_fullscreen = OnSubject(subject, nullptr, "isWindowFullscreenByViewId");
  ASSERT_EQ(Ask(OnSubject(subject, nullptr, "setWindowFullscreenByViewId",
                          {{"fullscreen", EncodableValue(true)}})),
            kNullReply);
  ShowWindow(window->window, SW_HIDE);
  EXPECT_EQ(Ask(is_fullscreen), kTrueReply);
  ShowWindow(window->window, SW_SHOWNOACTIVATE);
  EXPECT_EQ(Mismatch(window->window, Shape::kFullscreen), "");
  EXPECT_EQ(Ask(is_fullscreen), kTrueReply);
}

// The main window's close ends Orvik, which other tests show; every other pair runs on it.
TEST_F(WindowCallPairsTest, TheMainWindowUnderTheKitIsWhatTheAnswersSay) {
  auto other = NewWindow("parent", 500, 360);
  ASSERT_TRUE(other.has_value());
  other_window_ = other->window;
  RunPairs({"current window", true, 0, other->view_id}, main_window(), /*with_close=*/false);
  BringTo({"current window", true, 0, other->view_id}, main_window(), Shape::kNormal);
}

}  // namespace
}  // namespace orvik_test
