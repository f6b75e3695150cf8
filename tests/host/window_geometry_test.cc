/*
 * Checks two pieces of window placement arithmetic against tables: scaling a length by the factor
 * of a DPI value, and centring an extent on a screen.
 */
#include "window_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowGeometryTest, ScalesAndTruncatesTowardZero) {
  struct Case {
    int value;
    unsigned int dpi;
    int expected;
  };
  // 295 at 144 DPI is 442.5 and gives 442; -295 gives -442, where rounding down would give -443.
  const Case cases[] = {
      {295, 144, 442},   {166, 144, 249}, {1330, 144, 1995}, {748, 144, 1122},
      {1330, 120, 1662}, {748, 120, 935}, {1330, 96, 1330},  {-295, 144, -442},
      {-1, 120, -1},     {0, 192, 0},     {748, 192, 1496},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleByFactor(c.value, ScaleFactorForDpi(c.dpi)), c.expected)
        << c.value << " at " << c.dpi << " DPI";
  }
}

TEST(WindowGeometryTest, CentresOnTheScreenAndNeverGoesNegative) {
  struct Case {
    int screen;
    int extent;
    int expected;
  };
  // 800 - 1330 is negative, so the origin is held at 0 instead of -265.
  const Case cases[] = {
      {1921, 1330, 295},  // 591 / 2, truncated
      {1920, 1330, 295}, {1080, 748, 166}, {1331, 1330, 0}, {1330, 1330, 0},
      {1329, 1330, 0},   {800, 1330, 0},   {747, 748, 0},   {0, 748, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CenteredOrigin(c.screen, c.extent), c.expected) << c.screen << " / " << c.extent;
  }
}

}  // namespace
