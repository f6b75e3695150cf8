#ifndef HOST_WINDOW_CONTROL_RESIZE_BORDER_H_
#define HOST_WINDOW_CONTROL_RESIZE_BORDER_H_

#include <windows.h>

// The hit-test code of |point| for a window occupying |window_rect| with resize borders |border|
// wide inside its edges: a corner, a side, or HTCLIENT. Left wins over right and top over bottom
// where the borders overlap. Never HTCAPTION: a custom-chrome window is moved by the drag
// operation.
LRESULT ResizeBorderCode(const RECT& window_rect, int border, POINT point);

// The width of the resize border at |dpi|: the sizing frame plus the padded border.
int ResizeBorderWidth(UINT dpi);

// The resize border under the screen point in |lparam| (signed 16-bit x and y), at the window's
// DPI. HTCLIENT when the window is not |resizable|, is maximised or fullscreen, or has no
// rectangle.
LRESULT HitTestResizeBorder(HWND window, bool resizable, LPARAM lparam);

#endif  // HOST_WINDOW_CONTROL_RESIZE_BORDER_H_
