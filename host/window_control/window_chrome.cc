#include "window_control/window_chrome.h"

#include "window_control/content_fit.h"
#include "window_control/content_subclass.h"
#include "window_control/dark_caption.h"
#include "window_control/dwm_attributes.h"
#include "window_control/fullscreen.h"

std::map<HWND, WindowChromeOptions> custom_chrome_windows;

namespace {

// DWMNCRP_USEWINDOWSTYLE and DWMNCRP_DISABLED.
constexpr DWORD kRenderingByStyle = 0;
constexpr DWORD kRenderingDisabled = 1;
constexpr LONG_PTR kEdgeExStyles =
    WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
constexpr LONG_PTR kAlwaysSet = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr UINT kFrameChangedFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;

LONG_PTR SetOrClear(LONG_PTR style, LONG_PTR bits, bool set) {
  return set ? style | bits : style & ~bits;
}

LONG_PTR ChromeStyle(LONG_PTR style, const WindowChromeOptions& options) {
  bool system_frame = options.show_system_title_bar;
  style = SetOrClear(style, WS_CAPTION, system_frame);
  // A custom frame keeps its sizing frame even when fixed: its hit test then reports no borders.
  style = SetOrClear(style, WS_THICKFRAME, !(system_frame && options.fixed_size));
  style =
      SetOrClear(style, WS_MAXIMIZEBOX, !options.fixed_size && !options.disable_maximize_button);
  return style | kAlwaysSet;
}

}  // namespace

void ApplyWindowChrome(HWND window, const WindowChromeOptions& options) {
  // The options describe the window's own frame, which a fullscreen window does not show.
  LeaveFullscreenBeforePlacing(window);
  // Recorded before any message is sent, so the frame messages provoked below see the new options.
  if (options.show_system_title_bar) {
    custom_chrome_windows.erase(window);
  } else {
    custom_chrome_windows[window] = options;
  }
  SetDwmAttribute(window, kDwmNcRenderingPolicy,
                  options.show_system_title_bar ? kRenderingByStyle : kRenderingDisabled);

  LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  LONG_PTR ex_style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  if (!options.show_system_title_bar) ex_style &= ~kEdgeExStyles;
  SetWindowLongPtrW(window, GWL_STYLE, ChromeStyle(style, options));
  SetWindowLongPtrW(window, GWL_EXSTYLE, ex_style);

  ApplyDarkCaption(window);
  // Style changes take effect only once the frame is recomputed.
  SetWindowPos(window, nullptr, 0, 0, 0, 0, kFrameChangedFlags);
  FitContentToClient(window);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  SyncContentSubclass(window);
}

void ForgetWindowChrome(HWND window) {
  RemoveContentSubclass(window);
  custom_chrome_windows.erase(window);
}
