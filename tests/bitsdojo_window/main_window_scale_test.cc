// The host's main window under the kit, dragged between two monitors of different scale, as
// Windows gives them.
#include <flutter_windows.h>
#include <gtest/gtest.h>

#include <vector>

#include "monitors/monitor_layout.h"
#include "move_loop_release.h"
#include "started_app.h"
#include "support/monitor_dpi.h"
#include "win32_window.h"

namespace kit_test {
namespace {

constexpr UINT kSecondMonitorDpi = 144;

int Scaled(LONG length, UINT to, UINT from) {
  return MulDiv(length, static_cast<int>(to), static_cast<int>(from));
}

// Dragged by the Flutter side's drag area from the first monitor onto the second, the window is
// told the new DPI on the way.
TEST(MainWindowScaleTest, DraggedToAMonitorOfAnotherScaleItKeepsItsLogicalSizeAndTheKitsLimits) {
  const std::vector<orvik_test::Monitor> monitors = orvik_test::MonitorsLeftToRight();
  ASSERT_EQ(monitors.size(), 2u);
  const UINT first_dpi = FlutterDesktopGetDpiForMonitor(monitors[0].handle);
  orvik_test::MonitorDpi monitor_dpi;
  monitor_dpi.SetMonitorDpi(monitors[1].handle, kSecondMonitorDpi);
  bitsdojo_window::BDWPublicAPI* kit = ExportedApi()->publicAPI;

  SetCursorPos(960, 540);
  Win32Window window;
  ASSERT_TRUE(window.Create(L"Orvik", {100, 100}, {800, 600}));
  HWND hwnd = window.Handle();
  kit->setWindowCanBeShown(true);
  ShowWindow(hwnd, SW_SHOW);
  const SIZE min_size = {500, 400};
  kit->setMinSize(min_size.cx, min_size.cy);
  RECT before = {};
  GetWindowRect(hwnd, &before);
  ASSERT_EQ(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONULL), monitors[0].handle);

  SetCursorPos(before.left + 200, before.top + 10);
  const RECT& second = monitors[1].info.rcMonitor;
  {
    MoveLoopRelease drag(hwnd, {second.left + 200, second.top + 100});
    SetCapture(hwnd);
    EXPECT_TRUE(ExportedApi()->privateAPI->dragAppWindow());
  }
  RECT after = {};
  GetWindowRect(hwnd, &after);
  ASSERT_EQ(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONULL), monitors[1].handle)
      << ::testing::PrintToString(after);
  EXPECT_EQ(GetDpiForWindow(hwnd), kSecondMonitorDpi);
  EXPECT_EQ(after.right - after.left,
            Scaled(before.right - before.left, kSecondMonitorDpi, first_dpi));
  EXPECT_EQ(after.bottom - after.top,
            Scaled(before.bottom - before.top, kSecondMonitorDpi, first_dpi));

  // The kit's limits, in logical units, hold at the second monitor's scale.
  SetWindowPos(hwnd, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(hwnd, &after);
  EXPECT_EQ(after.right - after.left, Scaled(min_size.cx, kSecondMonitorDpi, 96));
  EXPECT_EQ(after.bottom - after.top, Scaled(min_size.cy, kSecondMonitorDpi, 96));
}

}  // namespace
}  // namespace kit_test
