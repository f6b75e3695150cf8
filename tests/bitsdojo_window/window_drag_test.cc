#include <gtest/gtest.h>

#include "move_loop_release.h"
#include "started_app.h"
#include "support/move_loop.h"

namespace kit_test {
namespace {

// The drag runs the system's move loop inside the call and returns only when it ends.
TEST(WindowDragTest, TheMoveLoopRunsInsideTheCallAfterTheCaptureIsReleased) {
  const HWND window = App().window;
  ExportedApi()->publicAPI->setWindowCanBeShown(true);
  ShowWindow(window, SW_SHOW);
  SetCapture(window);
  ASSERT_EQ(GetCapture(), window);
  bool dragged = false;
  {
    MoveLoopRelease release;
    dragged = ExportedApi()->privateAPI->dragAppWindow();
    EXPECT_TRUE(release.saw_loop()) << "the call returned without a move loop";
  }
  EXPECT_TRUE(dragged);
  EXPECT_FALSE(orvik_test::InMoveLoop(GetCurrentThreadId()));
  EXPECT_NE(GetCapture(), window);
}

}  // namespace
}  // namespace kit_test
