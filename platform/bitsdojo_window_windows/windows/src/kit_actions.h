#ifndef BITSDOJO_WINDOW_SRC_KIT_ACTIONS_H_
#define BITSDOJO_WINDOW_SRC_KIT_ACTIONS_H_

#include <windows.h>

namespace bitsdojo_window {

// The message the kit's Dart package posts to the main window for what must happen on the
// window's own thread; wParam names the action, lParam carries its record.
inline constexpr UINT kBdwAction = 0x7FFE;
inline constexpr WPARAM kBdwSetWindowPos = 1;
inline constexpr WPARAM kBdwSetWindowText = 2;
inline constexpr WPARAM kBdwForceChildRefresh = 3;

// The records, as the package lays them out; the package allocates them (and the text) with its
// allocator, and the kit frees them once the action ran.
struct SWPParam {
  int x;
  int y;
  int cx;
  int cy;
  UINT uFlags;
};

struct SWTParam {
  LPCWSTR text;
};

void RunKitAction(HWND window, WPARAM action, LPARAM record);

}  // namespace bitsdojo_window

#endif  // BITSDOJO_WINDOW_SRC_KIT_ACTIONS_H_
