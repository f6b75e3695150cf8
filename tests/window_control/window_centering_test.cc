/*
 * Checks centring on real windows: inside a rectangle, on a parent, on the current screen, and
 * through the restore bounds of a window that is maximised, minimised or hidden. The
 * restore-bounds positions come from a table keyed by the monitor layout of the run, because the
 * placement stores an ordinary window's rectangle relative to the work area. Several tests enter a
 * window in the shared held_windows map first to see whether the hold survives: centring the
 * restore bounds keeps it, while centring on a parent or on the current screen ends it.
 */
#include "window_control/window_centering.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_bed.h"
#include "test_window.h"
#include "window_control/held_windows.h"
#include "window_control_fixture.h"

namespace window_control_test {
namespace {

RECT WorkArea(HWND window) { return MonitorOf(window).rcWork; }

using WindowCenteringTest = WindowControlTest;

// Returns the rectangle as the placement holds it, without converting it to screen coordinates.
// The length has to be set before the call.
RECT NormalRect(HWND window) {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(window, &placement);
  return placement.rcNormalPosition;
}

// Where the work area of the primary monitor starts: the origin of workspace coordinates.
POINT WorkspaceOrigin(const orvik_test::TestBed& bed) {
  return {bed.work_area.left - bed.monitor.left, bed.work_area.top - bed.monitor.top};
}

// A 400 by 300 window centred on the work area of each test bed. The placement keeps a top-level
// window's normal rectangle in workspace coordinates, relative to the work area: with the taskbar
// at the top or left the two differ. Tool windows keep screen coordinates.
struct CentringCase {
  const char* bed;
  RECT workspace;  // what the placement holds for an ordinary window
  RECT screen;     // where the window belongs on the screen, and what a tool window holds
};

// The workspace column is the screen column minus the origin of the work area: 414 - 48 = 366 with
// the taskbar at the top, 792 - 64 = 728 with it on the left.
const CentringCase kCentringCases[] = {
    {"plain", {760, 390, 1160, 690}, {760, 390, 1160, 690}},
    {"taskbar-bottom", {760, 366, 1160, 666}, {760, 366, 1160, 666}},
    {"taskbar-top", {760, 366, 1160, 666}, {760, 414, 1160, 714}},
    {"taskbar-left", {728, 390, 1128, 690}, {792, 390, 1192, 690}},
    {"dpi-144", {1240, 660, 1640, 960}, {1240, 660, 1640, 960}},
};

const CentringCase* CentringCaseOf(const orvik_test::TestBed& bed) {
  for (const CentringCase& c : kCentringCases) {
    if (bed.name == c.bed) return &c;
  }
  // A layout without a row yields null, and the test then fails with the layout's name instead of
  // comparing against nothing.
  return nullptr;
}

TEST_F(WindowCenteringTest, RestoreBoundsAreCentredOnTheWorkAreaInWorkspaceCoordinates) {
  const orvik_test::TestBed& bed = orvik_test::CurrentTestBed();
  const CentringCase* expected = CentringCaseOf(bed);
  ASSERT_NE(expected, nullptr) << bed.name;
  const POINT origin = WorkspaceOrigin(bed);
  for (DWORD ex_style : {DWORD{0}, DWORD{WS_EX_TOOLWINDOW}}) {
    for (int show : {SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED, SW_HIDE}) {
      SCOPED_TRACE(bed.name + (ex_style ? ", tool window, show " : ", show ") +
                   std::to_string(show));
      WindowSpec setup;
      setup.ex_style = ex_style;
      // 400 by 300, the size the table assumes, and placed away from the centre so that the window
      // has to move.
      setup.rect = {10, 20, 410, 320};
      TestWindow window(setup);
      ShowWindow(window.hwnd(), show);
      held_windows[window.hwnd()] = true;

      CenterWindowRestoreBounds(window.hwnd());

      // Whichever of the three states the window started in, it ends up visible and neither
      // maximised nor minimised.
      EXPECT_FALSE(IsZoomed(window.hwnd()));
      EXPECT_FALSE(IsIconic(window.hwnd()));
      EXPECT_TRUE(IsWindowVisible(window.hwnd()));
      // Tool windows are the exception: their placement is kept in screen coordinates.
      const RECT& written = ex_style ? expected->screen : expected->workspace;
      EXPECT_TRUE(RectEquals(NormalRect(window.hwnd()), written))
          << Describe(NormalRect(window.hwnd()));
      // Wine reads the placement in screen coordinates: only where the two agree does the
      // window itself show where Windows puts it.
      if (ex_style || (origin.x == 0 && origin.y == 0)) {
        EXPECT_TRUE(RectEquals(window.Rect(), expected->screen)) << Describe(window.Rect());
      }
      EXPECT_EQ(held_windows.count(window.hwnd()), 1u) << "the hold stays";
    }
  }
}

TEST_F(WindowCenteringTest, RestoreBoundsLargerThanTheWorkAreaOverhangBothEdges) {
  const orvik_test::TestBed& bed = orvik_test::CurrentTestBed();
  const RECT& work = bed.work_area;
  const POINT origin = WorkspaceOrigin(bed);
  WindowSpec setup;
  setup.style = WS_POPUP;
  // The window is 201 wider than the work area. -201 / 2 truncates to -100, so it sticks out by
  // 100 on the left and by the remaining 101 on the right.
  setup.rect = {0, 0, work.right - work.left + 201, 100};
  TestWindow window(setup);
  // Makes sure the system kept the excessive width; otherwise the edges checked below would say
  // nothing about the overhang.
  ASSERT_EQ(window.Rect().right - window.Rect().left, setup.rect.right);
  CenterWindowRestoreBounds(window.hwnd());
  EXPECT_EQ(NormalRect(window.hwnd()).left, work.left - 100 - origin.x);
  EXPECT_EQ(NormalRect(window.hwnd()).right, work.right + 101 - origin.x);
}

TEST_F(WindowCenteringTest, CentringInARectangleOnlyMovesTheWindow) {
  WindowSpec setup;
  setup.rect = {5, 5, 1005, 605};
  TestWindow window(setup);
  HWND above = CreateBystander();
  SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // Dropping the creation messages leaves only those that the centring itself causes.
  window.log().Clear();

  CenterWindowInRect(window.hwnd(), {0, 0, 1921, 1081});

  // (1921 - 1000) / 2 = 460 and (1081 - 600) / 2 = 240. The absence of WM_SIZE below shows that
  // the size was not touched.
  EXPECT_TRUE(RectEquals(window.Rect(), {460, 240, 1460, 840})) << Describe(window.Rect());
  EXPECT_FALSE(IsWindowVisible(window.hwnd()));
  EXPECT_EQ(window.log().Count(WM_ACTIVATE), 0);
  EXPECT_EQ(window.log().Count(WM_SIZE), 0);
  // Still below the other window.
  bool found_above = false;
  // GW_HWNDPREV walks up the Z order, so the bystander is met only if it is still above the
  // window.
  for (HWND w = GetWindow(window.hwnd(), GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
    found_above |= w == above;
  }
  EXPECT_TRUE(found_above);
  DestroyWindow(above);
}

// The parent is just a second top-level window, with no ownership between the two. The offsets are
// added to its outer corner: 300 + 249 = 549 and 200 + 200 = 400.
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

  // The screen of the foreground window counts, and the given window is used only when there is
  // none. The test follows the same rule because it does not control which window is in front.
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
  // The handle is already dead when it is entered. The release must not depend on the window still
  // existing, or the entry would stay behind.
  held_windows[gone] = true;
  CenterWindowOnCurrentScreen(gone, current.hwnd());
  EXPECT_TRUE(held_windows.empty());
}

}  // namespace
}  // namespace window_control_test
