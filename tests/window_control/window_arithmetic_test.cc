/*
 * Checks the geometry behind window placement, hit testing and maximising against tables of inputs
 * and exact results. No window is created, so the numbers do not depend on the monitors of the
 * machine. Each test walks its table and identifies a failing row in the message. Rectangles
 * follow the Win32 convention that right and bottom are exclusive, so a width is simply right
 * minus left.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "test_window.h"
#include "window_control/frame_messages.h"
#include "window_control/resize_border.h"
#include "window_control/window_centering.h"
#include "window_control/window_drag.h"

namespace {

using window_control_test::Describe;

TEST(WindowArithmeticTest, CentringTruncatesTowardZeroAndNeverClamps) {
  struct Case {
    RECT area;
    int width;
    int height;
    RECT expected;
  };
  // The offset is half of the area's size minus the window's, added to the area's top left corner.
  // In the first row 1921 - 1000 = 921 gives 460 and 1080 - 600 = 480 gives 240. An oversized
  // window gets a negative offset: in the last row (400 - 1000) / 2 = -300 and 300 - 300 = 0.
  // Halving by a right shift would round -81 to -41 and fail the second row.
  const Case cases[] = {
      {{0, 0, 1921, 1080}, 1000, 600, {460, 240, 1460, 840}},     // 921 / 2
      {{0, 0, 1919, 1080}, 2000, 1080, {-40, 0, 1960, 1080}},     // -81 / 2 is -40, not -41
      {{0, 0, 1920, 1080}, 1920, 1081, {0, 0, 1920, 1081}},       // -1 / 2 is 0
      {{-1920, 0, 0, 1040}, 1000, 600, {-1460, 220, -460, 820}},  // a screen left of the primary
      {{100, 50, 2100, 1050}, 1001, 999, {599, 50, 1600, 1049}},  // 999 / 2 and 1 / 2
      {{0, 40, 1920, 1080}, 400, 300, {760, 410, 1160, 710}},     // work area below a bar
      {{300, 200, 700, 500}, 1000, 900, {0, -100, 1000, 800}},    // larger than a parent
  };
  for (const Case& c : cases) {
    RECT centred = CenteredRect(c.area, c.width, c.height);
    EXPECT_TRUE(EqualRect(&centred, &c.expected))
        << Describe(c.area) << " " << c.width << "x" << c.height << " gave " << Describe(centred);
  }
}

TEST(WindowArithmeticTest, WorkspaceCoordinatesStartAtThePrimaryWorkArea) {
  struct Case {
    RECT screen;
    POINT origin;
    RECT expected;
  };
  // The origin is subtracted from all four edges, so the size stays the same: with the taskbar at
  // the top, 414 - 48 = 366 and 714 - 48 = 666. A taskbar at the bottom does not move the origin,
  // and the coordinates then agree.
  const Case cases[] = {
      {{760, 414, 1160, 714}, {0, 48}, {760, 366, 1160, 666}},       // taskbar at the top
      {{792, 390, 1192, 690}, {64, 0}, {728, 390, 1128, 690}},       // taskbar on the left
      {{760, 366, 1160, 666}, {0, 0}, {760, 366, 1160, 666}},        // taskbar at the bottom
      {{-1460, 220, -460, 820}, {64, 48}, {-1524, 172, -524, 772}},  // left of the primary
  };
  for (const Case& c : cases) {
    RECT workspace = ScreenToWorkspace(c.screen, c.origin);
    EXPECT_TRUE(EqualRect(&workspace, &c.expected))
        << Describe(c.screen) << " gave " << Describe(workspace);
  }
}

TEST(WindowArithmeticTest, PointsArePackedAsSixteenBitWords) {
  struct Case {
    POINT point;
    LPARAM expected;
  };
  // x goes into the low word and y into the high word, each in two's complement: -5 is FFFB and 10
  // is 000A. Without masking, a negative x would spill into y's word. The expected values are not
  // sign-extended, so in a 64-bit LPARAM the upper half stays zero. 70000 is 0x11170, of which
  // 0x1170 remains.
  const Case cases[] = {
      {{-5, 10}, 0x000AFFFB},
      {{10, -5}, static_cast<LPARAM>(0xFFFB000Au)},
      {{0, 0}, 0},
      {{1919, 1079}, 0x0437077F},
      {{-1, -1}, 0xFFFFFFFF},
      {{-32768, 32767}, 0x7FFF8000},
      {{70000, 3}, 0x00031170},  // only the low 16 bits of each coordinate
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PackScreenPoint(c.point), c.expected) << c.point.x << ", " << c.point.y;
  }
}

TEST(WindowArithmeticTest, ResizeBordersAreFoundInsideTheEdges) {
  const RECT window = {100, 200, 500, 500};
  const int b = 6;
  struct Case {
    RECT rect;
    POINT point;
    LRESULT expected;
  };
  // With a border of 6 the left band covers x from 100 to 105 and the right band x from 494 to
  // 499; the top and bottom bands work the same way. A corner is where two bands meet, so (105,
  // 205) is a corner while (106, 205) is only the top. In the 10 pixel wide window, x = 105 lies
  // in both side bands and counts as left.
  const Case cases[] = {
      {window, {100, 200}, HTTOPLEFT},
      {window, {105, 205}, HTTOPLEFT},
      {window, {106, 205}, HTTOP},
      {window, {105, 206}, HTLEFT},
      {window, {106, 206}, HTCLIENT},
      {window, {499, 200}, HTTOPRIGHT},
      {window, {494, 205}, HTTOPRIGHT},
      {window, {493, 205}, HTTOP},
      {window, {100, 499}, HTBOTTOMLEFT},
      {window, {499, 499}, HTBOTTOMRIGHT},
      {window, {300, 494}, HTBOTTOM},
      {window, {300, 493}, HTCLIENT},
      {window, {494, 300}, HTRIGHT},
      {window, {300, 200}, HTTOP},
      {window, {100, 350}, HTLEFT},
      // Outside the rectangle: the right and bottom edges are exclusive.
      {window, {500, 300}, HTCLIENT},
      {window, {300, 500}, HTCLIENT},
      {window, {99, 300}, HTCLIENT},
      {window, {300, 199}, HTCLIENT},
      // Narrower and lower than two borders: left wins over right, top over bottom.
      {{100, 200, 110, 500}, {105, 300}, HTLEFT},
      {{100, 200, 110, 500}, {104, 499}, HTBOTTOMLEFT},
      {{100, 200, 110, 500}, {106, 300}, HTRIGHT},
      {{100, 200, 500, 210}, {300, 204}, HTTOP},
      {{100, 200, 500, 210}, {300, 206}, HTBOTTOM},
      {{100, 200, 110, 210}, {105, 205}, HTTOPLEFT},
      // Left of and above the primary monitor.
      {{-400, -300, -100, -50}, {-400, -300}, HTTOPLEFT},
      {{-400, -300, -100, -50}, {-101, -51}, HTBOTTOMRIGHT},
      {{-400, -300, -100, -50}, {-200, -51}, HTBOTTOM},
      {{-400, -300, -100, -50}, {-200, -200}, HTCLIENT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResizeBorderCode(c.rect, b, c.point), c.expected)
        << Describe(c.rect) << " at " << c.point.x << ", " << c.point.y;
  }
  // A border of zero has no bands, so even the corner pixel belongs to the client area.
  EXPECT_EQ(ResizeBorderCode(window, 0, {100, 200}), HTCLIENT);
}

TEST(WindowArithmeticTest, MaximisedWindowsCoverTheWorkAreaRelativeToTheirMonitor) {
  struct Case {
    const char* name;
    RECT monitor;
    RECT work;
    POINT position;
    POINT size;
  };
  // The position is the work area's corner minus the monitor's corner, not a screen position: on
  // the left monitor -1220 - -1280 = 60. The size is that of the work area, for example 1280 by
  // 994 on the second monitor.
  const Case cases[] = {
      {"no taskbar", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {0, 0}, {1920, 1080}},
      {"taskbar at the bottom", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {0, 0}, {1920, 1040}},
      {"taskbar at the top", {0, 0, 1920, 1080}, {0, 40, 1920, 1080}, {0, 40}, {1920, 1040}},
      {"taskbar on the left", {0, 0, 1920, 1080}, {60, 0, 1920, 1080}, {60, 0}, {1860, 1080}},
      {"second monitor", {1920, 0, 3200, 1024}, {1920, 30, 3200, 1024}, {0, 30}, {1280, 994}},
      {"monitor left of the primary",
       {-1280, -200, 0, 824},
       {-1220, -200, 0, 824},
       {60, 0},
       {1220, 1024}},
  };
  for (const Case& c : cases) {
    MINMAXINFO info = {};
    // Values other than zero, so that a write to the minimum would show against the zeroed
    // structure.
    info.ptMinTrackSize = {123, 45};
    SetMaximizedToWorkArea(c.monitor, c.work, &info);
    EXPECT_EQ(info.ptMaxPosition.x, c.position.x) << c.name;
    EXPECT_EQ(info.ptMaxPosition.y, c.position.y) << c.name;
    EXPECT_EQ(info.ptMaxSize.x, c.size.x) << c.name;
    EXPECT_EQ(info.ptMaxSize.y, c.size.y) << c.name;
    // The track size limits how large the window may become, so it has to agree with the maximised
    // size.
    EXPECT_EQ(info.ptMaxTrackSize.x, c.size.x) << c.name;
    EXPECT_EQ(info.ptMaxTrackSize.y, c.size.y) << c.name;
    // The system's minimum is left alone.
    EXPECT_EQ(info.ptMinTrackSize.x, 123) << c.name;
  }
}

}  // namespace
