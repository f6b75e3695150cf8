/*
 * Turns a screen point into a hit-test code for the resize border. HitTestResizeBorder rules out
 * windows that must not be resized, takes the border width for the window's DPI and leaves the
 * geometry to ResizeBorderCode, which works on plain numbers without system calls.
 */
#include "window_control/resize_border.h"

#include <flutter_windows.h>
#include <windowsx.h>

#include "window_control/fullscreen.h"

namespace {

constexpr int kFallbackBorder = 8;

int MetricForDpi(int index, UINT dpi) {
  int value = GetSystemMetricsForDpi(index, dpi);
  // This fallback metric does not follow |dpi|.
  return value > 0 ? value : GetSystemMetrics(index);
}

}  // namespace

LRESULT ResizeBorderCode(const RECT& window_rect, int border, POINT point) {
  const RECT& r = window_rect;
  // Ranges are half-open: with x from 0 to 800 and a border of 8, left is 0 to 7, right is 792 to
  // 799, and 800 is already outside.
  bool on_left = r.left <= point.x && point.x < r.left + border;
  bool on_right = r.right - border <= point.x && point.x < r.right;
  bool on_top = r.top <= point.y && point.y < r.top + border;
  bool on_bottom = r.bottom - border <= point.y && point.y < r.bottom;
  // Corners come before sides, since a corner point passes both side tests.
  if (on_top && on_left) return HTTOPLEFT;
  if (on_top && on_right) return HTTOPRIGHT;
  if (on_bottom && on_left) return HTBOTTOMLEFT;
  if (on_bottom && on_right) return HTBOTTOMRIGHT;
  if (on_left) return HTLEFT;
  if (on_right) return HTRIGHT;
  if (on_top) return HTTOP;
  if (on_bottom) return HTBOTTOM;
  return HTCLIENT;
}

int ResizeBorderWidth(UINT dpi) {
  int border = MetricForDpi(SM_CXFRAME, dpi) + MetricForDpi(SM_CXPADDEDBORDER, dpi);
  return border > 0 ? border : kFallbackBorder;
}

LRESULT HitTestResizeBorder(HWND window, bool resizable, LPARAM lparam) {
  RECT rect = {};
  // A maximised or fullscreen window covers its area: a press at its edge must not resize it.
  if (!resizable || IsZoomed(window) || IsWindowFullscreen(window) ||
      !GetWindowRect(window, &rect)) {
    return HTCLIENT;
  }
  int border = ResizeBorderWidth(FlutterDesktopGetDpiForHWND(window));
  // Points left of or above the primary monitor are negative.
  POINT point = {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  return ResizeBorderCode(rect, border, point);
}
