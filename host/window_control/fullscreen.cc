#include "window_control/fullscreen.h"

#include "window_control/focus_window.h"

std::map<HWND, FullscreenState> fullscreen_states;

namespace {

constexpr LONG_PTR kFrameStyles = WS_CAPTION | WS_THICKFRAME;
constexpr LONG_PTR kEdgeExStyles =
    WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
constexpr UINT kFrameChangedFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;

FullscreenState& StateOf(HWND window) {
  auto found = fullscreen_states.find(window);
  if (found != fullscreen_states.end()) return found->second;
  FullscreenState state = {};
  state.saved_placement.length = sizeof(state.saved_placement);
  return fullscreen_states.emplace(window, state).first->second;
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

void Enter(HWND window, FullscreenState& state) {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  // Without it, leaving could not restore the window.
  if (!GetWindowPlacement(window, &placement)) return;
  ShowNormally(window, placement);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  state.saved_placement = PlacementToRestore(placement);
  state.saved_style = GetWindowLongPtrW(window, GWL_STYLE);
  state.saved_ex_style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  SetWindowLongPtrW(window, GWL_STYLE, state.saved_style & ~kFrameStyles);
  SetWindowLongPtrW(window, GWL_EXSTYLE, state.saved_ex_style & ~kEdgeExStyles);
  // Recorded before the move: a custom-chrome window's size limits follow it.
  state.is_fullscreen = true;
  const RECT& screen = monitor.rcMonitor;
  SetWindowPos(window, HWND_TOP, screen.left, screen.top, screen.right - screen.left,
               screen.bottom - screen.top, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

void Restore(HWND window, FullscreenState& state) {
  // Recorded first: the restored placement is held to the work area again.
  state.is_fullscreen = false;
  SetWindowLongPtrW(window, GWL_STYLE, state.saved_style);
  SetWindowLongPtrW(window, GWL_EXSTYLE, state.saved_ex_style);
  SetWindowPlacement(window, &state.saved_placement);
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
void GiveBackFrame(HWND window, FullscreenState& state) {
  state.is_fullscreen = false;
  SetWindowLongPtrW(window, GWL_STYLE,
                    GetWindowLongPtrW(window, GWL_STYLE) | (state.saved_style & kFrameStyles));
  SetWindowLongPtrW(
      window, GWL_EXSTYLE,
      GetWindowLongPtrW(window, GWL_EXSTYLE) | (state.saved_ex_style & kEdgeExStyles));
  SetWindowPos(window, nullptr, 0, 0, 0, 0, kFrameChangedFlags);
}

}  // namespace

bool HandleFullscreenMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                             LRESULT* result) {
  auto found = fullscreen_states.find(window);
  if (found == fullscreen_states.end() || !found->second.is_fullscreen) return false;
  switch (message) {
    case WM_WINDOWPOSCHANGING:
      // The default holds every placement to the tracking size, which size limits (the kit's, or
      // a custom frame's work area) make smaller than the monitor.
      *result = 0;
      return true;
    case WM_SYSCOMMAND:
      // The system's maximise, whoever asked for it, leaves fullscreen first, as the host's does.
      if ((wparam & 0xFFF0) == SC_MAXIMIZE) Restore(window, found->second);
      return false;
    case WM_WINDOWPOSCHANGED: {
      const auto* position = reinterpret_cast<const WINDOWPOS*>(lparam);
      const bool placed =
          (position->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE);
      if (placed && !IsIconic(window) && !CoversItsMonitor(window)) {
        GiveBackFrame(window, found->second);
      }
      return false;
    }
    default:
      return false;
  }
}

void SetWindowFullscreen(HWND window, bool fullscreen) {
  FullscreenState& state = StateOf(window);
  if (state.is_fullscreen == fullscreen) {
    // Asked again, a fullscreen window that was minimised meanwhile comes back up as it is.
    if (fullscreen && IsIconic(window)) ShowWindow(window, SW_SHOWNOACTIVATE);
    return;
  }
  if (fullscreen) {
    Enter(window, state);
  } else {
    Restore(window, state);
    FocusWindow(window);
  }
}

void LeaveFullscreenBeforePlacing(HWND window) {
  auto found = fullscreen_states.find(window);
  if (found != fullscreen_states.end() && found->second.is_fullscreen) {
    Restore(window, found->second);
  }
}

bool IsWindowFullscreen(HWND window) {
  auto found = fullscreen_states.find(window);
  return found != fullscreen_states.end() && found->second.is_fullscreen;
}

void ForgetFullscreenState(HWND window) { fullscreen_states.erase(window); }
