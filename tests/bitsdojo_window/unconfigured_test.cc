#include <gtest/gtest.h>

#include "bitsdojo_window_windows/bitsdojo_window_plugin.h"
#include "host_windows.h"

namespace kit_test {
namespace {

// Linked with the kit (its hook is installed by static initialisation) but never configured, as
// test programs that link the host's code are.
TEST(UnconfiguredKitTest, LeavesTheHostWindowAlone) {
  SetCursorPos(1300, 700);
  const HWND window = CreateHostWindow(10, 20, 800, 600);
  ASSERT_NE(window, nullptr);
  const HWND view = CreateViewWindow(window);
  ASSERT_NE(view, nullptr);

  ExpectSystemFrame(window, RECT{10, 20, 810, 620});

  ShowWindow(window, SW_SHOWNORMAL);
  EXPECT_TRUE(IsWindowVisible(window));

  BitsdojoWindowApi* api = bitsdojo_window_api();
  EXPECT_EQ(api->getAppWindow(), nullptr);
  EXPECT_TRUE(api->windowCanBeShown());
  DestroyWindow(window);
}

}  // namespace
}  // namespace kit_test
