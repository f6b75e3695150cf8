#ifndef ORVIK_TESTS_MONITORS_MONITOR_LAYOUT_H_
#define ORVIK_TESTS_MONITORS_MONITOR_LAYOUT_H_

#include <windows.h>

#include <string>
#include <vector>

namespace orvik_test {

// The monitors of the two-monitor desktop (scripts/wine-env.sh): the primary, then a smaller one
// on its right, tops aligned.
constexpr RECT kFirstMonitor = {0, 0, 1920, 1080};
constexpr RECT kSecondMonitor = {1920, 0, 3200, 1024};

struct Monitor {
  HMONITOR handle;
  MONITORINFOEXW info;
};

// The monitors EnumDisplayMonitors reports, ordered from left to right.
std::vector<Monitor> MonitorsLeftToRight();

// "left,top-right,bottom", so that a failed comparison shows the whole rectangle.
std::string RectText(const RECT& rect);

}  // namespace orvik_test

#endif  // ORVIK_TESTS_MONITORS_MONITOR_LAYOUT_H_
