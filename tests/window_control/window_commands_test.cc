/*
 * Creates real test windows, runs one window operation on each and checks three things: the
 * messages the window procedure logged, the show state that resulted, and the window's entry in
 * `held_windows`. That global map is shared with the code under test, so a case puts in an entry
 * first and then looks at whether the operation erased it. Logs are cleared after the setup, which
 * keeps the messages of creating and showing a window out of the comparison. Caption attribute
 * calls go to a recorder in place of DWM.
 */
#include "window_control/window_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "test_window.h"
#include "window_control/focus_window.h"
#include "window_control/fullscreen.h"
#include "window_control/held_windows.h"
#include "window_control/window_centering.h"
#include "window_control/window_drag.h"
#include "window_control_fixture.h"

namespace window_control_test {
namespace {

using WindowCommandsTest = WindowControlTest;

// Each command runs on a visible and on a hidden window. Both must reach the same end state and
// lose their hold, but only the visible one may get there through `WM_SYSCOMMAND`.
TEST_F(WindowCommandsTest, VisibleWindowsGetTheSystemCommandAndHiddenOnesAreShown) {
  enum State { kNormal, kMinimised, kMaximised };
  struct Case {
    const char* name;
    void (*command)(HWND);
    State start;
    WPARAM system_command;
    State end;
  };
  const Case cases[] = {
      {"minimise", MinimizeWindow, kNormal, SC_MINIMIZE, kMinimised},
      {"maximise", MaximizeWindow, kNormal, SC_MAXIMIZE, kMaximised},
      {"unmaximise", UnmaximizeWindow, kMaximised, SC_RESTORE, kNormal},
      {"unmaximise a minimised window", UnmaximizeWindow, kMinimised, SC_RESTORE, kNormal},
  };
  for (const Case& c : cases) {
    for (bool visible : {true, false}) {
      std::string name = std::string(c.name) + (visible ? ", visible" : ", hidden");
      TestWindow window{WindowSpec()};
      HWND hwnd = window.hwnd();
      if (c.start == kMaximised) ShowWindow(hwnd, SW_SHOWMAXIMIZED);
      if (c.start == kMinimised) ShowWindow(hwnd, SW_SHOWMINIMIZED);
      // `SW_SHOWNA` and `SW_HIDE` change only the visibility, so the minimised or maximised state
      // set just above survives.
      ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
      ASSERT_EQ(IsWindowVisible(hwnd) != FALSE, visible) << name;
      held_windows[hwnd] = true;
      window.log().Clear();

      c.command(hwnd);
      // For a hidden window the list stays empty, so a single system command logged there fails
      // the comparison.
      std::vector<WPARAM> expected_commands;
      if (visible) expected_commands.push_back(c.system_command);
      EXPECT_EQ(window.log().WParamsOf(WM_SYSCOMMAND), expected_commands) << name;
      EXPECT_TRUE(IsWindowVisible(hwnd)) << name;
      EXPECT_EQ(IsIconic(hwnd) != FALSE, c.end == kMinimised) << name;
      EXPECT_EQ(IsZoomed(hwnd) != FALSE, c.end == kMaximised) << name;
      EXPECT_EQ(IsWindowMaximized(hwnd), c.end == kMaximised) << name;
      EXPECT_EQ(held_windows.count(hwnd), 0u) << name;
    }
  }
}

TEST_F(WindowCommandsTest, TheCloseRequestIsPostedNotSent) {
  TestWindow window{WindowSpec()};
  RequestWindowClose(window.hwnd());
  EXPECT_EQ(window.log().Count(WM_CLOSE), 0);
  // The log holds only what the window procedure has received. A posted message is still in the
  // queue, where this filtered peek finds it.
  MSG message = {};
  ASSERT_TRUE(PeekMessageW(&message, window.hwnd(), WM_CLOSE, WM_CLOSE, PM_REMOVE));
  EXPECT_EQ(message.wParam, 0u);
  EXPECT_EQ(message.lParam, 0);
  DispatchMessageW(&message);
  // The test window closes the default way.
  EXPECT_FALSE(IsWindow(window.hwnd()));
}

// Two windows are held in each case and the operation gets both, so a release that hits the wrong
// window, such as the parent, shows up as well.
TEST_F(WindowCommandsTest, OnlyTheShowingAndPlacingOperationsEndTheHold) {
  struct Case {
    const char* name;
    std::function<void(HWND target, HWND other)> operation;
    bool releases;
  };
  const Case cases[] = {
      {"focus", [](HWND w, HWND) { FocusWindow(w); }, true},
      {"minimise", [](HWND w, HWND) { MinimizeWindow(w); }, true},
      {"maximise", [](HWND w, HWND) { MaximizeWindow(w); }, true},
      {"unmaximise", [](HWND w, HWND) { UnmaximizeWindow(w); }, true},
      {"centre on the current screen", [](HWND w, HWND o) { CenterWindowOnCurrentScreen(w, o); },
       true},
      {"centre on a parent", [](HWND w, HWND o) { CenterWindowOnParent(w, o); }, true},
      {"centre on a parent that is gone",
       [](HWND w, HWND) {
         // Destroying a window just created gives a handle that was valid once and now names
         // nothing.
         HWND gone = CreateBystander();
         DestroyWindow(gone);
         CenterWindowOnParent(w, gone);
       },
       false},
      {"centre the restore bounds", [](HWND w, HWND) { CenterWindowRestoreBounds(w); }, false},
      {"centre in a rectangle",
       [](HWND w, HWND) {
         CenterWindowInRect(w, {0, 0, 800, 600});
       },
       false},
      {"enter fullscreen", [](HWND w, HWND) { SetWindowFullscreen(w, true); }, false},
      {"leave fullscreen",
       [](HWND w, HWND) {
         SetWindowFullscreen(w, true);
         // Holds the window again after entering, so the case measures leaving alone.
         held_windows[w] = true;
         SetWindowFullscreen(w, false);
       },
       true},
      {"close request", [](HWND w, HWND) { RequestWindowClose(w); }, false},
      {"drag", [](HWND w, HWND) { StartWindowDrag(w); }, false},
      {"query",
       [](HWND w, HWND) {
         IsWindowMaximized(w);
         IsWindowFullscreen(w);
       },
       false},
  };
  for (const Case& c : cases) {
    WindowSpec setup;
    // The drag's press would enter the system's move loop.
    setup.behaviour.swallowed = {WM_NCLBUTTONDOWN};
    TestWindow target(setup);
    TestWindow other{WindowSpec()};
    held_windows[target.hwnd()] = true;
    held_windows[other.hwnd()] = true;
    c.operation(target.hwnd(), other.hwnd());
    EXPECT_EQ(held_windows.count(target.hwnd()), c.releases ? 0u : 1u) << c.name;
    EXPECT_EQ(held_windows.count(other.hwnd()), 1u) << c.name << ": only the target";
    // Takes out the `WM_CLOSE` that the close request leaves in the queue. For an operation that
    // posts none, the peek finds nothing.
    MSG message;
    PeekMessageW(&message, target.hwnd(), WM_CLOSE, WM_CLOSE, PM_REMOVE);
    // Both windows are destroyed at the end of the iteration, and their handles must not stay
    // behind as keys.
    held_windows.clear();
  }
}

TEST_F(WindowCommandsTest, TheDragSendsACaptionPressAtTheCursor) {
  DwmRecorder dwm;
  WindowSpec setup;
  setup.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  // The caption press itself goes to the default procedure, and what it starts is recorded
  // and not carried out: Wine's move loop would wait for a real button-up.
  setup.behaviour.swallowed = {WM_SYSCOMMAND};
  // A non-null start value: if the press never arrived, the later comparison with `nullptr` would
  // fail instead of passing by accident.
  HWND capture_at_press = reinterpret_cast<HWND>(1);
  size_t dwm_calls_at_press = 0;
  // Samples the capture and the number of DWM calls while the press is being handled, since their
  // order relative to the press can't be read from the end state.
  setup.behaviour.on_message = [&](UINT message, WPARAM, LPARAM) {
    if (message != WM_NCLBUTTONDOWN) return;
    capture_at_press = GetCapture();
    dwm_calls_at_press = dwm.calls.size();
  };
  TestWindow window(setup);
  ASSERT_TRUE(SetCursorPos(700, 400));
  // The position is read back because the system may confine the cursor to the screen.
  POINT cursor = {};
  GetCursorPos(&cursor);
  // The window holds the mouse capture beforehand, so finding none at the press proves that the
  // drag released it.
  SetCapture(window.hwnd());
  window.log().Clear();

  StartWindowDrag(window.hwnd());

  ASSERT_EQ(window.log().Count(WM_NCLBUTTONDOWN), 1);
  for (const Message& m : window.log().messages) {
    if (m.message != WM_NCLBUTTONDOWN) continue;
    EXPECT_EQ(m.wparam, static_cast<WPARAM>(HTCAPTION));
    EXPECT_EQ(m.lparam, PackScreenPoint(cursor));
  }
  EXPECT_EQ(capture_at_press, nullptr);
  EXPECT_EQ(dwm.CallsFor(window.hwnd()), DarkCaptionCalls()) << "the caption before the press";
  // All five caption calls were already made when the press arrived, so none came after it.
  EXPECT_EQ(dwm_calls_at_press, DarkCaptionCalls().size());
  // The default handling of the press starts the system's move from the caption.
  EXPECT_EQ(window.log().WParamsOf(WM_SYSCOMMAND), std::vector<WPARAM>{SC_MOVE | HTCAPTION});
}

}  // namespace
}  // namespace window_control_test
