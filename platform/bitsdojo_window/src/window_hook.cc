#include "bitsdojo_window_windows/window_hook.h"

#include <windows.h>

#include "bitsdojo_window_windows/app_window.h"
#include "bitsdojo_window_windows/content_window.h"
#include "bitsdojo_window_windows/kit_state.h"

namespace bitsdojo_window {

namespace {

bool HasClass(HWND window, const wchar_t* class_name) {
  wchar_t name[64] = {};
  return GetClassNameW(window, name, 64) > 0 && lstrcmpW(name, class_name) == 0;
}

// Windows are taken at HCBT_CREATEWND: the window exists but has not seen WM_NCCREATE yet, so
// the subclass sees its whole life.
void OnWindowCreating(HWND window) {
  KitState& state = State();
  if (!state.configured) {
    return;
  }
  if (!state.app_window_taken && HasClass(window, kAppWindowClass)) {
    TakeHoldOfAppWindow(window);
  } else if (!state.content_window_taken && HasClass(window, kContentWindowClass)) {
    TakeHoldOfContentWindow(window);
  }
}

LRESULT CALLBACK CbtHookProc(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND) {
    OnWindowCreating(reinterpret_cast<HWND>(wparam));
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace

void InstallWindowHook() {
  KitState& state = State();
  if (!state.hook) {
    state.hook = SetWindowsHookExW(WH_CBT, &CbtHookProc, nullptr, GetCurrentThreadId());
  }
}

}  // namespace bitsdojo_window
