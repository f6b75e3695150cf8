#ifndef BITSDOJO_WINDOW_SRC_APP_WINDOW_H_
#define BITSDOJO_WINDOW_SRC_APP_WINDOW_H_

#include <windows.h>

namespace bitsdojo_window {

// Subclasses a main window that is being created (before WM_NCCREATE).
void TakeHoldOfAppWindow(HWND window);

// Resizes the Flutter view to the main window's client area by way of one pixel more, so that
// it lays out and paints again.
void ForceChildRefresh();

// The kit's WM_NCHITTEST answer for |window| (the main window or the view) at a screen point:
// HTCLIENT whenever the main window is maximised.
LRESULT KitHitTest(HWND window, LPARAM screen_point);

}  // namespace bitsdojo_window

#endif  // BITSDOJO_WINDOW_SRC_APP_WINDOW_H_
