#include "window_control/content_subclass.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "test_window.h"
#include "window_control/fullscreen.h"
#include "window_control/window_chrome.h"
#include "window_control/window_drag.h"
#include "window_control_fixture.h"

namespace window_control_test {
namespace {

WindowChromeOptions Chrome(bool system_title_bar, bool fixed_size = false) {
  WindowChromeOptions options;
  options.show_system_title_bar = system_title_bar;
  options.fixed_size = fixed_size;
  return options;
}

LONG_PTR ProcOf(HWND window) { return GetWindowLongPtrW(window, GWLP_WNDPROC); }

LONG_PTR Subclassed() { return reinterpret_cast<LONG_PTR>(&ContentSubclassProc); }

LONG_PTR Recording() { return reinterpret_cast<LONG_PTR>(RecordingWindowProc()); }

// Whether |content| is the subclassed content of |window|, with all three entries.
void ExpectPair(HWND window, HWND content) {
  EXPECT_EQ(ProcOf(content), Subclassed());
  ASSERT_EQ(content_windows.count(window), 1u);
  EXPECT_EQ(content_windows[window], content);
  EXPECT_EQ(content_owners[content], window);
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(content_previous_procs[content]), Recording());
}

void ExpectNoPairs() {
  EXPECT_TRUE(content_windows.empty());
  EXPECT_TRUE(content_owners.empty());
  EXPECT_TRUE(content_previous_procs.empty());
}

using ContentSubclassTest = WindowControlTest;

TEST_F(ContentSubclassTest, FollowsTheFrameAndKeepsTheContentsOwnProcedureInTheChain) {
  TestWindow window{WindowSpec()};
  ApplyWindowChrome(window.hwnd(), Chrome(true));
  EXPECT_EQ(ProcOf(window.content()), Recording());
  ExpectNoPairs();

  ApplyWindowChrome(window.hwnd(), Chrome(false));
  ExpectPair(window.hwnd(), window.content());
  window.content_log().Clear();
  EXPECT_EQ(SendMessageW(window.content(), WM_APP + 7, 1, 2), 0);
  EXPECT_EQ(window.content_log().Count(WM_APP + 7), 1);

  // Applying custom chrome again keeps the one subclass.
  ApplyWindowChrome(window.hwnd(), Chrome(false, true));
  ExpectPair(window.hwnd(), window.content());

  ApplyWindowChrome(window.hwnd(), Chrome(true));
  EXPECT_EQ(ProcOf(window.content()), Recording());
  ExpectNoPairs();
}

TEST_F(ContentSubclassTest, SizeChangesMoveTheSubclassToANewContentWindow) {
  WindowSpec setup;
  setup.behaviour.frame_handling = true;
  TestWindow window(setup);
  ApplyWindowChrome(window.hwnd(), Chrome(false));
  HWND first = window.content();
  HWND second = window.AddContent();
  ASSERT_EQ(GetWindow(window.hwnd(), GW_CHILD), first);
  SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_EQ(GetWindow(window.hwnd(), GW_CHILD), second);
  EXPECT_EQ(ProcOf(second), Recording()) << "not before the window is re-examined";

  SendMessageW(window.hwnd(), WM_SIZE, SIZE_RESTORED, 0);
  ExpectPair(window.hwnd(), second);
  EXPECT_EQ(ProcOf(first), Recording()) << "the replaced content is released";
  EXPECT_EQ(content_owners.count(first), 0u);
  // Re-fitted as well.
  RECT rect = window.Rect();
  RECT content = {};
  GetWindowRect(second, &content);
  EXPECT_TRUE(RectEquals(content, rect)) << Describe(content);
}

TEST_F(ContentSubclassTest, ADestroyedContentWindowIsForgottenAndItsSuccessorTaken) {
  WindowSpec setup;
  setup.behaviour.frame_handling = true;
  TestWindow window(setup);
  ApplyWindowChrome(window.hwnd(), Chrome(false));
  HWND old_content = window.content();
  ExpectPair(window.hwnd(), old_content);
  DestroyWindow(old_content);
  ExpectNoPairs();
  // The content's own procedure still saw its destruction.
  EXPECT_EQ(window.content_log().Count(WM_NCDESTROY), 1);

  HWND successor = window.AddContent();
  SetWindowPos(window.hwnd(), nullptr, 0, 0, 420, 330, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ExpectPair(window.hwnd(), successor);
}

TEST_F(ContentSubclassTest, TheContentReportsTheOwnersResizeBorders) {
  for (bool fixed : {false, true}) {
    WindowSpec setup;
    setup.behaviour.frame_handling = true;
    TestWindow window(setup);
    ApplyWindowChrome(window.hwnd(), Chrome(false, fixed));
    RECT r = window.Rect();
    RECT content = {};
    GetWindowRect(window.content(), &content);
    ASSERT_TRUE(RectEquals(content, r)) << "the content covers the whole window";
    window.content_log().Clear();
    LRESULT left = SendMessageW(window.content(), WM_NCHITTEST, 0,
                                PackScreenPoint({r.left, (r.top + r.bottom) / 2}));
    LRESULT bottom_right = SendMessageW(window.content(), WM_NCHITTEST, 0,
                                        PackScreenPoint({r.right - 1, r.bottom - 1}));
    EXPECT_EQ(left, fixed ? HTCLIENT : HTLEFT) << "fixed " << fixed;
    EXPECT_EQ(bottom_right, fixed ? HTCLIENT : HTBOTTOMRIGHT) << "fixed " << fixed;
    EXPECT_EQ(window.content_log().Count(WM_NCHITTEST), fixed ? 2 : 0) << "fixed " << fixed;

    // Inside, the content answers for itself.
    LRESULT inside =
        SendMessageW(window.content(), WM_NCHITTEST, 0,
                     PackScreenPoint({(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
    EXPECT_EQ(inside, HTCLIENT);
    EXPECT_EQ(window.content_log().Count(WM_NCHITTEST), fixed ? 3 : 1) << "fixed " << fixed;
  }
}

// A fullscreen window covers its monitor as a maximised one does: it has no resize border, where
// a press would start a resize out of fullscreen. Leaving fullscreen gives the borders back.
TEST_F(ContentSubclassTest, AFullscreenWindowHasNoResizeBorder) {
  WindowSpec setup;
  setup.behaviour.frame_handling = true;
  TestWindow window(setup);
  ApplyWindowChrome(window.hwnd(), Chrome(false));
  for (bool fullscreen : {true, false}) {
    SetWindowFullscreen(window.hwnd(), fullscreen);
    ASSERT_EQ(IsWindowFullscreen(window.hwnd()), fullscreen);
    RECT r = window.Rect();
    const struct {
      POINT point;
      LRESULT border;
    } kPoints[] = {{{r.left, (r.top + r.bottom) / 2}, HTLEFT},
                   {{(r.left + r.right) / 2, r.top}, HTTOP},
                   {{r.right - 1, r.bottom - 1}, HTBOTTOMRIGHT}};
    for (const auto& at : kPoints) {
      LRESULT expected = fullscreen ? HTCLIENT : at.border;
      for (HWND target : {window.hwnd(), window.content()}) {
        EXPECT_EQ(SendMessageW(target, WM_NCHITTEST, 0, PackScreenPoint(at.point)), expected)
            << "fullscreen " << fullscreen << " at " << at.point.x << "," << at.point.y
            << (target == window.hwnd() ? " on the window" : " on the view");
      }
    }
  }
}

TEST_F(ContentSubclassTest, APressOnABorderOfTheContentSizesTheTopLevelWindow) {
  WindowSpec setup;
  // The owner's system command would enter the sizing loop, which Wine ends only on a real
  // button-up: it is recorded and not carried out.
  setup.behaviour.swallowed = {WM_SYSCOMMAND};
  TestWindow window(setup);
  // Should a press reach the content's default handling, the content's own size or move loop
  // must not start either.
  window.content_behaviour().swallowed = {WM_NCLBUTTONDOWN, WM_SYSCOMMAND};
  ApplyWindowChrome(window.hwnd(), Chrome(false));
  RECT r = window.Rect();
  LPARAM point = PackScreenPoint({r.left, r.top});

  for (WPARAM code = HTLEFT; code <= HTBOTTOMRIGHT; ++code) {
    window.log().Clear();
    window.content_log().Clear();
    SetCapture(window.content());
    SendMessageW(window.content(), WM_NCLBUTTONDOWN, code, point);
    EXPECT_EQ(GetCapture(), nullptr) << code;
    // The system's size command names the side: WMSZ_LEFT (1) for HTLEFT (10) and so on.
    EXPECT_EQ(window.log().WParamsOf(WM_SYSCOMMAND), std::vector<WPARAM>{SC_SIZE + code - 9})
        << code;
    EXPECT_EQ(window.content_log().Count(WM_NCLBUTTONDOWN), 0) << code;
    EXPECT_EQ(window.content_log().Count(WM_SYSCOMMAND), 0) << code;
  }
  // Other presses stay with the content.
  for (WPARAM code : {HTCLIENT, HTCAPTION, HTMAXBUTTON, HTBORDER}) {
    window.log().Clear();
    window.content_log().Clear();
    SendMessageW(window.content(), WM_NCLBUTTONDOWN, code, point);
    EXPECT_EQ(window.log().Count(WM_SYSCOMMAND), 0) << code;
    EXPECT_EQ(window.content_log().Count(WM_NCLBUTTONDOWN), 1) << code;
  }
}

TEST_F(ContentSubclassTest, AContentWindowAlreadySubclassedIsTakenWithoutItsProcedure) {
  TestWindow first{WindowSpec()};
  WindowSpec elsewhere;
  elsewhere.rect = {600, 150, 900, 450};
  TestWindow second(elsewhere);
  ApplyWindowChrome(first.hwnd(), Chrome(false));
  HWND content = first.content();
  // The content moves to another custom window while it still runs the subclass.
  DestroyWindow(second.content());
  SetParent(content, second.hwnd());
  ApplyWindowChrome(second.hwnd(), Chrome(false));
  EXPECT_EQ(content_windows[second.hwnd()], content);
  EXPECT_EQ(content_owners[content], second.hwnd());
  EXPECT_EQ(ProcOf(content), Subclassed());
  // Hit tests now answer for the new owner, which is elsewhere on the screen.
  RECT r = second.Rect();
  EXPECT_EQ(SendMessageW(content, WM_NCHITTEST, 0, PackScreenPoint({r.right - 1, r.top + 20})),
            HTRIGHT);
  EXPECT_EQ(SendMessageW(content, WM_NCHITTEST, 0, PackScreenPoint({r.left, r.top + 20})), HTLEFT);
}

TEST_F(ContentSubclassTest, AMovedContentWindowKeepsItsBordersWhenItsOldOwnerLetsGo) {
  WindowSpec setup;
  setup.behaviour.frame_handling = true;
  TestWindow first(setup);
  setup.rect = {600, 150, 900, 450};
  TestWindow second(setup);
  ApplyWindowChrome(first.hwnd(), Chrome(false));
  ApplyWindowChrome(second.hwnd(), Chrome(false));
  HWND content = first.content();
  DestroyWindow(second.content());
  SetParent(content, second.hwnd());
  // The new owner finds it on its next size change.
  SetWindowPos(second.hwnd(), nullptr, 0, 0, 320, 310, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(content_owners[content], second.hwnd());
  EXPECT_EQ(content_windows.count(first.hwnd()), 0u) << "one owner per content window";

  // The old owner gives up its custom frame, then goes: neither touches the moved content.
  for (const std::function<void()>& let_go :
       std::vector<std::function<void()>>{[&] { ApplyWindowChrome(first.hwnd(), Chrome(true)); },
                                          [&] { ForgetWindowChrome(first.hwnd()); }}) {
    let_go();
    ExpectPair(second.hwnd(), content);
    RECT r = second.Rect();
    EXPECT_EQ(SendMessageW(content, WM_NCHITTEST, 0, PackScreenPoint({r.left, r.top + 20})),
              HTLEFT);
    EXPECT_EQ(SendMessageW(content, WM_NCHITTEST, 0, PackScreenPoint({r.right - 1, r.bottom - 1})),
              HTBOTTOMRIGHT);
  }

  // The new owner can still let go of it and take it again.
  ApplyWindowChrome(second.hwnd(), Chrome(true));
  EXPECT_EQ(ProcOf(content), Recording());
  ExpectNoPairs();
  ApplyWindowChrome(second.hwnd(), Chrome(false));
  ExpectPair(second.hwnd(), content);
}

}  // namespace
}  // namespace window_control_test
