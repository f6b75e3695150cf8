/*
 * Computes hit codes, centring, maximised placement and client area from plain rectangles, with
 * right and bottom edges exclusive.
 */
#include "bitsdojo_window_windows/window_geometry.h"

namespace bitsdojo_window {

int HitTestFrame(const RECT& window, POINT point, SIZE border) {
  if (point.x < window.left || point.x >= window.right || point.y < window.top ||
      point.y >= window.bottom) {
    return HTNOWHERE;
  }
  const bool left = point.x < window.left + border.cx;
  const bool right = point.x >= window.right - border.cx;
  const bool top = point.y < window.top + border.cy;
  const bool bottom = point.y >= window.bottom - border.cy;
  // With an 8-pixel border on an 800 by 600 window at (0, 0), (3, 3) gives HTTOPLEFT and (400, 3)
  // HTTOP. Where borders overlap, top and left win.
  if (top) {
    return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
  }
  if (bottom) {
    return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
  }
  return left ? HTLEFT : right ? HTRIGHT : HTCLIENT;
}

POINT CentreInWorkArea(SIZE size, const RECT& work_area) {
  // A width of 1000 on a work area from 0 to 800 gives -100, which is raised to 0 below.
  const LONG x = work_area.left + (work_area.right - work_area.left - size.cx) / 2;
  const LONG y = work_area.top + (work_area.bottom - work_area.top - size.cy) / 2;
  return {x < work_area.left ? work_area.left : x, y < work_area.top ? work_area.top : y};
}

MaximisedPlacement MaximisedPlacementFor(const RECT& monitor, const RECT& work_area) {
  // A monitor starting at 1920 whose work area starts at 1968 gives x = 48.
  return {{work_area.left - monitor.left, work_area.top - monitor.top},
          {work_area.right - work_area.left, work_area.bottom - work_area.top}};
}

RECT ClientRectForFrame(const RECT& proposed, bool maximised, const RECT& work_area) {
  RECT client = proposed;
  if (!maximised) {
    return client;
  }
  RECT clipped;
  // Without any overlap the proposed rectangle stays, rather than an empty client area.
  if (IntersectRect(&clipped, &proposed, &work_area)) {
    client = clipped;
  }
  return client;
}

}  // namespace bitsdojo_window
