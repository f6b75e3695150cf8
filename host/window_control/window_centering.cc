/*
 * Centres windows in two ways: CenterWindowRestoreBounds rewrites the stored placement, while the
 * other operations move the current rectangle through CenterWindowInRect. Both ways leave
 * fullscreen before measuring the window. The operations that look up a screen or parent do so
 * first, so a failed lookup leaves the target and its hold as they were.
 */
#include "window_control/window_centering.h"

#include "window_control/fullscreen.h"
#include "window_control/held_windows.h"

namespace {

constexpr UINT kMoveOnlyFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

bool ReadNearestMonitor(HWND window, MONITORINFO* monitor) {
  *monitor = {};
  monitor->cbSize = sizeof(*monitor);
  return GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), monitor) != FALSE;
}

// The top left corner of the primary monitor's work area: the origin of the workspace
// coordinates in which a top-level window's placement keeps its normal rectangle.
POINT WorkspaceOrigin() {
  MONITORINFO primary = {};
  primary.cbSize = sizeof(primary);
  if (!GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary)) {
    return {0, 0};
  }
  return {primary.rcWork.left - primary.rcMonitor.left, primary.rcWork.top - primary.rcMonitor.top};
}

}  // namespace

RECT ScreenToWorkspace(const RECT& rect, POINT workspace_origin) {
  // With a 48 pixel taskbar along the top of the primary monitor the origin is (0, 48), so a
  // screen top of 300 is stored as 252.
  return {rect.left - workspace_origin.x, rect.top - workspace_origin.y,
          rect.right - workspace_origin.x, rect.bottom - workspace_origin.y};
}

RECT CenteredRect(const RECT& area, int width, int height) {
  // For an area from 0 to 1920, a width of 800 gives left 560, and a width of 2000 gives -40.
  int left = area.left + ((area.right - area.left) - width) / 2;
  int top = area.top + ((area.bottom - area.top) - height) / 2;
  return {left, top, left + width, top + height};
}

void CenterWindowRestoreBounds(HWND window) {
  if (!window || !IsWindow(window)) return;
  // Must precede the placement read, which would otherwise return the fullscreen bounds instead of
  // the restored ones.
  LeaveFullscreenBeforePlacing(window);
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  if (!GetWindowPlacement(window, &placement)) return;
  const RECT& normal = placement.rcNormalPosition;
  int width = normal.right - normal.left;
  int height = normal.bottom - normal.top;
  // An empty normal rectangle has no size to keep, so the window's current size stands in.
  if (width <= 0 || height <= 0) {
    RECT rect = {};
    if (!GetWindowRect(window, &rect)) return;
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
  }
  MONITORINFO monitor;
  if (!ReadNearestMonitor(window, &monitor)) return;
  // Tool windows keep their placement in screen coordinates; all others in workspace ones, so a
  // taskbar at the top or left would otherwise push the window off centre by its own size.
  RECT centred = CenteredRect(monitor.rcWork, width, height);
  bool tool_window = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
  placement.rcNormalPosition =
      tool_window ? centred : ScreenToWorkspace(centred, WorkspaceOrigin());
  // Replaces the state that was read, which would keep a maximised window maximised.
  placement.showCmd = SW_SHOWNORMAL;
  SetWindowPlacement(window, &placement);
}

void CenterWindowInRect(HWND window, const RECT& area) {
  // Done before measuring: a fullscreen window would be centred at the size of its monitor.
  LeaveFullscreenBeforePlacing(window);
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
  // Released after the move, so the hold lasts while the window is being placed.
  ReleaseHeldWindow(target);
}

void CenterWindowOnParent(HWND target, HWND parent) {
  RECT parent_rect = {};
  if (!GetWindowRect(parent, &parent_rect)) return;
  CenterWindowInRect(target, parent_rect);
  ReleaseHeldWindow(target);
}
