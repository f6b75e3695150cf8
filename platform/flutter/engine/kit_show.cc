#include <bitsdojo_window_windows/bitsdojo_window_api.h>

#include "engine.h"

bool FlutterDesktopEngine::ShowMainWindowThroughKit() {
  // The kit lives in the executable and publishes its function table there by name.
  auto getter = reinterpret_cast<BitsdojoWindowApiGetter>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(nullptr), BITSDOJO_WINDOW_API_EXPORT_NAME)));
  if (!getter) return false;
  BitsdojoWindowApi* api = getter();
  if (!api || !api->setWindowCanBeShown || !api->showWindow || !api->getAppWindow) return false;
  api->setWindowCanBeShown(true);
  api->showWindow(api->getAppWindow());
  return true;
}
