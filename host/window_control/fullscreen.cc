#include "window_control/fullscreen.h"

#include <flutter_windows.h>

#include "window_control/focus_window.h"

std::map<HWND, FullscreenState> fullscreen_states;

namespace {

constexpr LONG_PTR kFrameStyles = WS_CAPTION | WS_THICKFRAME;
constexpr LONG_PTR kEdgeExStyles =
    WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
constexpr UINT kFrameChangedFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;

// The window's record, made when it has none. The calls below that place a window send it
// messages, and Dart's work inside them may destroy it and drop its record: no reference into
// the map is held across them, each step looks the record up again.
FullscreenState& StateOf(HWND window) {
  auto found = fullscreen_states.find(window);
  if (found != fullscreen_states.end()) return found->second;
  FullscreenState state = {};
  state.saved_placement.length = sizeof(state.saved_placement);
  return fullscreen_states.emplace(window, state).first->second;
}

// The record of a window that still has one, or null.
FullscreenState* FindState(HWND window) {
  auto found = fullscreen_states.find(window);
  return found == fullscreen_states.end() ? nullptr : &found->second;
}

// The placement that leaving fullscreen goes back to: a minimised window goes back to what it
// was before it was minimised.
WINDOWPLACEMENT PlacementToRestore(WINDOWPLACEMENT placement) {
  if (placement.showCmd == SW_SHOWMINIMIZED || placement.showCmd == SW_MINIMIZE ||
      placement.showCmd == SW_SHOWMINNOACTIVE) {
    placement.showCmd =
        (placement.flags & WPF_RESTORETOMAXIMIZED) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  }
  return placement;
}

// A fullscreen window is a normal window that covers its monitor: one that is minimised comes up
// first (on the monitor of its restored placement), one that is maximised stops being so, and
// restoring it from the taskbar later brings it back fullscreen. Neither activates it.
void ShowNormally(HWND window, WINDOWPLACEMENT placement) {
  if (!IsIconic(window) && !IsZoomed(window)) return;
  placement.flags = 0;
  placement.showCmd = SW_SHOWNOACTIVATE;
  SetWindowPlacement(window, &placement);
}

void Enter(HWND window) {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  // Without it, leaving could not restore the window.
  if (!GetWindowPlacement(window, &placement)) return;
  ShowNormally(window, placement);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  FullscreenState* state = FindState(window);
  if (!state || !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return;
  }
  state->saved_placement = PlacementToRestore(placement);
  state->saved_style = GetWindowLongPtrW(window, GWL_STYLE);
  state->saved_ex_style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  state->monitor = monitor.rcMonitor;
  state->dpi = FlutterDesktopGetDpiForHWND(window);
  const LONG_PTR style = state->saved_style;
  const LONG_PTR ex_style = state->saved_ex_style;
  SetWindowLongPtrW(window, GWL_STYLE, style & ~kFrameStyles);
  SetWindowLongPtrW(window, GWL_EXSTYLE, ex_style & ~kEdgeExStyles);
  // Recorded before the move: a custom-chrome window's size limits follow it.
  state = FindState(window);
  if (!state) return;
  state->is_fullscreen = true;
  const RECT& screen = monitor.rcMonitor;
  SetWindowPos(window, HWND_TOP, screen.left, screen.top, screen.right - screen.left,
               screen.bottom - screen.top, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

void Restore(HWND window) {
  FullscreenState* state = FindState(window);
  if (!state) return;
  // Recorded first: the restored placement is held to the work area again.
  state->is_fullscreen = false;
  const FullscreenState saved = *state;
  SetWindowLongPtrW(window, GWL_STYLE, saved.saved_style);
  SetWindowLongPtrW(window, GWL_EXSTYLE, saved.saved_ex_style);
  SetWindowPlacement(window, &saved.saved_placement);
  SetWindowPos(window, nullptr, 0, 0, 0, 0, kFrameChangedFlags);
}

bool CoversItsMonitor(HWND window) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  RECT rect = {};
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor) ||
      !GetWindowRect(window, &rect)) {
    return true;
  }
  return EqualRect(&rect, &monitor.rcMonitor) != FALSE;
}

// Placed elsewhere by someone else, the window is fullscreen no more: it keeps where it was put
// and gets its frame back.
void GiveBackFrame(HWND window) {
  FullscreenState* state = FindState(window);
  if (!state) return;
  state->is_fullscreen = false;
  const FullscreenState saved = *state;
  SetWindowLongPtrW(window, GWL_STYLE,
                    GetWindowLongPtrW(window, GWL_STYLE) | (saved.saved_style & kFrameStyles));
  SetWindowLongPtrW(
      window, GWL_EXSTYLE,
      GetWindowLongPtrW(window, GWL_EXSTYLE) | (saved.saved_ex_style & kEdgeExStyles));
  SetWindowPos(window, nullptr, 0, 0, 0, 0, kFrameChangedFlags);
}

// |rect|, placed on |from| at |from_dpi|, at the same logical size and place on |to| at |to_dpi|.
RECT Rescaled(const RECT& rect, const RECT& from, UINT from_dpi, const RECT& to, UINT to_dpi) {
  auto scale = [&](LONG length) {
    return MulDiv(length, static_cast<int>(to_dpi), static_cast<int>(from_dpi));
  };
  const LONG left = to.left + scale(rect.left - from.left);
  const LONG top = to.top + scale(rect.top - from.top);
  return {left, top, left + scale(rect.right - rect.left), top + scale(rect.bottom - rect.top)};
}

// The rectangle Windows suggests for the new DPI is the window's own, rescaled: it would no longer
// cover the monitor, and the window would leave fullscreen unasked.
void CoverMonitorAtNewDpi(HWND window, UINT dpi) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  FullscreenState* state = FindState(window);
  if (!state || !dpi ||
      !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return;
  }
  if (state->dpi) {
    RECT& normal = state->saved_placement.rcNormalPosition;
    normal = Rescaled(normal, state->monitor, state->dpi, monitor.rcMonitor, dpi);
  }
  state->monitor = monitor.rcMonitor;
  state->dpi = dpi;
  const RECT screen = monitor.rcMonitor;
  SetWindowPos(window, nullptr, screen.left, screen.top, screen.right - screen.left,
               screen.bottom - screen.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

bool HandleFullscreenMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                             LRESULT* result) {
  if (!IsWindowFullscreen(window)) return false;
  switch (message) {
    case WM_WINDOWPOSCHANGING:
      // The default holds every placement to the tracking size, which size limits (the kit's, or
      // a custom frame's work area) make smaller than the monitor.
      *result = 0;
      return true;
    case WM_SYSCOMMAND:
      // The system's maximise, whoever asked for it, leaves fullscreen first, as the host's does.
      if ((wparam & 0xFFF0) == SC_MAXIMIZE) Restore(window);
      return false;
    case WM_DPICHANGED:
      CoverMonitorAtNewDpi(window, LOWORD(wparam));
      *result = 0;
      return true;
    case WM_WINDOWPOSCHANGED: {
      const auto* position = reinterpret_cast<const WINDOWPOS*>(lparam);
      const bool placed =
          (position->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE);
      if (placed && !IsIconic(window) && !CoversItsMonitor(window)) {
        GiveBackFrame(window);
      }
      return false;
    }
    default:
      return false;
  }
}

void SetWindowFullscreen(HWND window, bool fullscreen) {
  if (StateOf(window).is_fullscreen == fullscreen) {
    // Asked again, a fullscreen window that was minimised meanwhile comes back up as it is.
    if (fullscreen && IsIconic(window)) ShowWindow(window, SW_SHOWNOACTIVATE);
    return;
  }
  if (fullscreen) {
    Enter(window);
  } else {
    Restore(window);
    FocusWindow(window);
  }
}

void LeaveFullscreenBeforePlacing(HWND window) {
  if (IsWindowFullscreen(window)) Restore(window);
}

bool IsWindowFullscreen(HWND window) {
  auto found = fullscreen_states.find(window);
  return found != fullscreen_states.end() && found->second.is_fullscreen;
}

void ForgetFullscreenState(HWND window) { fullscreen_states.erase(window); }
