/*
 * Checks how HandleFrameMessage answers the messages that shape a window's frame, for main and
 * secondary windows with the system's frame or custom chrome. Some tests call it directly through
 * Offer or with a MINMAXINFO of their own, to see exactly what it returns and fills in; others
 * send messages to a real window or maximise one, to see the effect. What it does depends on
 * shared state: main_window, custom_chrome_windows and the app_bar_messenger pointer. A test that
 * sets main_window puts it back to null itself, and AutoHideBarShell restores the messenger.
 */
#include "window_control/frame_messages.h"

#include <flutter_windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "test_window.h"
#include "window_control/auto_hide_taskbar.h"
#include "window_control/content_subclass.h"
#include "window_control/window_chrome.h"
#include "window_control/window_control_state.h"
#include "window_control_fixture.h"

namespace window_control_test {
namespace {

// Put into the result before each call, and different from every answer the tests expect of a
// handled message (0, TRUE, HTLEFT), so a passed message that still writes a result shows up.
constexpr LRESULT kUntouched = 0x5EED;

// With |fixed_size| the window has no resize borders, and hit tests on its edges give HTCLIENT.
WindowChromeOptions CustomChrome(bool fixed_size = false) {
  WindowChromeOptions options;
  options.show_system_title_bar = false;
  options.fixed_size = fixed_size;
  return options;
}

// |dark_caption| is independent of |handled|: a message can be passed on and still cause a DWM
// call for the window.
struct Outcome {
  bool handled;
  LRESULT result;
  bool dark_caption;
};

// Hands one message to HandleFrameMessage as the delegate would, with a well-formed lparam.
Outcome Offer(HWND window, UINT message, WPARAM wparam) {
  // A new recorder for each message, so that |dark_caption| speaks of this message alone and not
  // of the window's creation or earlier chrome changes.
  DwmRecorder dwm;
  MINMAXINFO info = {};
  NCCALCSIZE_PARAMS sizes = {};
  WINDOWPOS position = {};
  // WM_NCCALCSIZE carries this structure only when wparam is TRUE; for FALSE it is a plain RECT.
  // The structure begins with its rectangles, so the same pointer serves both.
  sizes.lppos = &position;
  LPARAM lparam = 0;
  RECT rect = {};
  GetWindowRect(window, &rect);
  if (message == WM_GETMINMAXINFO) lparam = reinterpret_cast<LPARAM>(&info);
  if (message == WM_NCCALCSIZE) lparam = reinterpret_cast<LPARAM>(&sizes);
  if (message == WM_WINDOWPOSCHANGED) lparam = reinterpret_cast<LPARAM>(&position);
  // Halfway down the left edge, in screen coordinates: a window from (100, 100) to (400, 300) is
  // asked about (100, 200), which a resizable custom window reports as HTLEFT.
  if (message == WM_NCHITTEST) lparam = MAKELPARAM(rect.left, (rect.top + rect.bottom) / 2);
  LRESULT result = kUntouched;
  bool handled = HandleFrameMessage(window, message, wparam, lparam, &result);
  return {handled, result, !dwm.CallsFor(window).empty()};
}

using FrameMessagesTest = WindowControlTest;

TEST_F(FrameMessagesTest, EachKindOfWindowHandlesItsOwnMessages) {
  // The order is that of the columns in |expected|, and the loop below counts through it; a new
  // kind needs a column in every row.
  enum Kind { kSecondarySystem, kSecondaryCustom, kMainKit, kMainCustom };
  struct Case {
    UINT message;
    WPARAM wparam;
    Outcome expected[4];  // by Kind
  };
  const Outcome kPassed = {false, kUntouched, false};
  const Outcome kPassedDark = {false, kUntouched, true};
  const Case cases[] = {
      {WM_NCPAINT, 1, {kPassed, {true, 0, true}, kPassed, kPassed}},
      {0x00AE, 0, {kPassed, {true, 0, true}, kPassed, kPassed}},
      {0x00AF, 0, {kPassed, {true, 0, true}, kPassed, kPassed}},
      {WM_NCACTIVATE, TRUE, {kPassedDark, {true, TRUE, true}, kPassed, kPassed}},
      {WM_ACTIVATE, WA_ACTIVE, {kPassedDark, kPassedDark, kPassed, kPassed}},
      {WM_SHOWWINDOW, TRUE, {kPassedDark, kPassedDark, kPassed, kPassed}},
      {WM_SIZE, SIZE_RESTORED, {kPassed, kPassed, kPassed, kPassed}},
      {WM_WINDOWPOSCHANGED, 0, {kPassed, kPassed, kPassed, kPassed}},
      {WM_NCCALCSIZE, TRUE, {kPassed, {true, 0, false}, kPassed, {true, 0, false}}},
      {WM_NCCALCSIZE, FALSE, {kPassed, {true, 0, false}, kPassed, {true, 0, false}}},
      {WM_GETMINMAXINFO, 0, {kPassed, {true, 0, false}, kPassed, {true, 0, false}}},
      {WM_NCHITTEST, 0, {kPassed, {true, HTLEFT, false}, kPassed, {true, HTLEFT, false}}},
      {WM_APP, 0, {kPassed, kPassed, kPassed, kPassed}},
  };
  for (int kind = kSecondarySystem; kind <= kMainCustom; ++kind) {
    TestWindow window{WindowSpec()};
    // Set before the chrome is applied, so that ApplyWindowChrome already sees this window as the
    // main one.
    if (kind == kMainKit || kind == kMainCustom) main_window = window.hwnd();
    if (kind == kSecondaryCustom || kind == kMainCustom) {
      ApplyWindowChrome(window.hwnd(), CustomChrome());
    }
    for (const Case& c : cases) {
      Outcome outcome = Offer(window.hwnd(), c.message, c.wparam);
      const Outcome& expected = c.expected[kind];
      // Both are plain numbers: "kind 1, message 133" is WM_NCPAINT (0x85) on a secondary custom
      // window.
      std::string name = "kind " + std::to_string(kind) + ", message " + std::to_string(c.message);
      EXPECT_EQ(outcome.handled, expected.handled) << name;
      EXPECT_EQ(outcome.result, expected.result) << name;
      EXPECT_EQ(outcome.dark_caption, expected.dark_caption) << name;
    }
    // Cleared while the window still exists, so that the next kind does not start with a stale
    // handle as its main window.
    main_window = nullptr;
  }
}

TEST_F(FrameMessagesTest, CustomWindowsMaximiseOntoTheWorkArea) {
  TestWindow window{WindowSpec()};
  ApplyWindowChrome(window.hwnd(), CustomChrome());
  MINMAXINFO info = {};
  // A marker: the handler may set the maximised size but must leave the minimum size it was given.
  info.ptMinTrackSize = {111, 22};
  LRESULT result = kUntouched;
  ASSERT_TRUE(HandleFrameMessage(window.hwnd(), WM_GETMINMAXINFO, 0,
                                 reinterpret_cast<LPARAM>(&info), &result));
  EXPECT_EQ(result, 0);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  ASSERT_TRUE(
      GetMonitorInfoW(MonitorFromWindow(window.hwnd(), MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT& work = monitor.rcWork;
  // The maximised position counts from the monitor's corner, not the desktop's: a work area
  // starting at x 1920 on a monitor that starts there gives 0.
  EXPECT_EQ(info.ptMaxPosition.x, work.left - monitor.rcMonitor.left);
  EXPECT_EQ(info.ptMaxPosition.y, work.top - monitor.rcMonitor.top);
  EXPECT_EQ(info.ptMaxSize.x, work.right - work.left);
  EXPECT_EQ(info.ptMaxSize.y, work.bottom - work.top);
  EXPECT_EQ(info.ptMaxTrackSize.x, info.ptMaxSize.x);
  EXPECT_EQ(info.ptMaxTrackSize.y, info.ptMaxSize.y);
  EXPECT_EQ(info.ptMinTrackSize.x, 111);

  // And the system honours it: a maximised custom window covers the work area exactly, where the
  // system frame would hang its sizing border over the edges.
  const std::unique_ptr<TestWindow> routed = FramedWindow(/*custom_chrome=*/true);
  ShowWindow(routed->hwnd(), SW_MAXIMIZE);
  ASSERT_TRUE(IsZoomed(routed->hwnd()));
  EXPECT_TRUE(RectEquals(routed->Rect(), work)) << Describe(routed->Rect());
  // The client area is as large as the window, because custom chrome leaves no room for a system
  // frame.
  RECT client = routed->ClientRect();
  EXPECT_EQ(client.right, work.right - work.left);
  EXPECT_EQ(client.bottom, work.bottom - work.top);
  RECT content = {};
  GetWindowRect(routed->content(), &content);
  EXPECT_TRUE(RectEquals(content, work)) << "refitted on WM_SIZE: " << Describe(content);
}

// The shell as Windows answers ABM_GETAUTOHIDEBAREX: the auto-hide bar on the asked edge of the
// monitor whose rectangle the query gives, here one bar on |bar_edge| of |bar_monitor|.
UINT bar_edge = ABE_BOTTOM;
RECT bar_monitor = {};
// Counts every query, also those answered with 0.
int bar_queries = 0;
HWND bar_window = nullptr;
// A plain function pointer carries no context, hence the variables above. The rectangle must equal
// the monitor's exactly, so a query that gives the work area instead finds no bar when the two
// differ.
UINT_PTR WINAPI AnswerAppBarQuery(DWORD message, PAPPBARDATA data) {
  ++bar_queries;
  if (message != ABM_GETAUTOHIDEBAREX || data->cbSize != sizeof(APPBARDATA)) return 0;
  return data->uEdge == bar_edge && EqualRect(&data->rc, &bar_monitor)
             ? reinterpret_cast<UINT_PTR>(bar_window)
             : 0;
}

// The shell's queries answered so while it lives, whatever way the test ends.
class AutoHideBarShell {
 public:
  // |original_| is taken before the body swaps the pointer. |bar_edge| is left to the test, which
  // may change it while the object lives.
  explicit AutoHideBarShell(const RECT& monitor) : original_(app_bar_messenger) {
    bar_monitor = monitor;
    bar_window = CreateBystander();
    app_bar_messenger = AnswerAppBarQuery;
  }
  // The pointer goes back first, so that no query is answered with a window that is being
  // destroyed.
  ~AutoHideBarShell() {
    app_bar_messenger = original_;
    DestroyWindow(bar_window);
    bar_window = nullptr;
  }
  AutoHideBarShell(const AutoHideBarShell&) = delete;
  AutoHideBarShell& operator=(const AutoHideBarShell&) = delete;

 private:
  const AppBarMessenger original_;
};

// A maximised custom window on a monitor with an auto-hide taskbar leaves that edge a little free,
// so that the shell still slides the taskbar out; where the work area does not reach the edge (a
// taskbar that is always shown), nothing changes.
TEST_F(FrameMessagesTest, CustomWindowsLeaveAnAutoHideTaskbarsEdgeFree) {
  TestWindow window{WindowSpec()};
  ApplyWindowChrome(window.hwnd(), CustomChrome());
  const MONITORINFO monitor = MonitorOf(window.hwnd());
  const RECT& work = monitor.rcWork;
  const RECT& screen = monitor.rcMonitor;
  AutoHideBarShell shell(screen);
  for (UINT edge : {ABE_LEFT, ABE_TOP, ABE_RIGHT, ABE_BOTTOM}) {
    bar_edge = edge;
    // Reset for each edge, so that the count below proves this very message asked the shell.
    bar_queries = 0;
    // With a screen and work area both ending at 1080, a bottom bar makes the expected bottom
    // 1078; with a work area ending at 1040 it stays 1040.
    RECT expected = work;
    if (edge == ABE_LEFT && work.left == screen.left) expected.left += 2;
    if (edge == ABE_TOP && work.top == screen.top) expected.top += 2;
    if (edge == ABE_RIGHT && work.right == screen.right) expected.right -= 2;
    if (edge == ABE_BOTTOM && work.bottom == screen.bottom) expected.bottom -= 2;
    MINMAXINFO info = {};
    LRESULT result = kUntouched;
    ASSERT_TRUE(HandleFrameMessage(window.hwnd(), WM_GETMINMAXINFO, 0,
                                   reinterpret_cast<LPARAM>(&info), &result));
    EXPECT_GT(bar_queries, 0);
    EXPECT_EQ(info.ptMaxPosition.x, expected.left - screen.left) << "edge " << edge;
    EXPECT_EQ(info.ptMaxPosition.y, expected.top - screen.top) << "edge " << edge;
    EXPECT_EQ(info.ptMaxSize.x, expected.right - expected.left) << "edge " << edge;
    EXPECT_EQ(info.ptMaxSize.y, expected.bottom - expected.top) << "edge " << edge;
  }
  // Maximised by the system, the window keeps off the taskbar's edge.
  bar_edge = ABE_BOTTOM;
  const std::unique_ptr<TestWindow> routed = FramedWindow(/*custom_chrome=*/true);
  ShowWindow(routed->hwnd(), SW_MAXIMIZE);
  ASSERT_TRUE(IsZoomed(routed->hwnd()));
  EXPECT_EQ(routed->Rect().bottom, work.bottom == screen.bottom ? work.bottom - 2 : work.bottom);
}

TEST_F(FrameMessagesTest, CustomWindowsAnswerHitTestsThroughTheirProcedure) {
  for (bool fixed : {false, true}) {
    WindowSpec setup;
    setup.behaviour.frame_handling = true;
    TestWindow window(setup);
    ApplyWindowChrome(window.hwnd(), CustomChrome(fixed));
    RECT r = window.Rect();
    LRESULT left_edge =
        SendMessageW(window.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(r.left, (r.top + r.bottom) / 2));
    // The right side of a window rectangle is exclusive, so the last column inside is r.right - 1.
    LRESULT corner = SendMessageW(window.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(r.right - 1, r.top));
    LRESULT middle =
        SendMessageW(window.hwnd(), WM_NCHITTEST, 0, MAKELPARAM((r.left + r.right) / 2, r.top + 1));
    EXPECT_EQ(left_edge, fixed ? HTCLIENT : HTLEFT) << "fixed " << fixed;
    EXPECT_EQ(corner, fixed ? HTCLIENT : HTTOPRIGHT) << "fixed " << fixed;
    // Never a caption: custom windows are moved by the drag operation.
    EXPECT_EQ(middle, fixed ? HTCLIENT : HTTOP) << "fixed " << fixed;
  }
}

TEST_F(FrameMessagesTest, SizeChangesReexamineTheContentOfSecondaryWindowsOnly) {
  // The main window's frame is the kit's: size changes do not re-examine its content.
  WindowSpec setup;
  setup.behaviour.frame_handling = true;
  TestWindow window(setup);
  main_window = window.hwnd();
  // Entered directly, because ApplyWindowChrome could subclass the content itself and hide whether
  // WM_SIZE did it.
  custom_chrome_windows[window.hwnd()] = CustomChrome();
  SendMessageW(window.hwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
  EXPECT_TRUE(content_windows.empty());
  main_window = nullptr;
  // Same window, same message: only |main_window| has changed, so the new entry comes from that
  // difference.
  SendMessageW(window.hwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
  EXPECT_EQ(content_windows.count(window.hwnd()), 1u);
}

}  // namespace
}  // namespace window_control_test
