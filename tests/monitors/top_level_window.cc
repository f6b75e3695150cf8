/*
 * Creates visible top-level windows for the monitor tests and reads window rectangles in screen
 * coordinates.
 */
#include "top_level_window.h"

namespace orvik_test {

RECT WindowRect(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect;
}

UniqueWindow ShowTopLevelWindow(const wchar_t* window_class, const RECT& rect) {
  // CreateWindowExW takes a size rather than far edges: {100, 100, 500, 400} becomes 400 by 300.
  // If creation fails, the result is empty and tests as false.
  return UniqueWindow(CreateWindowExW(0, window_class, L"Monitor test",
                                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect.left, rect.top,
                                      rect.right - rect.left, rect.bottom - rect.top, nullptr,
                                      nullptr, GetModuleHandleW(nullptr), nullptr));
}

}  // namespace orvik_test
