/*
 * Reads a thread's move or size loop from the GUI_INMOVESIZE flag of GetGUIThreadInfo, which needs
 * cbSize set first and whose failure counts as no loop.
 */
#include "support/move_loop.h"

namespace orvik_test {

HWND MovingWindow(DWORD thread) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(thread, &info) || !(info.flags & GUI_INMOVESIZE)) return nullptr;
  return info.hwndMoveSize;
}

bool InMoveLoop(DWORD thread) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMOVESIZE) != 0;
}

bool InMoveLoop(HWND window) { return InMoveLoop(GetWindowThreadProcessId(window, nullptr)); }

}  // namespace orvik_test
