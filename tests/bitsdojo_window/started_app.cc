#include "started_app.h"

#include <objbase.h>

#include "bitsdojo_window_windows/bitsdojo_window_plugin.h"
#include "host_windows.h"
#include "kit_actions.h"

namespace kit_test {

namespace {

// As the host does it: before any window exists, from a namespace-scope initialiser.
const int configured = bitsdojo_window_configure(BDW_CUSTOM_FRAME | BDW_HIDE_ON_STARTUP);

StartedApp Start() {
  StartedApp app{};
  app.cursor = {1300, 700};
  SetCursorPos(app.cursor.x, app.cursor.y);
  GetCursorPos(&app.cursor);
  app.requested = {10, 20, 10 + 800, 20 + 600};
  app.window = CreateHostWindow(app.requested.left, app.requested.top, 800, 600);
  GetWindowRect(app.window, &app.created);
  app.view = CreateViewWindow(app.window);
  // The window-control channel may try to show the window before the Flutter side allows it.
  ShowWindow(app.window, SW_SHOWNORMAL);
  app.visible_after_start_up_show = IsWindowVisible(app.window) != FALSE;
  return app;
}

}  // namespace

const StartedApp& App() {
  static const StartedApp app = Start();
  return app;
}

BDWAPI* ExportedApi() {
  static_cast<void>(configured);
  const FARPROC found = GetProcAddress(GetModuleHandleW(nullptr), "bitsdojo_window_api");
  // Through the generic function type: the compiler warns about a direct cast between
  // unrelated function types.
  auto getter = reinterpret_cast<BDWAPI* (*)()>(reinterpret_cast<void (*)(void)>(found));
  return getter ? getter() : nullptr;
}

void PostPackageSetWindowPos(HWND window, int x, int y, int cx, int cy, UINT flags) {
  using bitsdojo_window::SWPParam;
  auto* param = static_cast<SWPParam*>(CoTaskMemAlloc(sizeof(SWPParam)));
  *param = {x, y, cx, cy, flags};
  PostMessageW(window, bitsdojo_window::kBdwAction, bitsdojo_window::kBdwSetWindowPos,
               reinterpret_cast<LPARAM>(param));
}

}  // namespace kit_test
