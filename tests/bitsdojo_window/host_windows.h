#ifndef TESTS_BITSDOJO_WINDOW_HOST_WINDOWS_H_
#define TESTS_BITSDOJO_WINDOW_HOST_WINDOWS_H_

#include <windows.h>

#include <ostream>

// Windows made as the host and the engine make them: the kit recognises them only by class.
namespace kit_test {

// A hidden top-level window of the host's class and style (overlapped, clipping, not visible).
HWND CreateHostWindow(int x, int y, int width, int height);

// A child of the Flutter view's class filling the client area of `parent`.
HWND CreateViewWindow(HWND parent);

struct WindowGeometry {
  RECT window;
  RECT client;  // in screen coordinates
};
WindowGeometry GeometryOf(HWND window);

// The work area of the monitor that contains `point` (or the nearest one).
RECT WorkAreaAt(POINT point);

// Sends WM_NCHITTEST as the system does, with a screen point.
LRESULT HitTest(HWND window, POINT screen_point);

// Checks that |window| keeps the system frame the kit did not take: the rectangle it was created
// with, a caption above the client area, and HTCAPTION in the middle of that caption.
void ExpectSystemFrame(HWND window, const RECT& created);

}  // namespace kit_test

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline void PrintTo(const RECT& rect, std::ostream* out) {
  *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

#endif  // TESTS_BITSDOJO_WINDOW_HOST_WINDOWS_H_
