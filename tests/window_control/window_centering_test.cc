#include "window_control/window_centering.h"

#include <gtest/gtest.h>

#include "test_window.h"
#include "window_control/held_windows.h"
#include "window_control_fixture.h"

namespace window_control_test {
namespace {

RECT WorkArea(HWND window) { return MonitorOf(window).rcWork; }

using WindowCenteringTest = WindowControlTest;

TEST_F(WindowCenteringTest, RestoreBoundsAreCentredAndAMaximisedWindowRestored) {
  for (int show : {SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED, SW_HIDE}) {
    WindowSpec setup;
    setup.rect = {10, 20, 410, 320};
    TestWindow window(setup);
    ShowWindow(window.hwnd(), show);
    held_windows[window.hwnd()] = true;

    CenterWindowRestoreBounds(window.hwnd());

    EXPECT_FALSE(IsZoomed(window.hwnd())) << show;
    EXPECT_FALSE(IsIconic(window.hwnd())) << show;
    EXPECT_TRUE(IsWindowVisible(window.hwnd())) << show;
    RECT expected = CenteredRect(WorkArea(window.hwnd()), 400, 300);
    EXPECT_TRUE(RectEquals(window.Rect(), expected)) << show << ": " << Describe(window.Rect());
    EXPECT_EQ(held_windows.count(window.hwnd()), 1u) << "the hold stays";
  }
}

TEST_F(WindowCenteringTest, RestoreBoundsLargerThanTheWorkAreaOverhangBothEdges) {
  RECT work = WorkArea(nullptr);
  WindowSpec setup;
  setup.style = WS_POPUP;
  setup.rect = {0, 0, work.right - work.left + 201, 100};
  TestWindow window(setup);
  ASSERT_EQ(window.Rect().right - window.Rect().left, setup.rect.right);
  CenterWindowRestoreBounds(window.hwnd());
  EXPECT_EQ(window.Rect().left, work.left - 100);
  EXPECT_EQ(window.Rect().right, work.right + 101);
}

TEST_F(WindowCenteringTest, NothingHappensToAHandleThatIsNoLongerAWindow) {
  HWND gone = CreateBystander();
  DestroyWindow(gone);
  CenterWindowRestoreBounds(gone);
  CenterWindowRestoreBounds(nullptr);
  CenterWindowInRect(gone, {0, 0, 100, 100});
}

TEST_F(WindowCenteringTest, CentringInARectangleOnlyMovesTheWindow) {
  WindowSpec setup;
  setup.rect = {5, 5, 1005, 605};
  TestWindow window(setup);
  HWND above = CreateBystander();
  SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  window.log().Clear();

  CenterWindowInRect(window.hwnd(), {0, 0, 1921, 1081});

  EXPECT_TRUE(RectEquals(window.Rect(), {460, 240, 1460, 840})) << Describe(window.Rect());
  EXPECT_FALSE(IsWindowVisible(window.hwnd()));
  EXPECT_EQ(window.log().Count(WM_ACTIVATE), 0);
  EXPECT_EQ(window.log().Count(WM_SIZE), 0);
  // Still below the other window.
  bool found_above = false;
  for (HWND w = GetWindow(window.hwnd(), GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
    found_above |= w == above;
  }
  EXPECT_TRUE(found_above);
  DestroyWindow(above);
}

TEST_F(WindowCenteringTest, CentringOnAParentUsesItsWholeRectangleAndEndsTheHold) {
  WindowSpec parent_spec;
  parent_spec.rect = {300, 200, 1100, 800};
  TestWindow parent(parent_spec);
  WindowSpec child_spec;
  child_spec.rect = {0, 0, 301, 200};
  TestWindow child(child_spec);
  held_windows[child.hwnd()] = true;

  CenterWindowOnParent(child.hwnd(), parent.hwnd());

  // (800 - 301) / 2 = 249 and (600 - 200) / 2 = 200.
  EXPECT_TRUE(RectEquals(child.Rect(), {549, 400, 850, 600})) << Describe(child.Rect());
  EXPECT_EQ(held_windows.count(child.hwnd()), 0u);
  EXPECT_FALSE(IsWindowVisible(child.hwnd())) << "released, not shown";
}

TEST_F(WindowCenteringTest, CentringOnTheCurrentScreenUsesItsWorkArea) {
  TestWindow current{WindowSpec()};
  WindowSpec setup;
  setup.rect = {0, 0, 500, 301};
  TestWindow target(setup);
  held_windows[target.hwnd()] = true;

  CenterWindowOnCurrentScreen(target.hwnd(), current.hwnd());

  HWND screen_of = GetForegroundWindow() ? GetForegroundWindow() : current.hwnd();
  RECT expected = CenteredRect(WorkArea(screen_of), 500, 301);
  EXPECT_TRUE(RectEquals(target.Rect(), expected)) << Describe(target.Rect());
  EXPECT_EQ(held_windows.count(target.hwnd()), 0u);
  EXPECT_FALSE(IsWindowVisible(target.hwnd()));
}

TEST_F(WindowCenteringTest, ATargetThatIsGoneIsStillReleasedFromTheCurrentScreen) {
  TestWindow current{WindowSpec()};
  HWND gone = CreateBystander();
  DestroyWindow(gone);
  held_windows[gone] = true;
  CenterWindowOnCurrentScreen(gone, current.hwnd());
  EXPECT_TRUE(held_windows.empty());
}

}  // namespace
}  // namespace window_control_test
