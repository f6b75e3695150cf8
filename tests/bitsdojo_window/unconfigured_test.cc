#include <gtest/gtest.h>

#include "bitsdojo_window_api.h"
#include "host_windows.h"

namespace kit_test {
namespace {

// Linked with the kit, whose start is a static initialiser, but never configured, as test
// programs that link the host's code are: the kit still takes the main window and centres it,
// but draws no frame of its own and holds nothing hidden.
TEST(UnconfiguredKitTest, CentresTheHostWindowAndLeavesItsFrameAndShowAlone) {
  bitsdojo_window::BDWPublicAPI* api = bitsdojo_window_api()->publicAPI;
  EXPECT_EQ(api->getAppWindow(), nullptr);
  EXPECT_FALSE(bitsdojo_window_api()->privateAPI->dragAppWindow()) << "no window to drag";

  SetCursorPos(1300, 700);
  const HWND window = CreateHostWindow(10, 20, 800, 600);
  ASSERT_NE(window, nullptr);
  const HWND view = CreateViewWindow(window);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(api->getAppWindow(), window);

  const RECT work = WorkAreaAt({1300, 700});
  const LONG left = work.left + (work.right - work.left - 800) / 2;
  const LONG top = work.top + (work.bottom - work.top - 600) / 2;
  ExpectSystemFrame(window, RECT{left, top, left + 800, top + 600});

  ShowWindow(window, SW_SHOWNORMAL);
  EXPECT_TRUE(IsWindowVisible(window));
  DestroyWindow(window);
}

}  // namespace
}  // namespace kit_test
