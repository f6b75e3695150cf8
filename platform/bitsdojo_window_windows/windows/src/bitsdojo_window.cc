// The configuration entry, the function tables and their export, and the kit's start: an
// executable that calls the configuration entry or registers the plugin links this object from
// the static library, and with it the initialiser and the export.
#include <windows.h>

#include "bitsdojo_window_api.h"
#include "bitsdojo_window_windows/bitsdojo_window_plugin.h"
#include "kit_state.h"
#include "window_hook.h"

namespace bitsdojo_window {

namespace {

bool IsLoaded() { return State().loaded; }
HWND GetAppWindow() { return State().app_window; }
void SetWindowCanBeShown(bool value) { State().can_be_shown = value; }
void SetMinSize(int width, int height) { State().min_size = {width, height}; }
void SetMaxSize(int width, int height) { State().max_size = {width, height}; }
void SetWindowCutOnMaximize(int value) { State().cut_on_maximize = value; }
bool IsDpiAware() { return State().dpi_aware; }

// The drag answers only when it ends: the system's move loop runs inside the message.
bool DragAppWindow() {
  const HWND window = State().app_window;
  if (!window) return false;
  // The view holds the mouse capture while the button is down; the move loop needs it.
  ReleaseCapture();
  SendMessageW(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
  return true;
}

BDWPrivateAPI private_api = {DragAppWindow};
BDWPublicAPI public_api = {IsLoaded,   GetAppWindow,           SetWindowCanBeShown, SetMinSize,
                           SetMaxSize, SetWindowCutOnMaximize, IsDpiAware};
BDWAPI api = {&public_api, &private_api};

// Static initialisation runs on the thread that will create the main window.
int Start() {
  KitState& state = State();
  state.loaded = true;
  if (HMODULE user32 = LoadLibraryW(L"user32.dll")) {
    state.dpi_aware = GetProcAddress(user32, "GetDpiForWindow") != nullptr;
  }
  MonitorFlutterWindows();
  return 1;
}

[[maybe_unused]] const int started = Start();

}  // namespace

}  // namespace bitsdojo_window

extern "C" int bitsdojo_window_configure(unsigned int flags) {
  bitsdojo_window::KitState& state = bitsdojo_window::State();
  state.custom_frame = (flags & BDW_CUSTOM_FRAME) != 0;
  state.visible_on_startup = (flags & BDW_HIDE_ON_STARTUP) == 0;
  return 1;
}

extern "C" __declspec(dllexport) BDWAPI* bitsdojo_window_api() { return &bitsdojo_window::api; }
