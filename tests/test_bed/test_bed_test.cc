/*
 * Asks the system for the primary monitor, its work area and the DPI, each by two routes, and
 * compares the answers with CurrentTestBed().
 */
#include "support/test_bed.h"

#include <gtest/gtest.h>

#include <string>

namespace orvik_test {
namespace {

// RECT has no ==; as text, a mismatch also shows all four edges, such as 0,0-1920,1032.
std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

TEST(TestBedTest, TheSystemReportsTheMonitorAndWorkAreaOfThePass) {
  const TestBed& bed = CurrentTestBed();
  SCOPED_TRACE(bed.name);
  MONITORINFO primary = {};
  primary.cbSize = sizeof(primary);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary));
  EXPECT_EQ(Describe(primary.rcMonitor), Describe(bed.monitor));
  EXPECT_EQ(Describe(primary.rcWork), Describe(bed.work_area));
  RECT work = {};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(Describe(work), Describe(bed.work_area));
  // These are a width and a height; they equal right and bottom because the beds' monitors start
  // at 0,0.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), bed.monitor.right);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), bed.monitor.bottom);
}

TEST(TestBedTest, TheSystemRunsAtTheDpiOfThePass) {
  const TestBed& bed = CurrentTestBed();
  SCOPED_TRACE(bed.name);
  // Windows reports 96 to a process that is not DPI-aware, so the dpi-144 bed also needs an aware
  // test program.
  EXPECT_EQ(GetDpiForSystem(), bed.dpi);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), static_cast<int>(bed.dpi));
  ReleaseDC(nullptr, screen);
}

}  // namespace
}  // namespace orvik_test
