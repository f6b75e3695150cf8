/*
 * Makes a window cover its whole monitor by stripping its frame styles, and later puts it back
 * from a record taken just before. SetWindowFullscreen finds or creates the record and runs Enter
 * or Leave only when the state differs. The frame handling asks IsWindowFullscreen while the size
 * is changing, so both paths set the flag before they move the window.
 */
#include "window_control/fullscreen.h"

#include "window_control/focus_window.h"

std::map<HWND, FullscreenState> fullscreen_states;

namespace {

constexpr LONG_PTR kFrameStyles = WS_CAPTION | WS_THICKFRAME;
constexpr LONG_PTR kEdgeExStyles =
    WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
constexpr UINT kFrameChangedFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;

// Inserting or erasing other windows' records leaves this reference valid, as map nodes do not
// move.
FullscreenState& StateOf(HWND window) {
  auto found = fullscreen_states.find(window);
  if (found != fullscreen_states.end()) return found->second;
  FullscreenState state = {};
  state.saved_placement.length = sizeof(state.saved_placement);
  return fullscreen_states.emplace(window, state).first->second;
}

void Enter(HWND window, FullscreenState& state) {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  // Without both, leaving could not restore the window and entering would have no size to take.
  if (!GetWindowPlacement(window, &placement) ||
      !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return;
  }
  // A failed read returns before this point with the flag still false, so a later request tries
  // again.
  state.saved_placement = placement;
  state.saved_style = GetWindowLongPtrW(window, GWL_STYLE);
  state.saved_ex_style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  // Only the frame bits are cleared; others, such as WS_VISIBLE, pass through.
  SetWindowLongPtrW(window, GWL_STYLE, state.saved_style & ~kFrameStyles);
  SetWindowLongPtrW(window, GWL_EXSTYLE, state.saved_ex_style & ~kEdgeExStyles);
  // Recorded before the move: a custom-chrome window's size limits follow it.
  state.is_fullscreen = true;
  const RECT& screen = monitor.rcMonitor;
  SetWindowPos(window, HWND_TOP, screen.left, screen.top, screen.right - screen.left,
               screen.bottom - screen.top, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

void Leave(HWND window, FullscreenState& state) {
  // Recorded first: the restored placement is held to the work area again.
  state.is_fullscreen = false;
  SetWindowLongPtrW(window, GWL_STYLE, state.saved_style);
  SetWindowLongPtrW(window, GWL_EXSTYLE, state.saved_ex_style);
  SetWindowPlacement(window, &state.saved_placement);
  // The zero position and size are ignored under these flags; the call is there to recompute the
  // frame for the restored styles.
  SetWindowPos(window, nullptr, 0, 0, 0, 0, kFrameChangedFlags);
  FocusWindow(window);
}

}  // namespace

void SetWindowFullscreen(HWND window, bool fullscreen) {
  FullscreenState& state = StateOf(window);
  // A window without a record gets one marked not fullscreen, so asking it to leave ends here.
  if (state.is_fullscreen == fullscreen) return;
  if (fullscreen) {
    Enter(window, state);
  } else {
    Leave(window, state);
  }
}

bool IsWindowFullscreen(HWND window) {
  auto found = fullscreen_states.find(window);
  return found != fullscreen_states.end() && found->second.is_fullscreen;
}

void ForgetFullscreenState(HWND window) { fullscreen_states.erase(window); }
