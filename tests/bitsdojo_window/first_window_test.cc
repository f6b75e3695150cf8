#include <gtest/gtest.h>

#include "host_windows.h"
#include "started_app.h"

namespace kit_test {
namespace {

// Once it has the main window and the view, the kit watches no more windows.
TEST(FirstWindowOnlyTest, ALaterHostWindowKeepsItsPlaceFrameAndShows) {
  bitsdojo_window::BDWPublicAPI* api = ExportedApi()->publicAPI;
  const HWND app_window = App().window;
  const HWND second = CreateHostWindow(10, 20, 800, 600);
  ASSERT_NE(second, nullptr);

  ExpectSystemFrame(second, RECT{10, 20, 810, 620});

  api->setWindowCanBeShown(false);
  ShowWindow(second, SW_SHOWNORMAL);
  EXPECT_TRUE(IsWindowVisible(second)) << "the hidden hold is the main window's only";
  EXPECT_EQ(api->getAppWindow(), app_window);
  api->setWindowCanBeShown(true);
  DestroyWindow(second);
  EXPECT_EQ(api->getAppWindow(), app_window);
}

TEST(FirstWindowOnlyTest, ALaterViewDoesNotLetTheBordersThrough) {
  const StartedApp& app = App();
  const HWND second_view = CreateViewWindow(app.window);
  ASSERT_NE(second_view, nullptr);
  if (IsZoomed(app.window)) ShowWindow(app.window, SW_RESTORE);
  RECT bounds{};
  GetWindowRect(app.window, &bounds);
  const POINT left_border{bounds.left, (bounds.top + bounds.bottom) / 2};
  EXPECT_EQ(HitTest(app.view, left_border), HTTRANSPARENT);
  EXPECT_EQ(HitTest(second_view, left_border), HTCLIENT);
  DestroyWindow(second_view);
}

}  // namespace
}  // namespace kit_test
