#include "host_windows.h"

#include <gtest/gtest.h>

namespace kit_test {

namespace {

constexpr DWORD kHostStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

// A class name can be registered once per module, so an existing registration is kept and the
// helpers can be called repeatedly.
void RegisterClassOnce(const wchar_t* name) {
  WNDCLASSW window_class{};
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = &DefWindowProcW;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = name;
  WNDCLASSW existing{};
  if (!GetClassInfoW(window_class.hInstance, name, &existing)) {
    RegisterClassW(&window_class);
  }
}

// The runner and the engine pass their own object: the kit takes only windows that have one.
int creation_parameter = 0;

}  // namespace

HWND CreateHostWindow(int x, int y, int width, int height) {
  RegisterClassOnce(L"FLUTTER_RUNNER_WIN32_WINDOW");
  return CreateWindowExW(0, L"FLUTTER_RUNNER_WIN32_WINDOW", L"Orvik", kHostStyle, x, y, width,
                         height, nullptr, nullptr, GetModuleHandleW(nullptr), &creation_parameter);
}

HWND CreateViewWindow(HWND parent) {
  RegisterClassOnce(L"FLUTTERVIEW");
  RECT client{};
  GetClientRect(parent, &client);
  return CreateWindowExW(0, L"FLUTTERVIEW", L"", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                         client.bottom, parent, nullptr, GetModuleHandleW(nullptr),
                         &creation_parameter);
}

WindowGeometry GeometryOf(HWND window) {
  WindowGeometry geometry{};
  GetWindowRect(window, &geometry.window);
  GetClientRect(window, &geometry.client);
  // The RECT is converted as two corner points from client to screen coordinates, so that it can
  // be compared directly with the window rectangle.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&geometry.client), 2);
  return geometry;
}

RECT WorkAreaAt(POINT point) {
  MONITORINFO info{};
  // GetMonitorInfoW fails unless cbSize is set beforehand.
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

LRESULT HitTest(HWND window, POINT screen_point) {
  return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(screen_point.x, screen_point.y));
}

void ExpectSystemFrame(HWND window, const RECT& created) {
  const WindowGeometry geometry = GeometryOf(window);
  EXPECT_EQ(geometry.window, created);
  EXPECT_GT(geometry.client.top, geometry.window.top) << "the system caption stays";
  // The caption point lies halfway between the window's top and the client's top: with tops of 20
  // and 50 it is at y 35.
  const POINT caption{(geometry.window.left + geometry.window.right) / 2,
                      (geometry.window.top + geometry.client.top) / 2};
  EXPECT_EQ(HitTest(window, caption), HTCAPTION);
}

}  // namespace kit_test
