#include "window_control/top_level_window_delegate.h"

#include "window_control/frame_messages.h"
#include "window_control/fullscreen.h"
#include "window_control/held_windows.h"
#include "window_control/window_chrome.h"
#include "window_control/window_control_state.h"

std::set<HWND> known_windows;

namespace {

// A window that may take what the Flutter side prepared for the next new window.
bool TakesPreparation(HWND window) {
  return window != main_window && custom_chrome_windows.count(window) == 0 &&
         pending_chrome.has_value();
}

void ForgetWindow(HWND window) {
  ForgetWindowChrome(window);
  // Handles are recycled: a later window must not inherit this one's fullscreen record.
  ForgetFullscreenState(window);
  held_windows.erase(window);
  known_windows.erase(window);
}

// Keeps a held window hidden; true when the message is consumed.
bool KeepHidden(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (message == WM_WINDOWPOSCHANGING && lparam) {
    auto* position = reinterpret_cast<WINDOWPOS*>(lparam);
    position->flags &= ~SWP_SHOWWINDOW;
    return false;
  }
  // Wine and Windows send this before the window is visible: hiding it here is not enough by
  // itself, the position change above loses its show flag too.
  if (message == WM_SHOWWINDOW && wparam == TRUE) {
    ShowWindow(window, SW_HIDE);
    *result = 0;
    return true;
  }
  return false;
}

}  // namespace

bool TopLevelWindowDelegate(HWND window, UINT message, WPARAM wparam, LPARAM lparam, void*,
                            LRESULT* result) {
  if (message == WM_DESTROY || message == WM_NCDESTROY) {
    ForgetWindow(window);
    return false;
  }
  // Only a window seen for the first time takes what was prepared for the next new window: one
  // the user already has open keeps its frame and stays shown.
  bool first_seen = window && IsWindow(window) && known_windows.insert(window).second;
  if (first_seen && TakesPreparation(window)) {
    if (spawn_pending) {
      held_windows[window] = true;
      spawn_pending = false;
      // An engine that showed the window before its first message reached us: hidden at once.
      if (IsWindowVisible(window)) ShowWindow(window, SW_HIDE);
    }
    // Taken out before it is applied: applying sends messages that come back here.
    WindowChromeOptions options = *pending_chrome;
    pending_chrome.reset();
    ApplyWindowChrome(window, options);
  }
  if (held_windows.count(window) && KeepHidden(window, message, wparam, lparam, result)) {
    return true;
  }
  return HandleFrameMessage(window, message, wparam, lparam, result);
}
