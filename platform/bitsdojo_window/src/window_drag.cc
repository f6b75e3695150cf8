#include "bitsdojo_window_windows/window_drag.h"

namespace bitsdojo_window {

void StartWindowDrag(HWND window) {
  if (!window) {
    return;
  }
  // The view holds the mouse capture while the button is down; the move loop needs it back.
  ReleaseCapture();
  POINT cursor{};
  GetCursorPos(&cursor);
  PostMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(cursor.x, cursor.y));
}

}  // namespace bitsdojo_window
