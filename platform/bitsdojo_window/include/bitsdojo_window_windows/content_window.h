#ifndef BITSDOJO_WINDOW_CONTENT_WINDOW_H_
#define BITSDOJO_WINDOW_CONTENT_WINDOW_H_

#include <windows.h>

namespace bitsdojo_window {

// Subclasses the Flutter view so that it lets the main window's resize borders through.
void TakeHoldOfContentWindow(HWND window);

// Takes the view again if its window procedure was replaced after creation by one that does not
// call ours (a procedure set with SetWindowLongPtr once CreateWindowEx returned).
void EnsureContentWindowHeld();

}  // namespace bitsdojo_window

#endif  // BITSDOJO_WINDOW_CONTENT_WINDOW_H_
