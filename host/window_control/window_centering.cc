#include "window_control/window_centering.h"

#include "window_control/held_windows.h"

namespace {

constexpr UINT kMoveOnlyFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

bool ReadNearestMonitor(HWND window, MONITORINFO* monitor) {
  *monitor = {};
  monitor->cbSize = sizeof(*monitor);
  return GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), monitor) != FALSE;
}

}  // namespace

RECT CenteredRect(const RECT& area, int width, int height) {
  int left = area.left + ((area.right - area.left) - width) / 2;
  int top = area.top + ((area.bottom - area.top) - height) / 2;
  return {left, top, left + width, top + height};
}

void CenterWindowRestoreBounds(HWND window) {
  if (!window || !IsWindow(window)) return;
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  if (!GetWindowPlacement(window, &placement)) return;
  const RECT& normal = placement.rcNormalPosition;
  int width = normal.right - normal.left;
  int height = normal.bottom - normal.top;
  if (width <= 0 || height <= 0) {
    RECT rect = {};
    if (!GetWindowRect(window, &rect)) return;
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
  }
  MONITORINFO monitor;
  if (!ReadNearestMonitor(window, &monitor)) return;
  placement.rcNormalPosition = CenteredRect(monitor.rcWork, width, height);
  placement.showCmd = SW_SHOWNORMAL;
  SetWindowPlacement(window, &placement);
}

void CenterWindowInRect(HWND window, const RECT& area) {
  RECT rect = {};
  if (!GetWindowRect(window, &rect)) return;
  RECT centred = CenteredRect(area, rect.right - rect.left, rect.bottom - rect.top);
  SetWindowPos(window, nullptr, centred.left, centred.top, 0, 0, kMoveOnlyFlags);
}

void CenterWindowOnCurrentScreen(HWND target, HWND current) {
  HWND foreground = GetForegroundWindow();
  MONITORINFO monitor;
  if (!ReadNearestMonitor(foreground ? foreground : current, &monitor)) return;
  CenterWindowInRect(target, monitor.rcWork);
  ReleaseHeldWindow(target);
}

void CenterWindowOnParent(HWND target, HWND parent) {
  RECT parent_rect = {};
  if (!GetWindowRect(parent, &parent_rect)) return;
  CenterWindowInRect(target, parent_rect);
  ReleaseHeldWindow(target);
}
