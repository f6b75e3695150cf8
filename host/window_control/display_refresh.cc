#include "window_control/display_refresh.h"

#include <set>
#include <vector>

#include "window_control/content_fit.h"
#include "window_control/dark_caption.h"
#include "window_control/focus_window.h"
#include "window_control/foreground_calls.h"
#include "window_control/parent_binding.h"
#include "window_control/top_level_window_delegate.h"
#include "window_control/window_chrome.h"
#include "window_control/window_control_state.h"

int refresh_countdown = 0;
bool was_foreground = false;

namespace {

constexpr int kTimerRedraws = 4;
constexpr UINT kShowInPlace = SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER;
constexpr UINT kRecomputeInPlace =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

// The window's first child (the Flutter view) when there is one, else the window itself.
HWND ContentOf(HWND window) {
  HWND child = GetWindow(window, GW_CHILD);
  return child && IsWindow(child) ? child : window;
}

// Plays the activation of the main window again, as Windows sends it when the user clicks it:
// after a wake the engine may have missed the real one, and its text input and focus would stay
// dead until the user switched away and back.
void ReplayActivation(HWND window) {
  HWND content = ContentOf(window);
  SendMessageW(window, WM_ACTIVATEAPP, FALSE, static_cast<LPARAM>(GetCurrentThreadId()));
  SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, 0);
  SendMessageW(window, WM_NCACTIVATE, FALSE, 0);
  if (content != window) SendMessageW(content, WM_KILLFOCUS, 0, 0);
  SetWindowPos(window, nullptr, 0, 0, 0, 0, kShowInPlace);
  BringWindowToTop(window);
  foreground_calls.set_foreground_window(window);
  SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
  SendMessageW(window, WM_ACTIVATEAPP, TRUE, 0);
  SendMessageW(window, WM_ACTIVATE, WA_CLICKACTIVE, 0);
  SetFocus(content);
  SendMessageW(content, WM_SETFOCUS, 0, 0);
}

}  // namespace

void RefreshWindow(HWND window, bool reactivate) {
  if (!window || !IsWindow(window) || IsIconic(window)) return;
  ApplyDarkCaption(window);
  FitContentToClient(window);
  SetWindowPos(window, nullptr, 0, 0, 0, 0, reactivate ? kShowInPlace : kRecomputeInPlace);
  HWND content = ContentOf(window);
  if (reactivate || IsForegroundWithin(window)) {
    SetFocus(content);
    SendMessageW(content, WM_SETFOCUS, 0, 0);
  }
  InvalidateRect(window, nullptr, FALSE);
  if (content != window) InvalidateRect(content, nullptr, FALSE);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void RefreshWindows(flutter::FlutterViewController* controller, bool reactivate, bool foreground) {
  if (reactivate) FocusWindow(main_window);
  RefreshWindow(main_window, reactivate);
  // Copies: a refreshed window may be destroyed, and leave the maps, while it is repainted.
  const std::set<HWND> known = known_windows;
  for (HWND window : known) {
    if (window != main_window) RefreshWindow(window, false);
  }
  std::vector<HWND> custom;
  for (const auto& [window, options] : custom_chrome_windows) custom.push_back(window);
  for (HWND window : custom) {
    if (window != main_window && known.count(window) == 0) RefreshWindow(window, false);
  }
  if (foreground && IsWindow(main_window)) ReplayActivation(main_window);
  if (controller) controller->ForceRedraw();
}

void StartDisplayRefresh(HWND window, flutter::FlutterViewController* controller) {
  bool busy = refresh_countdown > 0;
  bool reactivate = was_foreground && !busy;
  bool foreground = reactivate || (!busy && IsForegroundWithin(main_window));
  RefreshWindows(controller, reactivate, foreground);
  if (window && IsWindow(window)) {
    // Replaces a running timer of the same id, so the count starts again.
    refresh_countdown = kTimerRedraws;
    SetTimer(window, kRefreshTimerId, kRefreshTimerPeriodMs, nullptr);
  }
}

LRESULT OnRefreshTimer(HWND window, flutter::FlutterViewController* controller) {
  if (refresh_countdown > 0) {
    --refresh_countdown;
    if (controller) controller->ForceRedraw();
    if (refresh_countdown > 0) return 0;
  }
  KillTimer(window, kRefreshTimerId);
  was_foreground = false;
  return 0;
}
