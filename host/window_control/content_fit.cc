/*
 * Stretches a window's first child over its client area.
 */
#include "window_control/content_fit.h"

void FitContentToClient(HWND window) {
  HWND content = GetWindow(window, GW_CHILD);
  if (!content || !IsWindow(content)) return;
  RECT client = {};
  if (!GetClientRect(window, &client)) return;
  int width = client.right - client.left;
  int height = client.bottom - client.top;
  // A minimized window has an empty client area; the content keeps its size.
  if (width <= 0 || height <= 0) return;
  MoveWindow(content, client.left, client.top, width, height, TRUE);
}
