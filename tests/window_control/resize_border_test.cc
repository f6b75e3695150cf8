/*
 * Checks ResizeBorderWidth and HitTestResizeBorder against points computed from a window's actual
 * rectangle. The expected border width comes from the DPI of the current test bed, and the points
 * are placed just inside and just outside it, so an error of one pixel shows. The tests go from an
 * ordinary window to ones narrower than two borders, ones at negative coordinates, and a maximised
 * one.
 */
#include "window_control/resize_border.h"

#include <flutter_windows.h>
#include <gtest/gtest.h>

#include <string>

#include "support/test_bed.h"
#include "test_window.h"
#include "window_control/window_drag.h"
#include "window_control_fixture.h"

namespace window_control_test {
namespace {

// The sizing frame plus the padded border as Wine 8 reports them at the DPI of each test bed: it
// has no padded border, and its frame (4 at 96 DPI, 5 at 144) is narrower than Windows' (4 + 4
// at 96 DPI).
int ExpectedBorder() {
  switch (orvik_test::CurrentTestBed().dpi) {
    case 96:
      return 4;
    case 144:
      return 5;
  }
  // ADD_FAILURE does not stop the test, so a value must still be returned; the 0 then fails the
  // ASSERT_GT in the first test.
  ADD_FAILURE() << "no border known for " << orvik_test::CurrentTestBed().name;
  return 0;
}

// Confirms that the window really has the bed's DPI, because the width is looked up by the bed and
// not by the window.
int ExpectedBorder(HWND window) {
  EXPECT_EQ(FlutterDesktopGetDpiForHWND(window), orvik_test::CurrentTestBed().dpi);
  return ExpectedBorder();
}

// Takes screen coordinates and packs them the way a WM_NCHITTEST lparam carries them.
LRESULT HitTestAt(HWND window, bool resizable, int x, int y) {
  return HitTestResizeBorder(window, resizable, PackScreenPoint({x, y}));
}

using ResizeBorderTest = WindowControlTest;

TEST_F(ResizeBorderTest, TheBorderIsAsWideAsTheSizingFrameAtTheWindowsDpi) {
  TestWindow window{WindowSpec()};
  int b = ExpectedBorder(window.hwnd());
  // With a border of 1 the points at b - 1 would coincide with those on the edge, and the cases
  // could no longer tell the two apart.
  ASSERT_GT(b, 1);
  EXPECT_EQ(ResizeBorderWidth(FlutterDesktopGetDpiForHWND(window.hwnd())), b);
  // Metrics that the system cannot give for a DPI come from the process's own DPI instead.
  EXPECT_EQ(ResizeBorderWidth(0), b);
  RECT r = window.Rect();
  int mid_x = (r.left + r.right) / 2;
  int mid_y = (r.top + r.bottom) / 2;
  struct Case {
    int x;
    int y;
    LRESULT expected;
  };
  // Each border is b pixels deep, and right and bottom are exclusive. With b = 4 and a window from
  // x 100 to 500, columns 100 to 103 are the left border, 104 to 495 the inside and 496 to 499 the
  // right border. Corners are squares of b by b, and points outside the window give HTCLIENT.
  const Case cases[] = {
      {r.left, r.top, HTTOPLEFT},
      {r.left + b - 1, r.top + b - 1, HTTOPLEFT},
      {r.left + b, r.top + b, HTCLIENT},
      {r.right - 1, r.top, HTTOPRIGHT},
      {r.right - b, r.top + b - 1, HTTOPRIGHT},
      {r.left, r.bottom - 1, HTBOTTOMLEFT},
      {r.right - 1, r.bottom - b, HTBOTTOMRIGHT},
      {r.left + b - 1, mid_y, HTLEFT},
      {r.left + b, mid_y, HTCLIENT},
      {r.right - b, mid_y, HTRIGHT},
      {r.right - b - 1, mid_y, HTCLIENT},
      {mid_x, r.top, HTTOP},
      {mid_x, r.bottom - 1, HTBOTTOM},
      {mid_x, r.bottom - b - 1, HTCLIENT},
      {r.right, mid_y, HTCLIENT},
      {r.left - 1, mid_y, HTCLIENT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitTestAt(window.hwnd(), true, c.x, c.y), c.expected) << c.x << ", " << c.y;
    // A window that is not resizable has no borders.
    EXPECT_EQ(HitTestAt(window.hwnd(), false, c.x, c.y), HTCLIENT) << c.x << ", " << c.y;
  }
}

TEST_F(ResizeBorderTest, NarrowWindowsAndNegativeCoordinates) {
  TestWindow probe{WindowSpec()};
  const int b = ExpectedBorder(probe.hwnd());
  // Popups, so that no minimum tracking size widens them.
  struct Case {
    const char* name;
    RECT rect;
    POINT point;  // relative to the window's top left corner
    LRESULT expected;
  };
  // At a width of 2 * b - 2 the side borders overlap. With b = 4 the window is 6 wide: the left
  // border takes offsets 0 to 3 and the right one 2 to 5. Offset 3 is in both and left wins;
  // offset 4 is in the right one only. Top wins over bottom in the same way.
  const Case cases[] = {
      {"narrow, in both side borders", {200, 200, 200 + 2 * b - 2, 500}, {b - 1, 150}, HTLEFT},
      {"narrow, right border only", {200, 200, 200 + 2 * b - 2, 500}, {b, 150}, HTRIGHT},
      {"narrow, bottom corner", {200, 200, 200 + 2 * b - 2, 500}, {b - 1, 299}, HTBOTTOMLEFT},
      {"low, in both", {200, 200, 600, 200 + 2 * b - 2}, {200, b - 1}, HTTOP},
      {"low, bottom only", {200, 200, 600, 200 + 2 * b - 2}, {200, b}, HTBOTTOM},
      {"above and left of the screen", {-300, -200, -100, -50}, {0, 0}, HTTOPLEFT},
      {"above and left, far corner", {-300, -200, -100, -50}, {199, 149}, HTBOTTOMRIGHT},
      {"above and left, bottom", {-300, -200, -100, -50}, {100, 149}, HTBOTTOM},
      {"above and left, inside", {-300, -200, -100, -50}, {100, 75}, HTCLIENT},
  };
  for (const Case& c : cases) {
    WindowSpec setup;
    setup.style = WS_POPUP;
    setup.rect = c.rect;
    setup.with_content = false;
    TestWindow window(setup);
    RECT r = window.Rect();
    // The points are relative to the requested rectangle, so they mean nothing if the system has
    // adjusted it.
    ASSERT_TRUE(RectEquals(r, c.rect)) << c.name << ": " << Describe(r);
    // Negative coordinates must be read back with their sign: -300 in a 16-bit half reads as 65236
    // when taken as unsigned, which lies far outside the window and would give HTCLIENT.
    EXPECT_EQ(HitTestAt(window.hwnd(), true, r.left + c.point.x, r.top + c.point.y), c.expected)
        << c.name;
  }
}

TEST_F(ResizeBorderTest, AMaximisedWindowHasNoBorders) {
  WindowSpec setup;
  setup.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  TestWindow window(setup);
  ShowWindow(window.hwnd(), SW_MAXIMIZE);
  ASSERT_TRUE(IsZoomed(window.hwnd()));
  RECT r = window.Rect();
  int b = ExpectedBorder(window.hwnd());
  // A corner, the left border, the opposite corner and the top border: places that would hit a
  // border if the window were not maximised.
  for (POINT p : {POINT{r.left, r.top}, POINT{r.left + b - 1, (r.top + r.bottom) / 2},
                  POINT{r.right - 1, r.bottom - 1}, POINT{(r.left + r.right) / 2, r.top + 1}}) {
    EXPECT_EQ(HitTestAt(window.hwnd(), true, p.x, p.y), HTCLIENT) << p.x << ", " << p.y;
  }
  ShowWindow(window.hwnd(), SW_RESTORE);
  // Read again because restoring moved the window. The same corner now answers, so it was the
  // maximised state that had turned the borders off.
  r = window.Rect();
  EXPECT_EQ(HitTestAt(window.hwnd(), true, r.left, r.top), HTTOPLEFT) << "restored";
}

}  // namespace
}  // namespace window_control_test
