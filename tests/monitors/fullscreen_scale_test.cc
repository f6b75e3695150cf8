// Two monitors of different scale, as Windows gives them: a fullscreen window moved from one to
// the other.
#include <flutter_windows.h>
#include <gtest/gtest.h>

#include <vector>

#include "monitor_layout.h"
#include "support/monitor_dpi.h"
#include "test_window.h"
#include "window_control/fullscreen.h"

namespace window_control_test {
namespace {

using orvik_test::Monitor;

// One and a half times the 96 DPI that Windows treats as 100% scale.
constexpr UINT kSecondMonitorDpi = 144;

// MulDiv rounds to the nearest integer instead of truncating: 33 from 96 to 144 DPI is 49.5 and
// gives 50.
int Scaled(LONG length, UINT to, UINT from) {
  return MulDiv(length, static_cast<int>(to), static_cast<int>(from));
}

class MonitorScaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    monitors_ = orvik_test::MonitorsLeftToRight();
    // A fatal failure here also skips the test body, so indexes 0 and 1 are valid wherever Screen
    // is called.
    ASSERT_EQ(monitors_.size(), 2u);
    first_dpi_ = FlutterDesktopGetDpiForMonitor(monitors_[0].handle);
    monitor_dpi_.SetMonitorDpi(monitors_[1].handle, kSecondMonitorDpi);
  }

  const RECT& Screen(size_t index) const { return monitors_[index].info.rcMonitor; }

  std::vector<Monitor> monitors_;
  UINT first_dpi_ = 0;
  orvik_test::MonitorDpi monitor_dpi_;
};

// A fullscreen window that the system moves over the other monitor is told that monitor's DPI
// with a suggested rectangle that no longer covers it.
TEST_F(MonitorScaleTest, AFullscreenWindowMovedToAMonitorOfAnotherScaleCoversItAndLeavesOntoIt) {
  for (bool custom : {false, true}) {
    SCOPED_TRACE(custom ? "custom chrome" : "system frame");
    const std::unique_ptr<TestWindow> window = FramedWindow(custom);
    HWND hwnd = window->hwnd();
    // Taken before fullscreen, since the rectangle expected on leaving is derived from it.
    const RECT before = window->Rect();
    SetWindowFullscreen(hwnd, true);
    ASSERT_TRUE(RectEquals(window->Rect(), Screen(0))) << Describe(window->Rect());

    const RECT& second = Screen(1);
    SetWindowPos(hwnd, nullptr, second.left, second.top, second.right - second.left,
                 second.bottom - second.top, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(FlutterDesktopGetDpiForHWND(hwnd), kSecondMonitorDpi);
    EXPECT_TRUE(IsWindowFullscreen(hwnd));
    EXPECT_TRUE(RectEquals(window->Rect(), second)) << Describe(window->Rect());

    SetWindowFullscreen(hwnd, false);
    const RECT& first = Screen(0);
    // Only the offset from the monitor's corner scales, not the screen coordinate: at a first DPI
    // of 96, a window 100 from the left edge lands 150 from the second monitor's, at 1920 + 150 =
    // 2070.
    const LONG left = second.left + Scaled(before.left - first.left, kSecondMonitorDpi, first_dpi_);
    const LONG top = second.top + Scaled(before.top - first.top, kSecondMonitorDpi, first_dpi_);
    // Width and height are scaled on their own and then added. Scaling the far edges instead could
    // differ by a pixel: offset 33 and width 33 give 50 + 50 = 100, but 66 scales to 99.
    const RECT expected = {left, top,
                           left + Scaled(before.right - before.left, kSecondMonitorDpi, first_dpi_),
                           top + Scaled(before.bottom - before.top, kSecondMonitorDpi, first_dpi_)};
    EXPECT_TRUE(RectEquals(window->Rect(), expected)) << Describe(window->Rect());
  }
}

}  // namespace
}  // namespace window_control_test
