#ifndef BITSDOJO_WINDOW_APP_WINDOW_H_
#define BITSDOJO_WINDOW_APP_WINDOW_H_

#include <windows.h>

namespace bitsdojo_window {

// Called while `window` is being created (before WM_NCCREATE): subclasses it, so that at
// WM_CREATE it moves to the centre of the work area of the monitor under the pointer.
void TakeHoldOfAppWindow(HWND window);

HWND AppWindow();
void SetWindowCanBeShown(bool can_be_shown);
bool WindowCanBeShown();
void ShowAppWindow(HWND window);
void HideAppWindow(HWND window);

// The resize-border answer for a screen point, as the main window gives it: HTCLIENT when the
// window is maximised or the point is inside the borders.
int AppWindowHitTest(HWND window, POINT screen_point);

}  // namespace bitsdojo_window

#endif  // BITSDOJO_WINDOW_APP_WINDOW_H_
