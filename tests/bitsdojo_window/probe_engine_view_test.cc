/*
 * Asks a view created by the Flutter view controller about the left border of the host window it
 * is placed in, and expects it to let the hit through.
 */
#include <flutter_windows.h>
#include <gtest/gtest.h>

#include "bitsdojo_window_windows/bitsdojo_window_plugin.h"
#include "host_windows.h"

namespace {
// Runs during static initialisation, so the kit is configured before the test body creates its
// first window and view.
const int configured = bitsdojo_window_configure(3);
TEST(Probe, EngineView) {
  (void)configured;
  HWND main = kit_test::CreateHostWindow(10, 20, 800, 600);
  FlutterDesktopEngineProperties properties = {};
  properties.assets_path = L"data\\flutter_assets";
  properties.icu_data_path = L"data\\icudtl.dat";
  properties.aot_library_path = L"data\\app.so";
  auto controller = FlutterDesktopViewControllerCreate(800, 600, FlutterDesktopEngineCreate(&properties));
  ASSERT_NE(controller, nullptr);
  HWND view = FlutterDesktopViewGetHWND(FlutterDesktopViewControllerGetView(controller));
  SetParent(view, main);
  MoveWindow(view, 0, 0, 800, 600, TRUE);
  RECT r; GetWindowRect(main, &r);
  EXPECT_EQ(kit_test::HitTest(view, {r.left, (r.top + r.bottom) / 2}), HTTRANSPARENT);
  FlutterDesktopViewControllerDestroy(controller);
}
}  // namespace
