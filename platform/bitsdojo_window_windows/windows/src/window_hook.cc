#include "window_hook.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "app_window.h"
#include "content_window.h"
#include "kit_state.h"

namespace bitsdojo_window {

namespace {

// The kit compares the class name as a string: a class given by its atom would crash it.
const wchar_t* ClassNameOf(const CREATESTRUCTW& create) {
  if (IS_INTRESOURCE(create.lpszClass)) {
    std::fputs("bitsdojo_window: a window with creation parameters was created by class atom\n",
               stderr);
    std::abort();
  }
  return create.lpszClass;
}

// At HCBT_CREATEWND the window exists but has seen no message yet, so the subclass sees its whole
// life. Only windows made with creation parameters count, as the runner's window and the engine's
// view are; each one of the two classes is taken until both have been found.
LRESULT CALLBACK MonitorProc(int code, WPARAM wparam, LPARAM lparam) {
  KitState& state = State();
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTW& create = *reinterpret_cast<CBT_CREATEWNDW*>(lparam)->lpcs;
    if (!create.lpCreateParams) return 0;
    const HWND window = reinterpret_cast<HWND>(wparam);
    const wchar_t* class_name = ClassNameOf(create);
    if (lstrcmpW(class_name, kAppWindowClass) == 0) {
      TakeHoldOfAppWindow(window);
    } else if (lstrcmpW(class_name, kContentWindowClass) == 0) {
      TakeHoldOfContentWindow(window);
    }
  }
  if (state.app_window && state.content_window && state.monitor_hook) {
    UnhookWindowsHookEx(state.monitor_hook);
    state.monitor_hook = nullptr;
  }
  return 0;
}

}  // namespace

void MonitorFlutterWindows() {
  State().monitor_hook = SetWindowsHookExW(WH_CBT, MonitorProc, nullptr, GetCurrentThreadId());
}

}  // namespace bitsdojo_window
