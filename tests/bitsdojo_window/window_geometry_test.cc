/*
 * Checks the geometry functions with fixed tables of rectangles, so the results do not depend on
 * the real monitors, DPI or windows. Each row gives the input and the exact expected result, with
 * emphasis on the pixels and sizes where the answer changes.
 */
#include "bitsdojo_window_windows/window_geometry.h"

#include <gtest/gtest.h>

#include "host_windows.h"

namespace bitsdojo_window {
namespace {

// Right and bottom are exclusive. With a border 4 wide and 6 high, x 100 to 103 is the left border
// and 496 to 499 the right one; y 200 to 205 is the top and 594 to 599 the bottom. At x 500 or y
// 600 the point is already outside.
TEST(WindowGeometryTest, HitTestFrame) {
  const RECT window{100, 200, 500, 600};
  // The two thicknesses differ so that swapping the axes would fail.
  const SIZE border{4, 6};
  struct Case {
    POINT point;
    int expected;
  };
  const Case cases[] = {
      {{100, 400}, HTLEFT},       {{103, 400}, HTLEFT},        {{104, 400}, HTCLIENT},
      {{499, 400}, HTRIGHT},      {{496, 400}, HTRIGHT},       {{495, 400}, HTCLIENT},
      {{300, 200}, HTTOP},        {{300, 205}, HTTOP},         {{300, 206}, HTCLIENT},
      {{300, 599}, HTBOTTOM},     {{300, 594}, HTBOTTOM},      {{300, 593}, HTCLIENT},
      {{100, 200}, HTTOPLEFT},    {{103, 205}, HTTOPLEFT},     {{499, 200}, HTTOPRIGHT},
      {{100, 599}, HTBOTTOMLEFT}, {{499, 599}, HTBOTTOMRIGHT}, {{496, 594}, HTBOTTOMRIGHT},
      {{99, 400}, HTNOWHERE},     {{500, 400}, HTNOWHERE},     {{300, 199}, HTNOWHERE},
      {{300, 600}, HTNOWHERE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitTestFrame(window, c.point, border), c.expected)
        << "at " << c.point.x << "," << c.point.y;
  }
}

// Half the free space is added to the work area's own origin: on the second monitor 1920 + (1920 -
// 800) / 2 = 2480. Each axis is limited separately, so a window 2000 wide in an area 1820 wide
// starts at its left edge, 100, yet is still centred vertically at 50 + (990 - 600) / 2 = 245.
TEST(WindowGeometryTest, CentreInWorkArea) {
  struct Case {
    SIZE size;
    RECT work;
    POINT expected;
  };
  const Case cases[] = {
      {{800, 600}, {0, 0, 1920, 1040}, {560, 220}},
      {{801, 601}, {0, 0, 1920, 1040}, {559, 219}},       // odd remainders round down
      {{800, 600}, {1920, 40, 3840, 1080}, {2480, 260}},  // second monitor, taskbar on top
      {{800, 600}, {-1280, 0, 0, 1024}, {-1040, 212}},    // monitor left of the primary
      {{2000, 1200}, {0, 0, 1920, 1040}, {0, 0}},         // larger: top-left stays reachable
      {{2000, 600}, {100, 50, 1920, 1040}, {100, 245}},
  };
  for (const Case& c : cases) {
    const POINT origin = CentreInWorkArea(c.size, c.work);
    EXPECT_EQ(origin.x, c.expected.x);
    EXPECT_EQ(origin.y, c.expected.y);
  }
}

// The position is the work area's origin minus the monitor's, while the size is the work area's
// own. In the third row 1980 - 1920 gives 60, and 3840 - 1980 gives a width of 1860.
TEST(WindowGeometryTest, MaximisedPlacementIsRelativeToTheMonitor) {
  struct Case {
    RECT monitor;
    RECT work;
    POINT position;
    SIZE size;
  };
  const Case cases[] = {
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {0, 0}, {1920, 1040}},
      {{0, 0, 1920, 1080}, {0, 40, 1920, 1080}, {0, 40}, {1920, 1040}},
      {{1920, 0, 3840, 1080}, {1980, 0, 3840, 1080}, {60, 0}, {1860, 1080}},
      {{-1280, -200, 0, 824}, {-1280, -200, 0, 784}, {0, 0}, {1280, 984}},
  };
  for (const Case& c : cases) {
    const MaximisedPlacement placement = MaximisedPlacementFor(c.monitor, c.work);
    EXPECT_EQ(placement.position.x, c.position.x);
    EXPECT_EQ(placement.position.y, c.position.y);
    EXPECT_EQ(placement.size.cx, c.size.cx);
    EXPECT_EQ(placement.size.cy, c.size.cy);
  }
}

// Clipping applies when maximised and overlapping the work area: -8 becomes 0 and 1928 becomes
// 1920. The same rectangle passes unchanged when not maximised.
TEST(WindowGeometryTest, ClientRectForFrame) {
  const RECT work{0, 0, 1920, 1040};
  struct Case {
    RECT proposed;
    bool maximised;
    RECT expected;
  };
  const Case cases[] = {
      {{100, 100, 900, 700}, false, {100, 100, 900, 700}},
      {{-8, -8, 1928, 1048}, false, {-8, -8, 1928, 1048}},
      {{-8, -8, 1928, 1048}, true, {0, 0, 1920, 1040}},  // overhanging frame clipped
      {{0, 0, 1920, 1040}, true, {0, 0, 1920, 1040}},
      {{2000, 0, 2800, 600}, true, {2000, 0, 2800, 600}},  // off the work area: left as it is
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClientRectForFrame(c.proposed, c.maximised, work), c.expected);
  }
}

}  // namespace
}  // namespace bitsdojo_window
