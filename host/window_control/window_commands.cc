#include "window_control/window_commands.h"

#include "window_control/fullscreen.h"
#include "window_control/held_windows.h"

namespace {

void ChangeShowState(HWND window, WPARAM system_command, int show_command) {
  // Released first, because the window delegate hides a held window again when it is being shown.
  ReleaseHeldWindow(window);
  if (IsWindowVisible(window)) {
    SendMessageW(window, WM_SYSCOMMAND, system_command, 0);
  } else {
    ShowWindow(window, show_command);
  }
}

}  // namespace

// Posted rather than sent, so the caller continues before the close is handled.
void RequestWindowClose(HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); }

void MinimizeWindow(HWND window) { ChangeShowState(window, SC_MINIMIZE, SW_MINIMIZE); }

void MaximizeWindow(HWND window) {
  LeaveFullscreenBeforePlacing(window);
  ChangeShowState(window, SC_MAXIMIZE, SW_SHOWMAXIMIZED);
}

void UnmaximizeWindow(HWND window) { ChangeShowState(window, SC_RESTORE, SW_RESTORE); }

bool IsWindowMaximized(HWND window) { return IsZoomed(window) != FALSE; }
