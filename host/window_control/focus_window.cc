#include "window_control/focus_window.h"

#include "window_control/foreground_calls.h"
#include "window_control/held_windows.h"

void FocusWindow(HWND window) {
  // Released first: a held window is hidden again as soon as it is shown.
  ReleaseHeldWindow(window);
  ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
  // SetForegroundWindow alone does not always raise the window.
  BringWindowToTop(window);
  foreground_calls.set_foreground_window(window);
  // The first child of a Flutter window is the view, which takes the keys.
  HWND content = GetWindow(window, GW_CHILD);
  SetFocus(content && IsWindow(content) ? content : window);
}
