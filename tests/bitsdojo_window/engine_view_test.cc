#include <flutter_windows.h>
#include <gtest/gtest.h>

#include "bitsdojo_window_windows/bitsdojo_window_plugin.h"
#include "host_windows.h"

namespace kit_test {
namespace {

// As the host does it; in this process the engine's view is the first Flutter view.
const int configured = bitsdojo_window_configure(BDW_CUSTOM_FRAME | BDW_HIDE_ON_STARTUP);

// The kit subclasses the engine's view while it is created; it must stay in the view's chain
// once the view is attached the way the host attaches it.
TEST(EngineViewTest, TheEnginesViewLetsTheBordersThroughAndKeepsItsOwnProcedure) {
  ASSERT_EQ(configured, 1);
  const HWND window = CreateHostWindow(10, 20, 800, 600);
  ASSERT_NE(window, nullptr);
  FlutterDesktopEngineProperties properties = {};
  properties.assets_path = L"data\\flutter_assets";
  properties.icu_data_path = L"data\\icudtl.dat";
  properties.aot_library_path = L"data\\app.so";
  FlutterDesktopViewControllerRef controller =
      FlutterDesktopViewControllerCreate(800, 600, FlutterDesktopEngineCreate(&properties));
  ASSERT_NE(controller, nullptr);
  const HWND view = FlutterDesktopViewGetHWND(FlutterDesktopViewControllerGetView(controller));
  ASSERT_NE(view, nullptr);

  SetParent(view, window);
  RECT client{};
  GetClientRect(window, &client);
  MoveWindow(view, 0, 0, client.right, client.bottom, TRUE);
  SetFocus(view);

  const WindowGeometry geometry = GeometryOf(window);
  const RECT& bounds = geometry.window;
  const LONG middle_y = (bounds.top + bounds.bottom) / 2;
  const LONG middle_x = (bounds.left + bounds.right) / 2;
  EXPECT_EQ(HitTest(view, {bounds.left, middle_y}), HTTRANSPARENT);
  EXPECT_EQ(HitTest(view, {bounds.right - 1, middle_y}), HTTRANSPARENT);
  EXPECT_EQ(HitTest(view, {middle_x, bounds.top}), HTTRANSPARENT);
  EXPECT_EQ(HitTest(view, {middle_x, middle_y}), HTCLIENT);
  EXPECT_EQ(HitTest(window, {bounds.left, middle_y}), HTLEFT);

  // The engine's view answers background erasing itself; the default procedure would not.
  const HDC dc = GetDC(view);
  EXPECT_EQ(SendMessageW(view, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  ReleaseDC(view, dc);

  FlutterDesktopViewControllerDestroy(controller);
  DestroyWindow(window);
}

}  // namespace
}  // namespace kit_test
