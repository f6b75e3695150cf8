// Minimise, maximise, unmaximise, the maximised query, centring the restored bounds and
// fullscreen, each on the current (main) window and on a window named by its view.
#include <gtest/gtest.h>

#include <functional>

#include "support/wait_until.h"
#include "window_control_process/orvik_windows_fixture.h"

namespace orvik_test {
namespace {

using flutter::EncodableValue;

constexpr LONG_PTR kFrameStyles = WS_CAPTION | WS_THICKFRAME;
constexpr LONG_PTR kEdgeExStyles =
    WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;

// The methods that act on one window, as the current window or by its view.
struct Methods {
  const char* minimize;
  const char* maximize;
  const char* unmaximize;
  const char* is_maximized;
  const char* center_restore_bounds;
  const char* set_fullscreen;
  const char* is_fullscreen;
};

const Methods kCurrent = {"minimizeCurrentWindow",
                          "maximizeCurrentWindow",
                          "unmaximizeCurrentWindow",
                          "isCurrentWindowMaximized",
                          "centerCurrentWindowRestoreBounds",
                          "setCurrentWindowFullscreen",
                          "isCurrentWindowFullscreen"};
const Methods kByViewId = {"minimizeWindowByViewId",
                           "maximizeWindowByViewId",
                           "unmaximizeWindowByViewId",
                           "isWindowMaximizedByViewId",
                           "centerWindowRestoreBoundsByViewId",
                           "setWindowFullscreenByViewId",
                           "isWindowFullscreenByViewId"};

struct Subject {
  const char* name;
  const Methods* methods;
  HWND window;
  EncodableValue arguments;  // what names the window: nothing, or its view
  int64_t other_view;        // the view of the other subject
};

// |arguments| (a map, or nothing) with one more entry.
EncodableValue With(const EncodableValue& arguments, const char* key, EncodableValue value) {
  const auto* map = std::get_if<flutter::EncodableMap>(&arguments);
  flutter::EncodableMap entries = map ? *map : flutter::EncodableMap();
  entries[EncodableValue(key)] = std::move(value);
  return EncodableValue(entries);
}

class WindowShowStateTest : public OrvikWindowsTest {
 protected:
  // The main window as the current window, and a custom-chrome window by its view: both are
  // maximised onto the work area exactly.
  std::vector<Subject> Subjects() {
    auto window = NewWindow("show state", 600, 420);
    if (!window) return {};
    EXPECT_EQ(Reply("configureWindowChromeByViewId",
                    With(Target(window->view_id), "showSystemTitleBar", EncodableValue(false))),
              kNullReply);
    return {{"current window", &kCurrent, main_window(), EncodableValue(), window->view_id},
            {"window by view", &kByViewId, window->window, Target(window->view_id), 0}};
  }

  std::optional<Bytes> Ask(const Subject& subject, const char* method) {
    return Reply(method, subject.arguments);
  }
};

TEST_F(WindowShowStateTest, MaximiseUnmaximiseAndMinimiseChangeTheRealWindow) {
  const std::vector<Subject> subjects = Subjects();
  ASSERT_EQ(subjects.size(), 2u);
  for (const Subject& s : subjects) {
    SCOPED_TRACE(s.name);
    const Box normal = WindowBox(s.window);
    ASSERT_EQ(Ask(s, s.methods->is_maximized), kFalseReply);

    EXPECT_EQ(Ask(s, s.methods->maximize), kNullReply);
    EXPECT_TRUE(IsZoomed(s.window));
    EXPECT_EQ(WindowBox(s.window), WorkAreaOf(s.window));
    EXPECT_EQ(Ask(s, s.methods->is_maximized), kTrueReply);

    EXPECT_EQ(Ask(s, s.methods->unmaximize), kNullReply);
    EXPECT_FALSE(IsZoomed(s.window));
    EXPECT_EQ(WindowBox(s.window), normal);
    EXPECT_EQ(Ask(s, s.methods->is_maximized), kFalseReply);

    EXPECT_EQ(Ask(s, s.methods->minimize), kNullReply);
    EXPECT_TRUE(IsIconic(s.window));
    EXPECT_TRUE(IsWindowVisible(s.window));
    EXPECT_EQ(Ask(s, s.methods->is_maximized), kFalseReply);
    // Unmaximising a minimised window restores it.
    EXPECT_EQ(Ask(s, s.methods->unmaximize), kNullReply);
    EXPECT_FALSE(IsIconic(s.window));
    EXPECT_EQ(WindowBox(s.window), normal);
  }
}

TEST_F(WindowShowStateTest, CentringTheRestoreBoundsRestoresAndCentresOnTheWorkArea) {
  const std::vector<Subject> subjects = Subjects();
  ASSERT_EQ(subjects.size(), 2u);
  for (const Subject& s : subjects) {
    SCOPED_TRACE(s.name);
    const Box home = WindowBox(s.window);
    const Box work = WorkAreaOf(s.window);
    const Box centred = CentredIn(work, home.width(), home.height());
    // The placement holds workspace coordinates, which start at the work area.
    const Box written = InWorkspace(centred);
    const bool wine_places_it = WinePlacesLikeWindows();

    SetWindowPos(s.window, nullptr, work.left + 10, work.top + 20, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_NE(WindowBox(s.window), centred);
    EXPECT_EQ(Ask(s, s.methods->center_restore_bounds), kNullReply);
    EXPECT_EQ(NormalBox(s.window), written);
    if (wine_places_it) {
      EXPECT_EQ(WindowBox(s.window), centred);
    }

    // From maximised: the restored rectangle is centred and the window restored onto it.
    SetWindowPos(s.window, nullptr, work.left + 30, work.top + 5, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(Ask(s, s.methods->maximize), kNullReply);
    ASSERT_TRUE(IsZoomed(s.window));
    EXPECT_EQ(Ask(s, s.methods->center_restore_bounds), kNullReply);
    EXPECT_FALSE(IsZoomed(s.window));
    EXPECT_EQ(NormalBox(s.window), written);
    if (wine_places_it) {
      EXPECT_EQ(WindowBox(s.window), centred);
    }

    SetWindowPos(s.window, nullptr, home.left, home.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

TEST_F(WindowShowStateTest, FullscreenCoversTheMonitorWithoutFrameAndLeavingRestoresAll) {
  const std::vector<Subject> subjects = Subjects();
  ASSERT_EQ(subjects.size(), 2u);
  for (const Subject& s : subjects) {
    SCOPED_TRACE(s.name);
    const WindowFacts before = FactsOf(s.window);
    const EncodableValue enter = With(s.arguments, "fullscreen", EncodableValue(true));
    const EncodableValue leave = With(s.arguments, "fullscreen", EncodableValue(false));
    ASSERT_EQ(Ask(s, s.methods->is_fullscreen), kFalseReply);

    EXPECT_EQ(Reply(s.methods->set_fullscreen, enter), kNullReply);
    EXPECT_EQ(WindowBox(s.window), MonitorBoxOf(s.window));
    EXPECT_EQ(StyleOf(s.window) & kFrameStyles, 0);
    EXPECT_EQ(ExStyleOf(s.window) & kEdgeExStyles, 0);
    EXPECT_EQ(Ask(s, s.methods->is_fullscreen), kTrueReply);

    // A second request to enter keeps the state saved by the first.
    EXPECT_EQ(Reply(s.methods->set_fullscreen, enter), kNullReply);
    EXPECT_EQ(WindowBox(s.window), MonitorBoxOf(s.window));

    // The other window in front, so that leaving has to bring this one back.
    ASSERT_EQ(Reply("activateWindowByViewId", Target(s.other_view)), kNullReply);
    ASSERT_NE(GetForegroundWindow(), s.window);
    EXPECT_EQ(Reply(s.methods->set_fullscreen, leave), kNullReply);
    EXPECT_EQ(FactsOf(s.window), before);
    EXPECT_EQ(GetForegroundWindow(), s.window);
    EXPECT_EQ(Ask(s, s.methods->is_fullscreen), kFalseReply);
  }
}

TEST_F(WindowShowStateTest, LeavingFullscreenThatWasNeverEnteredChangesNothing) {
  const std::vector<Subject> subjects = Subjects();
  ASSERT_EQ(subjects.size(), 2u);
  for (const Subject& s : subjects) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Reply("activateWindowByViewId", Target(s.other_view)), kNullReply);
    const HWND foreground = GetForegroundWindow();
    const WindowFacts before = FactsOf(s.window);
    EXPECT_EQ(Reply(s.methods->set_fullscreen, s.arguments), kNullReply);
    EXPECT_EQ(
        Reply(s.methods->set_fullscreen, With(s.arguments, "fullscreen", EncodableValue(false))),
        kNullReply);
    EXPECT_EQ(FactsOf(s.window), before);
    EXPECT_EQ(GetForegroundWindow(), foreground);
    EXPECT_EQ(Ask(s, s.methods->is_fullscreen), kFalseReply);
  }
}

}  // namespace
}  // namespace orvik_test
