// The configuration entry, the exported function table and the hook's installation live in this
// one unit: an executable that calls the configuration entry links this object from the static
// library, and with it the static initialiser and the export.
#include <windows.h>

#include "bitsdojo_window_windows/app_window.h"
#include "bitsdojo_window_windows/bitsdojo_window_api.h"
#include "bitsdojo_window_windows/bitsdojo_window_plugin.h"
#include "bitsdojo_window_windows/kit_state.h"
#include "bitsdojo_window_windows/window_hook.h"

namespace {

// Static initialisation runs on the thread that will create the main window.
[[maybe_unused]] const bool hook_installed = (bitsdojo_window::InstallWindowHook(), true);

HWND GetAppWindow() { return bitsdojo_window::AppWindow(); }
void SetCanBeShown(bool can_be_shown) { bitsdojo_window::SetWindowCanBeShown(can_be_shown); }
bool CanBeShown() { return bitsdojo_window::WindowCanBeShown(); }
void Show(HWND window) { bitsdojo_window::ShowAppWindow(window); }
void Hide(HWND window) { bitsdojo_window::HideAppWindow(window); }

BitsdojoWindowApi api_table = {1, &GetAppWindow, &SetCanBeShown, &CanBeShown, &Show, &Hide};

}  // namespace

extern "C" int bitsdojo_window_configure(unsigned int flags) {
  bitsdojo_window::KitState& state = bitsdojo_window::State();
  state.configured = true;
  state.flags = flags;
  state.can_be_shown = (flags & BDW_HIDE_ON_STARTUP) == 0;
  // The host's initialiser may run before ours; either way the hook is in place in time.
  bitsdojo_window::InstallWindowHook();
  return 1;
}

extern "C" __declspec(dllexport) BitsdojoWindowApi* bitsdojo_window_api() { return &api_table; }
