/*
 * Checks that the desktop has the two expected monitors and that Win32 assigns points and windows
 * to them by position. The tests index the list from MonitorsLeftToRight, so each one first
 * requires exactly two entries. The window tests create a real window, move or maximise it, pump
 * its messages and then read back its rectangle and monitor.
 */
#include "monitor_layout.h"

#include <gtest/gtest.h>

#include "support/wait_until.h"
#include "top_level_window.h"

namespace orvik_test {
namespace {

// Lies wholly on the first monitor, so a later result on the second can only come from the move.
constexpr RECT kOnFirst = {100, 100, 500, 400};

TEST(MonitorLayoutTest, TwoMonitorsSideBySide) {
  std::vector<Monitor> monitors = MonitorsLeftToRight();
  ASSERT_EQ(monitors.size(), 2u);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(RectText(monitors[0].info.rcMonitor), RectText(kFirstMonitor));
  EXPECT_EQ(RectText(monitors[1].info.rcMonitor), RectText(kSecondMonitor));
  // No taskbar: each work area is its whole monitor.
  EXPECT_EQ(RectText(monitors[0].info.rcWork), RectText(kFirstMonitor));
  EXPECT_EQ(RectText(monitors[1].info.rcWork), RectText(kSecondMonitor));
  EXPECT_EQ(monitors[0].info.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
  EXPECT_EQ(monitors[1].info.dwFlags, 0u);
  EXPECT_STRNE(monitors[0].info.szDevice, monitors[1].info.szDevice);

  // The "screen" is the primary monitor; the virtual screen spans both.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  RECT virtual_screen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                         0, 0};
  // The metrics give the virtual screen's size, not its far edges, so the origin is added. The
  // width is 1920 + 1280 = 3200 and the height that of the taller monitor, 1080.
  virtual_screen.right = virtual_screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  virtual_screen.bottom = virtual_screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  EXPECT_EQ(RectText(virtual_screen), "0,0-3200,1080");
  RECT work_area = {};
  // SPI_GETWORKAREA reports the primary monitor only, hence the comparison with the first entry.
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work_area, 0));
  EXPECT_EQ(RectText(work_area), RectText(monitors[0].info.rcWork));
}

TEST(MonitorLayoutTest, MonitorFromPointPicksTheMonitorUnderThePoint) {
  constexpr int kNone = -1;
  struct Case {
    const char* where;
    POINT point;
    DWORD flags;
    int monitor;  // index from the left, or kNone
  };
  // Right and bottom edges are exclusive: x = 1919 is still on the first monitor and 1920 already
  // on the second. The point (2500, 1050) lies in the strip between the second's bottom at 1024
  // and the virtual screen's at 1080, which belongs to no monitor, so the flags alone decide the
  // result. The nearest is the second, some 27 px above, against 581 px to the first.
  const Case cases[] = {
      {"top left of the first", {0, 0}, MONITOR_DEFAULTTONULL, 0},
      {"last pixel of the first", {1919, 1079}, MONITOR_DEFAULTTONULL, 0},
      {"first column of the second", {1920, 0}, MONITOR_DEFAULTTONULL, 1},
      {"last pixel of the second", {3199, 1023}, MONITOR_DEFAULTTONULL, 1},
      {"below the shorter second", {2500, 1050}, MONITOR_DEFAULTTONULL, kNone},
      {"below the shorter second, nearest", {2500, 1050}, MONITOR_DEFAULTTONEAREST, 1},
      {"below the shorter second, primary", {2500, 1050}, MONITOR_DEFAULTTOPRIMARY, 0},
      {"right of both, nearest", {3500, 500}, MONITOR_DEFAULTTONEAREST, 1},
      {"left of both, nearest", {-100, 500}, MONITOR_DEFAULTTONEAREST, 0},
  };
  std::vector<Monitor> monitors = MonitorsLeftToRight();
  ASSERT_EQ(monitors.size(), 2u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    HMONITOR expected = c.monitor == kNone ? nullptr : monitors[c.monitor].handle;
    EXPECT_EQ(MonitorFromPoint(c.point, c.flags), expected);
  }
}

TEST(MonitorLayoutTest, MonitorFromWindowFollowsAMovedWindow) {
  struct Case {
    const char* where;
    RECT rect;
    int monitor;  // index from the left
  };
  // A window belongs to the monitor that holds the largest part of its area. The two straddling
  // windows have the same height on both sides of x = 1920, so the widths decide: 280 beats 120,
  // and 220 beats 80.
  const Case cases[] = {
      {"inside the second", {2100, 200, 2500, 500}, 1},
      {"120 px on the first, 280 on the second", {1800, 100, 2200, 400}, 1},
      {"220 px on the first, 80 on the second", {1700, 100, 2000, 400}, 0},
      {"right edge of the second, below the first's bottom", {2800, 900, 3200, 1020}, 1},
  };
  std::vector<Monitor> monitors = MonitorsLeftToRight();
  ASSERT_EQ(monitors.size(), 2u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // STATIC is a system class and needs no registration. Each case gets a new window, so no
    // position carries over from the case before.
    UniqueWindow window = ShowTopLevelWindow(L"STATIC", kOnFirst);
    ASSERT_TRUE(window);
    ASSERT_EQ(MonitorFromWindow(window.get(), MONITOR_DEFAULTTONULL), monitors[0].handle);

    ASSERT_TRUE(SetWindowPos(window.get(), nullptr, c.rect.left, c.rect.top,
                             c.rect.right - c.rect.left, c.rect.bottom - c.rect.top,
                             SWP_NOZORDER | SWP_NOACTIVATE));
    PumpMessages();
    EXPECT_EQ(RectText(WindowRect(window.get())), RectText(c.rect));
    EXPECT_EQ(MonitorFromWindow(window.get(), MONITOR_DEFAULTTONULL), monitors[c.monitor].handle);
  }
}

TEST(MonitorLayoutTest, AWindowMaximisedOnTheSecondMonitorCoversItsWorkArea) {
  std::vector<Monitor> monitors = MonitorsLeftToRight();
  ASSERT_EQ(monitors.size(), 2u);
  // Maximising uses the monitor the window is on, so it has to start on the second.
  UniqueWindow window = ShowTopLevelWindow(L"STATIC", {2100, 200, 2500, 500});
  ASSERT_TRUE(window);

  ShowWindow(window.get(), SW_MAXIMIZE);
  PumpMessages();
  EXPECT_TRUE(IsZoomed(window.get()));
  // The sizing frame lies just outside the work area.
  RECT expected = monitors[1].info.rcWork;
  // InflateRect moves all four edges outward. If frame and padding came to 8, 1920,0-3200,1024
  // would become 1912,-8-3208,1032. The padding has a single metric, used for both directions.
  InflateRect(&expected, GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER),
              GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER));
  EXPECT_EQ(RectText(WindowRect(window.get())), RectText(expected));
  // The frame overlaps the first monitor by a few columns, yet the larger share keeps the window
  // on the second.
  EXPECT_EQ(MonitorFromWindow(window.get(), MONITOR_DEFAULTTONULL), monitors[1].handle);
}

}  // namespace
}  // namespace orvik_test
