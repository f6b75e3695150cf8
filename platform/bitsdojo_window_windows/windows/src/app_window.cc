#include "app_window.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <dwmapi.h>
#include <windowsx.h>

#include "frame_geometry.h"
#include "kit_actions.h"
#include "kit_state.h"

namespace bitsdojo_window {

namespace {

constexpr UINT_PTR kSubclassId = 1;

RECT WorkAreaOf(HWND window) {
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

void SnapMaximizedSize(HWND window, WINDOWPOS* position) {
  const RECT work = WorkAreaOf(window);
  const RECT rect = {position->x, position->y, position->x + position->cx,
                     position->y + position->cy};
  if (!OvershootsWorkArea(rect, work)) return;
  position->x = work.left;
  position->y = work.top;
  position->cx = work.right - work.left;
  position->cy = work.bottom - work.top;
}

// A drag that starts on a maximised window restores it under the pointer: its top stays reachable.
void KeepTopInWorkArea(HWND window, WINDOWPOS* position) {
  if (!State().restore_by_moving) return;
  const RECT work = WorkAreaOf(window);
  if (position->y < work.top) position->y = work.top;
}

void AdjustPlacement(HWND window, WINDOWPOS* position) {
  if (!State().custom_frame || (position->flags & SWP_NOSIZE)) return;
  SnapMaximizedSize(window, position);
  KeepTopInWorkArea(window, position);
}

LRESULT CalcClientArea(HWND window, WPARAM wparam, LPARAM lparam) {
  if (!wparam) return 0;
  auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam);
  if (params->lppos) SnapMaximizedSize(window, params->lppos);
  const RECT work = WorkAreaOf(window);
  for (RECT& rect : params->rgrc) {
    if (OvershootsWorkArea(rect, work)) rect = work;
  }
  const RECT initial = params->rgrc[0];
  const LRESULT default_result = DefSubclassProc(window, WM_NCCALCSIZE, wparam, lparam);
  if (default_result != 0) return default_result;
  params->rgrc[0] = KitClientRect(initial, IsZoomed(window) != FALSE,
                                  GetDpiForWindow(window) / 96.0, State().cut_on_maximize);
  return 0;
}

void ApplySizeLimits(MINMAXINFO* info) {
  const KitState& state = State();
  const UINT dpi = GetDpiForWindow(state.app_window);
  if (state.min_size.cx != 0 && state.min_size.cy != 0) {
    const SIZE size = ScaleToScreen(state.min_size, dpi);
    info->ptMinTrackSize = {size.cx, size.cy};
  }
  if (state.max_size.cx != 0 && state.max_size.cy != 0) {
    const SIZE size = ScaleToScreen(state.max_size, dpi);
    info->ptMaxTrackSize = {size.cx, size.cy};
  }
}

void CentreOnMonitorUnderMouse(HWND window, int width, int height) {
  POINT mouse = {};
  if (!GetCursorPos(&mouse)) return;
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(MonitorFromPoint(mouse, MONITOR_DEFAULTTONEAREST), &info)) return;
  const RECT& work = info.rcWork;
  const int x = work.left + (work.right - work.left - width) / 2;
  const int y = work.top + (work.bottom - work.top - height) / 2;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

LRESULT OnCreate(HWND window, WPARAM wparam, LPARAM lparam) {
  const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
  const LRESULT result = DefSubclassProc(window, WM_CREATE, wparam, lparam);
  KitState& state = State();
  if (state.custom_frame) {
    // One pixel of the system frame kept inside the window, for its shadow.
    const MARGINS margins = {0, 0, 1, 0};
    DwmExtendFrameIntoClientArea(window, &margins);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_DRAWFRAME);
  }
  CentreOnMonitorUnderMouse(window, create->cx, create->cy);
  if (state.visible_on_startup) {
    state.can_be_shown = true;
    ForceChildRefresh();
  }
  return result;
}

void OnPositionChanging(HWND window, WINDOWPOS* position) {
  AdjustPlacement(window, position);
  const KitState& state = State();
  if ((position->flags & SWP_SHOWWINDOW) && !state.can_be_shown && !state.visible_on_startup) {
    position->flags &= ~SWP_SHOWWINDOW;
  }
}

LRESULT OnSystemCommand(HWND window, WPARAM wparam, LPARAM lparam) {
  KitState& state = State();
  if (wparam == SC_MINIMIZE) state.during_minimize = true;
  const LRESULT result = DefSubclassProc(window, WM_SYSCOMMAND, wparam, lparam);
  state.during_minimize = false;
  return result;
}

void OnExitSizeMove() {
  KitState& state = State();
  state.during_size_move = false;
  if (state.dpi_changed_during_size_move) ForceChildRefresh();
  state.dpi_changed_during_size_move = false;
  state.restore_by_moving = false;
}

// What the kit answers itself; false passes the message on down the chain.
bool HandleAppMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  KitState& state = State();
  switch (message) {
    case WM_ERASEBKGND:
      *result = 1;
      return true;
    case WM_NCCREATE:
      state.app_window = window;
      SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_CLIPCHILDREN);
      SetPropW(window, L"BitsDojoWindow", reinterpret_cast<HANDLE>(1));
      return false;
    case WM_NCHITTEST:
      if (!state.custom_frame) return false;
      *result = KitHitTest(window, lparam);
      return true;
    case WM_NCCALCSIZE:
      if (!state.custom_frame) return false;
      *result = CalcClientArea(window, wparam, lparam);
      return true;
    case WM_CREATE:
      *result = OnCreate(window, wparam, lparam);
      return true;
    case WM_DPICHANGED:
      if (state.during_size_move) state.dpi_changed_during_size_move = true;
      ForceChildRefresh();
      return false;
    case WM_SIZE:
      // A minimise the system command asked for is not passed on.
      *result = 0;
      return state.during_minimize;
    case WM_SYSCOMMAND:
      *result = OnSystemCommand(window, wparam, lparam);
      return true;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
      // The kit adjusts the record it is told of too, which those after it then see.
      if (message == WM_WINDOWPOSCHANGING) {
        OnPositionChanging(window, reinterpret_cast<WINDOWPOS*>(lparam));
      } else {
        AdjustPlacement(window, reinterpret_cast<WINDOWPOS*>(lparam));
      }
      return false;
    case WM_GETMINMAXINFO:
      // Answered here alone: nothing after the kit sees the limits asked for.
      ApplySizeLimits(reinterpret_cast<MINMAXINFO*>(lparam));
      *result = 0;
      return true;
    case WM_ENTERSIZEMOVE:
      state.during_size_move = true;
      if (IsZoomed(window)) state.restore_by_moving = true;
      return false;
    case WM_EXITSIZEMOVE:
      OnExitSizeMove();
      return false;
    case kBdwAction:
      RunKitAction(window, wparam, lparam);
      return false;
    default:
      return false;
  }
}

LRESULT CALLBACK AppWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                               DWORD_PTR) {
  LRESULT result = 0;
  if (HandleAppMessage(window, message, wparam, lparam, &result)) return result;
  return DefSubclassProc(window, message, wparam, lparam);
}

int ResizeMargin(HWND window) {
  const UINT dpi = GetDpiForWindow(window);
  const int padding = GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi);
  if (IsZoomed(window)) return padding;
  return GetSystemMetricsForDpi(SM_CXSIZEFRAME, dpi) + padding;
}

}  // namespace

void TakeHoldOfAppWindow(HWND window) {
  State().app_window = window;
  SetWindowSubclass(window, AppWindowProc, kSubclassId, 0);
}

void ForceChildRefresh() {
  const KitState& state = State();
  if (!state.content_window) return;
  RECT client = {};
  GetClientRect(state.app_window, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  SetWindowPos(state.content_window, nullptr, 0, 0, width + 1, height + 1,
               SWP_NOMOVE | SWP_NOACTIVATE);
  SetWindowPos(state.content_window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOACTIVATE);
}

LRESULT KitHitTest(HWND window, LPARAM screen_point) {
  if (IsZoomed(State().app_window)) return HTCLIENT;
  POINT point = {GET_X_LPARAM(screen_point), GET_Y_LPARAM(screen_point)};
  ScreenToClient(window, &point);
  RECT client = {};
  GetClientRect(window, &client);
  return HitTestClientPoint(point, client, ResizeMargin(window));
}

}  // namespace bitsdojo_window
