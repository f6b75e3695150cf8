#ifndef BITSDOJO_WINDOW_WINDOW_GEOMETRY_H_
#define BITSDOJO_WINDOW_WINDOW_GEOMETRY_H_

#include <windows.h>

// Pure arithmetic of the custom frame, in screen pixels.
namespace bitsdojo_window {

// The WM_NCHITTEST code for a screen point against a window rectangle whose resize borders are
// `border` wide (cx for left and right, cy for top and bottom). HTNOWHERE outside the window.
int HitTestFrame(const RECT& window, POINT point, SIZE border);

// Top-left corner that centres a window of `size` on `work_area`. A window larger than the work
// area keeps its top-left edge inside it, so the top of the window stays reachable.
POINT CentreInWorkArea(SIZE size, const RECT& work_area);

struct MaximisedPlacement {
  POINT position;
  SIZE size;
};

// WM_GETMINMAXINFO wants the maximised position relative to the monitor's origin (Windows
// translates it to whichever monitor the window maximises on), so this is not the work area's
// absolute corner unless the monitor sits at (0, 0).
MaximisedPlacement MaximisedPlacementFor(const RECT& monitor, const RECT& work_area);

// Client rectangle for a proposed window rectangle when the frame is drawn by us. A maximised
// window may be placed overhanging the monitor by the invisible frame; its client area is clipped
// to the work area so no content is lost off-screen.
RECT ClientRectForFrame(const RECT& proposed, bool maximised, const RECT& work_area);

}  // namespace bitsdojo_window

#endif  // BITSDOJO_WINDOW_WINDOW_GEOMETRY_H_
