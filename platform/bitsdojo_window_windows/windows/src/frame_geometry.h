#ifndef BITSDOJO_WINDOW_SRC_FRAME_GEOMETRY_H_
#define BITSDOJO_WINDOW_SRC_FRAME_GEOMETRY_H_

#include <windows.h>

// The kit's arithmetic of its frame, in physical pixels.
namespace bitsdojo_window {

// The WM_NCHITTEST answer for a point in client coordinates of a client area |client|, with
// resize borders |margin| wide: |margin| pixels at the left and top, one fewer at the right and
// bottom, as the kit compares.
int HitTestClientPoint(POINT point, const RECT& client, int margin);

// Whether |rect| reaches past the work area on all four sides, as the system's maximised
// rectangle does with its borders outside the monitor: the kit then snaps it to the work area.
bool OvershootsWorkArea(const RECT& rect, const RECT& work_area);

// The client rectangle the kit makes of the proposed window rectangle |initial|: one pixel above
// the window for a normal window, and for a maximised one wider by |cut| logical pixels at the
// sides and bottom and by that plus the rounded-up scale plus one at the top.
RECT KitClientRect(const RECT& initial, bool maximized, double scale, int cut);

// A logical size in physical pixels at |dpi|, truncated.
SIZE ScaleToScreen(SIZE logical, UINT dpi);

}  // namespace bitsdojo_window

#endif  // BITSDOJO_WINDOW_SRC_FRAME_GEOMETRY_H_
