#include "window_control/frame_messages.h"

#include <optional>

#include "window_control/auto_hide_taskbar.h"
#include "window_control/content_fit.h"
#include "window_control/content_subclass.h"
#include "window_control/dark_caption.h"
#include "window_control/fullscreen.h"
#include "window_control/resize_border.h"
#include "window_control/window_chrome.h"
#include "window_control/window_control_state.h"

namespace {

// Undocumented: the themed non-client area draws its caption and frame with these, outside
// WM_NCPAINT.
constexpr UINT kThemeDrawCaption = 0x00AE;
constexpr UINT kThemeDrawFrame = 0x00AF;

// A copy: the messages sent while handling one message may change the map.
std::optional<WindowChromeOptions> CustomChromeOf(HWND window) {
  auto found = custom_chrome_windows.find(window);
  if (found == custom_chrome_windows.end() || found->second.show_system_title_bar) {
    return std::nullopt;
  }
  return found->second;
}

bool HandleCustomFrameMessage(HWND window, const WindowChromeOptions& options, UINT message,
                              LPARAM lparam, LRESULT* result) {
  switch (message) {
    case WM_GETMINMAXINFO: {
      MONITORINFO monitor = {};
      monitor.cbSize = sizeof(monitor);
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        SetMaximizedToWorkArea(monitor.rcMonitor,
                               WorkAreaBesideAutoHideTaskbars(monitor.rcMonitor, monitor.rcWork),
                               info);
      }
      *result = 0;
      return true;
    }
    case WM_NCCALCSIZE:
      // No non-client area: the client area is the whole window. Without the flag the system
      // asks while it creates the window, after a prepared frame was applied; the default answer
      // would leave the sizing border inside the window until its frame is next recomputed.
      *result = 0;
      return true;
    case WM_NCHITTEST:
      *result = HitTestResizeBorder(window, !options.fixed_size, lparam);
      return true;
    default:
      return false;
  }
}

}  // namespace

void SetMaximizedToWorkArea(const RECT& monitor, const RECT& work, MINMAXINFO* info) {
  // The maximised position is relative to the monitor.
  info->ptMaxPosition = {work.left - monitor.left, work.top - monitor.top};
  info->ptMaxSize = {work.right - work.left, work.bottom - work.top};
  info->ptMaxTrackSize = info->ptMaxSize;
}

bool HandleFrameMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (HandleFullscreenMessage(window, message, wparam, lparam, result)) return true;
  const std::optional<WindowChromeOptions> custom = CustomChromeOf(window);
  // The main window's frame belongs to the custom-frame kit unless it was given custom chrome.
  if (window != main_window) {
    switch (message) {
      case WM_ACTIVATE:
      case WM_SHOWWINDOW:
        ApplyDarkCaption(window);
        [[fallthrough]];
      case WM_SIZE:
      case WM_WINDOWPOSCHANGED:
        SyncContentSubclass(window);
        if (!custom) return false;
        FitContentToClient(window);
        break;
      case WM_NCPAINT:
      case kThemeDrawCaption:
      case kThemeDrawFrame:
        if (!custom) return false;
        ApplyDarkCaption(window);
        *result = 0;
        return true;
      case WM_NCACTIVATE:
        ApplyDarkCaption(window);
        if (!custom) return false;
        // Handled without the default, which would paint a system caption.
        *result = TRUE;
        return true;
      default:
        break;
    }
  }
  if (!custom) return false;
  return HandleCustomFrameMessage(window, *custom, message, lparam, result);
}
