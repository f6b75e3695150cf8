#include "content_window.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "app_window.h"
#include "kit_state.h"

namespace bitsdojo_window {

namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr UINT kDpiChangedBeforeParent = 0x02E2;

LRESULT CALLBACK ContentWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                   UINT_PTR, DWORD_PTR) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
      SendMessageW(State().content_window, kDpiChangedBeforeParent, 0, 0);
      ForceChildRefresh();
      return result;
    }
    case WM_NCHITTEST:
      // The view covers the main window; at its borders the main window must answer.
      if (State().custom_frame && KitHitTest(window, lparam) != HTCLIENT) return HTTRANSPARENT;
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

}  // namespace

void TakeHoldOfContentWindow(HWND window) {
  State().content_window = window;
  SetWindowSubclass(window, ContentWindowProc, kSubclassId, 0);
}

}  // namespace bitsdojo_window
