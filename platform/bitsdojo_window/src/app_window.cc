/*
 * Puts AppWindowProc in front of the main window's own procedure and keeps that earlier procedure
 * in the shared KitState. Messages first meet the show filter, then the centring at WM_CREATE,
 * then, with the custom frame on, the frame answers; what is left goes to the earlier procedure.
 * The handlers gather window, monitor and DPI data and leave the arithmetic to window_geometry.h.
 * The hold has to be taken before WM_CREATE arrives, or the window is not centred, and it ends at
 * WM_NCDESTROY.
 */
#include "bitsdojo_window_windows/app_window.h"

#include "bitsdojo_window_windows/kit_state.h"
#include "bitsdojo_window_windows/window_geometry.h"

namespace bitsdojo_window {

namespace {

MONITORINFO MonitorInfoOf(HMONITOR monitor) {
  MONITORINFO info{};
  // GetMonitorInfoW requires the structure size to be filled in before the call.
  info.cbSize = sizeof(info);
  GetMonitorInfoW(monitor, &info);
  return info;
}

// Done at WM_CREATE rather than through the creation hook's CREATESTRUCT, which Wine ignores.
void CentreUnderPointer(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  POINT cursor{};
  GetCursorPos(&cursor);
  const MONITORINFO info = MonitorInfoOf(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST));
  const POINT origin =
      CentreInWorkArea({bounds.right - bounds.left, bounds.bottom - bounds.top}, info.rcWork);
  // SWP_NOSIZE makes the two zeros ignored, so the window keeps its size.
  SetWindowPos(window, nullptr, origin.x, origin.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

// A resize border is the frame plus the padding, both at the window's own DPI: a frame of 4 with a
// padding of 4 gives 8 pixels. SM_CXPADDEDBORDER serves both axes, as Windows has no vertical
// counterpart.
SIZE ResizeBorder(HWND window) {
  const UINT dpi = GetDpiForWindow(window);
  const int padding = GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi);
  return {GetSystemMetricsForDpi(SM_CXSIZEFRAME, dpi) + padding,
          GetSystemMetricsForDpi(SM_CYSIZEFRAME, dpi) + padding};
}

LRESULT CalcClientArea(HWND window, WPARAM wparam, LPARAM lparam) {
  if (!wparam) {
    // The RECT already holds the window rectangle: leaving it makes it the client area.
    return 0;
  }
  auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam);
  // rgrc[0] is the proposed window rectangle on entry and the client rectangle on return, so it is
  // copied before being overwritten.
  const RECT proposed = params->rgrc[0];
  const MONITORINFO info = MonitorInfoOf(MonitorFromRect(&proposed, MONITOR_DEFAULTTONEAREST));
  params->rgrc[0] = ClientRectForFrame(proposed, IsZoomed(window) != FALSE, info.rcWork);
  return 0;
}

void LimitMaximisedToWorkArea(HWND window, MINMAXINFO* limits) {
  const MONITORINFO info = MonitorInfoOf(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
  const MaximisedPlacement placement = MaximisedPlacementFor(info.rcMonitor, info.rcWork);
  limits->ptMaxPosition = placement.position;
  limits->ptMaxSize = {placement.size.cx, placement.size.cy};
}

LRESULT ForwardToPrevious(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const WNDPROC previous = State().app_previous_proc;
  return previous ? CallWindowProcW(previous, window, message, wparam, lparam)
                  : DefWindowProcW(window, message, wparam, lparam);
}

// Declared ahead because Release compares the window's current procedure with its address.
LRESULT CALLBACK AppWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

void Release(HWND window) {
  KitState& state = State();
  // Only when nobody subclassed after us, or their chain would be cut.
  const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  if (state.app_previous_proc && current == &AppWindowProc) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(state.app_previous_proc));
  }
  // Only the handle is cleared. app_previous_proc stays set, because a later subclass may still
  // pass messages through AppWindowProc.
  state.app_window = nullptr;
}

// Answers the frame messages when the kit draws the frame; false means "not ours".
bool HandleFrameMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  switch (message) {
    case WM_NCCALCSIZE:
      *result = CalcClientArea(window, wparam, lparam);
      return true;
    // Screen coordinates are signed: left of the primary monitor, a low word of 0xFFF6 means -10,
    // not 65526, hence the casts to short.
    case WM_NCHITTEST:
      *result = AppWindowHitTest(
          window, {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      return true;
    // The earlier procedure fills in its limits first; only the maximised position and size are
    // then replaced. In the opposite order it could overwrite them.
    case WM_GETMINMAXINFO:
      *result = ForwardToPrevious(window, message, wparam, lparam);
      LimitMaximisedToWorkArea(window, reinterpret_cast<MINMAXINFO*>(lparam));
      return true;
    case WM_NCACTIVATE:
      // -1 keeps DefWindowProc from painting the (hidden) caption over the content.
      *result = DefWindowProcW(window, message, wparam, -1);
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK AppWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  KitState& state = State();
  // This is the last message a window receives, so the hold ends here. The earlier procedure still
  // gets it for its own cleanup.
  if (message == WM_NCDESTROY) {
    const WNDPROC previous = state.app_previous_proc;
    Release(window);
    return CallWindowProcW(previous, window, message, wparam, lparam);
  }
  if (!state.can_be_shown) {
    // A nonzero wparam means the window is being shown; hiding passes through.
    if (message == WM_SHOWWINDOW && wparam) {
      return 0;
    }
    if (message == WM_WINDOWPOSCHANGING) {
      // Stops ShowWindow and SetWindowPos alike; a window that cannot appear must not take
      // the activation either.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lparam);
      // Only the show request is dropped, so a move or resize in the same call still happens. The
      // message then travels on with the edited flags.
      if (pos->flags & SWP_SHOWWINDOW) {
        pos->flags = (pos->flags & ~SWP_SHOWWINDOW) | SWP_NOACTIVATE;
      }
    }
  }
  if (message == WM_CREATE) {
    // The earlier procedure runs first, so centring uses the size it leaves. Its -1 makes window
    // creation fail, so there is nothing to centre.
    const LRESULT created = ForwardToPrevious(window, message, wparam, lparam);
    if (created != -1) {
      CentreUnderPointer(window);
    }
    return created;
  }
  LRESULT result = 0;
  if (HasCustomFrame() && HandleFrameMessage(window, message, wparam, lparam, &result)) {
    return result;
  }
  return ForwardToPrevious(window, message, wparam, lparam);
}

}  // namespace

void TakeHoldOfAppWindow(HWND window) {
  KitState& state = State();
  state.app_window_taken = true;
  state.app_window = window;
  // The returned value may be a handle rather than a plain function address, so it must be called
  // through CallWindowProcW.
  state.app_previous_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AppWindowProc)));
}

HWND AppWindow() { return State().app_window; }

// Changes the flag only; the window still has to be shown by a separate call afterwards.
void SetWindowCanBeShown(bool can_be_shown) { State().can_be_shown = can_be_shown; }

bool WindowCanBeShown() { return State().can_be_shown; }

void ShowAppWindow(HWND window) { ShowWindow(window, SW_SHOW); }

void HideAppWindow(HWND window) { ShowWindow(window, SW_HIDE); }

int AppWindowHitTest(HWND window, POINT screen_point) {
  if (IsZoomed(window)) {
    return HTCLIENT;
  }
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return HitTestFrame(bounds, screen_point, ResizeBorder(window));
}

}  // namespace bitsdojo_window
