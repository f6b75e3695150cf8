#ifndef BITSDOJO_WINDOW_KIT_STATE_H_
#define BITSDOJO_WINDOW_KIT_STATE_H_

#include <windows.h>

namespace bitsdojo_window {

// Everything the kit remembers. GUI thread only; constant-initialised, so it is usable from
// other translation units' static initialisers whatever their order.
struct KitState {
  bool configured = false;
  unsigned int flags = 0;
  bool can_be_shown = true;
  HHOOK hook = nullptr;
  // Set once: later windows of the same classes are left alone even after these are gone.
  bool app_window_taken = false;
  bool content_window_taken = false;
  HWND app_window = nullptr;
  HWND content_window = nullptr;
  WNDPROC app_previous_proc = nullptr;
  WNDPROC content_previous_proc = nullptr;
};

KitState& State();

bool HasCustomFrame();

}  // namespace bitsdojo_window

#endif  // BITSDOJO_WINDOW_KIT_STATE_H_
