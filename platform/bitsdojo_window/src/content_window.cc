/*
 * Puts ContentWindowProc in front of the Flutter view's procedure so that the main window can be
 * resized although the view covers it. Hit tests on the borders are declined, and everything else
 * reaches the earlier procedure held in KitState.
 */
#include "bitsdojo_window_windows/content_window.h"

#include "bitsdojo_window_windows/app_window.h"
#include "bitsdojo_window_windows/kit_state.h"

namespace bitsdojo_window {

namespace {

bool OnAppWindowBorder(HWND content, LPARAM lparam) {
  const HWND app = AppWindow();
  // The root check limits this to a view currently inside the main window; a view hosted elsewhere
  // keeps its whole area.
  if (!HasCustomFrame() || !app || GetAncestor(content, GA_ROOT) != app) {
    return false;
  }
  const POINT point{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
  const int code = AppWindowHitTest(app, point);
  // Only real border codes count: HTCLIENT is the interior, which the view handles, and HTNOWHERE
  // lies outside the window.
  return code != HTCLIENT && code != HTNOWHERE;
}

LRESULT CALLBACK ContentWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  KitState& state = State();
  const WNDPROC previous = state.content_previous_proc;
  if (message == WM_NCDESTROY) {
    // Only when nobody subclassed after us, or their chain would be cut.
    if (GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ContentWindowProc)) {
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    // The handle is forgotten, but the message still goes on to the earlier procedure below.
    state.content_window = nullptr;
  } else if (message == WM_NCHITTEST && OnAppWindowBorder(window, lparam)) {
    // The view covers the whole main window; at the borders the main window must answer.
    return HTTRANSPARENT;
  }
  return CallWindowProcW(previous, window, message, wparam, lparam);
}

void Subclass(HWND window) {
  State().content_previous_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ContentWindowProc)));
}

}  // namespace

void TakeHoldOfContentWindow(HWND window) {
  KitState& state = State();
  state.content_window_taken = true;
  state.content_window = window;
  Subclass(window);
}

}  // namespace bitsdojo_window
