#include "frame_geometry.h"

#include <gtest/gtest.h>

#include "host_windows.h"

namespace bitsdojo_window {
namespace {

TEST(FrameGeometryTest, HitTestClientPoint) {
  const RECT client{0, 0, 400, 300};
  struct Case {
    POINT point;
    int expected;
  };
  // Four pixels at the left and top; at the right and bottom only what lies past 400-4 and 300-4.
  const Case cases[] = {
      {{0, 150}, HTLEFT},          {{3, 150}, HTLEFT},     {{4, 150}, HTCLIENT},
      {{399, 150}, HTRIGHT},       {{397, 150}, HTRIGHT},  {{396, 150}, HTCLIENT},
      {{200, 0}, HTTOP},           {{200, 3}, HTTOP},      {{200, 4}, HTCLIENT},
      {{200, 299}, HTBOTTOM},      {{200, 297}, HTBOTTOM}, {{200, 296}, HTCLIENT},
      {{0, 0}, HTTOPLEFT},         {{399, 0}, HTTOPRIGHT}, {{0, 299}, HTBOTTOMLEFT},
      {{399, 299}, HTBOTTOMRIGHT}, {{200, 150}, HTCLIENT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitTestClientPoint(c.point, client, 4), c.expected)
        << "at " << c.point.x << "," << c.point.y;
  }
}

TEST(FrameGeometryTest, OnlyARectanglePastEverySideOvershoots) {
  const RECT work{0, 48, 1920, 1080};
  EXPECT_TRUE(OvershootsWorkArea({-8, 40, 1928, 1088}, work));
  EXPECT_FALSE(OvershootsWorkArea({0, 0, 1920, 1080}, work)) << "the monitor, as fullscreen has it";
  EXPECT_FALSE(OvershootsWorkArea(work, work));
  EXPECT_FALSE(OvershootsWorkArea({-8, 40, 1928, 1080}, work));
  EXPECT_FALSE(OvershootsWorkArea({-8, 48, 1928, 1088}, work));
}

TEST(FrameGeometryTest, KitClientRect) {
  const RECT window{100, 200, 900, 800};
  struct Case {
    bool maximized;
    double scale;
    int cut;
    RECT expected;
  };
  const Case cases[] = {
      {false, 1.0, 8, {100, 199, 900, 800}}, {true, 1.0, 0, {100, 198, 900, 800}},
      {true, 1.0, 8, {92, 190, 908, 808}},   {true, 1.5, 8, {88, 185, 912, 812}},
      {true, 1.25, 3, {96, 193, 904, 804}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KitClientRect(window, c.maximized, c.scale, c.cut), c.expected)
        << c.maximized << " " << c.scale << " " << c.cut;
  }
}

TEST(FrameGeometryTest, ScaleToScreenTruncates) {
  const SIZE at_144 = ScaleToScreen({401, 301}, 144);
  EXPECT_EQ(at_144.cx, 601);
  EXPECT_EQ(at_144.cy, 451);
  const SIZE at_120 = ScaleToScreen({401, 301}, 120);
  EXPECT_EQ(at_120.cx, 501);
  EXPECT_EQ(at_120.cy, 376);
}

}  // namespace
}  // namespace bitsdojo_window
