#include "window_control/window_drag.h"

#include "window_control/dark_caption.h"
#include "window_control/window_call_turns.h"

LPARAM PackScreenPoint(POINT point) {
  DWORD x = static_cast<WORD>(point.x);
  DWORD y = static_cast<WORD>(point.y);
  return static_cast<LPARAM>(x | (y << 16));
}

void StartWindowDrag(HWND window) {
  ApplyDarkCaption(window);
  POINT cursor = {};
  GetCursorPos(&cursor);
  // The press that asked for the drag reached the view, which may hold the mouse capture; the
  // system's move loop needs the mouse to itself.
  ReleaseCapture();
  // The move loop lasts as long as the user drags; calls are answered meanwhile.
  OpenWindowCallTurn open;
  SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, PackScreenPoint(cursor));
}
