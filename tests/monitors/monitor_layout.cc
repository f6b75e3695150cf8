/*
 * Lists the desktop's monitors from left to right and formats rectangles as text.
 * MonitorsLeftToRight hands its vector to CollectMonitor through the enumeration's data parameter,
 * and sorts it once the enumeration has returned.
 */
#include "monitor_layout.h"

#include <algorithm>

namespace orvik_test {

namespace {

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  Monitor entry = {monitor, {}};
  // The size tells GetMonitorInfoW to fill the extended structure, including szDevice.
  entry.info.cbSize = sizeof(entry.info);
  if (GetMonitorInfoW(monitor, &entry.info)) {
    reinterpret_cast<std::vector<Monitor>*>(data)->push_back(entry);
  }
  // TRUE continues the enumeration, even after a monitor whose information could not be read.
  return TRUE;
}

}  // namespace

std::vector<Monitor> MonitorsLeftToRight() {
  std::vector<Monitor> monitors;
  EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
  std::sort(monitors.begin(), monitors.end(), [](const auto& a, const auto& b) {
    return a.info.rcMonitor.left < b.info.rcMonitor.left;
  });
  return monitors;
}

std::string RectText(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "-" +
         std::to_string(rect.right) + "," + std::to_string(rect.bottom);
}

}  // namespace orvik_test
