#include "frame_geometry.h"

#include <cmath>

namespace bitsdojo_window {

int HitTestClientPoint(POINT point, const RECT& client, int margin) {
  const bool left = point.x < margin;
  const bool right = point.x > client.right - margin;
  if (point.y < margin) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
  if (point.y > client.bottom - margin)
    return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
  return left ? HTLEFT : right ? HTRIGHT : HTCLIENT;
}

bool OvershootsWorkArea(const RECT& rect, const RECT& work_area) {
  return rect.left < work_area.left && rect.top < work_area.top && rect.right > work_area.right &&
         rect.bottom > work_area.bottom;
}

RECT KitClientRect(const RECT& initial, bool maximized, double scale, int cut) {
  RECT client = initial;
  if (!maximized) {
    client.top -= 1;
    return client;
  }
  const int sides = static_cast<int>(std::ceil(scale * cut));
  const int top = sides + static_cast<int>(std::ceil(scale)) + 1;
  client.top -= top;
  client.left -= sides;
  client.right += sides;
  client.bottom += sides;
  return client;
}

SIZE ScaleToScreen(SIZE logical, UINT dpi) {
  const double scale = dpi / 96.0;
  return {static_cast<LONG>(logical.cx * scale), static_cast<LONG>(logical.cy * scale)};
}

}  // namespace bitsdojo_window
