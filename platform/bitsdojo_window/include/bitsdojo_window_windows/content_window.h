#ifndef BITSDOJO_WINDOW_CONTENT_WINDOW_H_
#define BITSDOJO_WINDOW_CONTENT_WINDOW_H_

#include <windows.h>

namespace bitsdojo_window {

// Subclasses the Flutter view so that it lets the main window's resize borders through.
void TakeHoldOfContentWindow(HWND window);

}  // namespace bitsdojo_window

#endif  // BITSDOJO_WINDOW_CONTENT_WINDOW_H_
