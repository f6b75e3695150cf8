#ifndef HOST_WINDOW_CONTROL_CONTENT_FIT_H_
#define HOST_WINDOW_CONTROL_CONTENT_FIT_H_

#include <windows.h>

// Moves the content window of |window| (its first child, the Flutter view) onto its client area,
// with repainting. Does nothing without a content window or with an empty client area.
void FitContentToClient(HWND window);

#endif  // HOST_WINDOW_CONTROL_CONTENT_FIT_H_
