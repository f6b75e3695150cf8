#ifndef BITSDOJO_WINDOW_SRC_KIT_STATE_H_
#define BITSDOJO_WINDOW_SRC_KIT_STATE_H_

#include <windows.h>

namespace bitsdojo_window {

inline constexpr wchar_t kAppWindowClass[] = L"FLUTTER_RUNNER_WIN32_WINDOW";
inline constexpr wchar_t kContentWindowClass[] = L"FLUTTERVIEW";

// Everything the kit remembers, process-wide as in the kit. Constant-initialised, so that the
// executable's own initialisers may configure it whatever the order of initialisation.
struct KitState {
  HWND app_window = nullptr;
  HWND content_window = nullptr;
  HHOOK monitor_hook = nullptr;
  bool loaded = false;
  bool dpi_aware = false;
  bool custom_frame = false;
  bool visible_on_startup = true;
  bool can_be_shown = false;
  bool during_minimize = false;
  bool during_size_move = false;
  bool dpi_changed_during_size_move = false;
  bool restore_by_moving = false;
  SIZE min_size = {0, 0};
  SIZE max_size = {0, 0};
  // Logical pixels the client area grows by on each side while maximised.
  int cut_on_maximize = 0;
};

KitState& State();

}  // namespace bitsdojo_window

#endif  // BITSDOJO_WINDOW_SRC_KIT_STATE_H_
