/*
 * Sets a window's owner after ruling out an owner loop, and tests whether the foreground window
 * lies within a window.
 */
#include "window_control/parent_binding.h"

namespace {

// Whether |window| is |candidate| or owns it, through any number of owners.
bool OwnsOrIs(HWND window, HWND candidate) {
  // If A owns B, binding A to B walks B, then A, and is refused.
  for (HWND owner = candidate; owner; owner = GetWindow(owner, GW_OWNER)) {
    if (owner == window) return true;
  }
  return false;
}

}  // namespace

bool BindChildWindowToParent(HWND child, HWND parent) {
  if (OwnsOrIs(child, parent)) return false;
  SetWindowLongPtrW(child, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(parent));
  SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  return true;
}

bool IsForegroundWithin(HWND window) {
  HWND foreground = GetForegroundWindow();
  return foreground && (foreground == window || IsChild(window, foreground));
}
