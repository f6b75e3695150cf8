#ifndef BITSDOJO_WINDOW_SRC_CONTENT_WINDOW_H_
#define BITSDOJO_WINDOW_SRC_CONTENT_WINDOW_H_

#include <windows.h>

namespace bitsdojo_window {

// Subclasses the Flutter view that is being created (before WM_NCCREATE): it lets the main
// window's resize borders through and takes the DPI of its window once created.
void TakeHoldOfContentWindow(HWND window);

}  // namespace bitsdojo_window

#endif  // BITSDOJO_WINDOW_SRC_CONTENT_WINDOW_H_
