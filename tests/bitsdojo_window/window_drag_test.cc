/*
 * Checks StartWindowDrag by what it leaves behind: the mouse capture and the thread's message
 * queue.
 */
#include "bitsdojo_window_windows/window_drag.h"

#include <gtest/gtest.h>
#include <windowsx.h>

#include "started_app.h"

namespace kit_test {
namespace {

// The press is only looked at and removed, never dispatched: dispatching it would enter the
// system's modal move loop.
TEST(WindowDragTest, PostsACaptionPressAtTheCursorAfterReleasingTheCapture) {
  const HWND window = App().window;
  // The shared window may still be held hidden, so showing is allowed first.
  ExportedApi()->setWindowCanBeShown(true);
  ShowWindow(window, SW_SHOW);
  SetCursorPos(700, 400);
  // The position is read back because the system may keep the pointer within the screen.
  POINT cursor{};
  GetCursorPos(&cursor);
  SetCapture(window);
  ASSERT_EQ(GetCapture(), window);

  bitsdojo_window::StartWindowDrag(window);

  EXPECT_EQ(GetCapture(), nullptr);
  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, window, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
  EXPECT_EQ(message.wParam, static_cast<WPARAM>(HTCAPTION));
  EXPECT_EQ(GET_X_LPARAM(message.lParam), cursor.x);
  EXPECT_EQ(GET_Y_LPARAM(message.lParam), cursor.y);
  // A second look finds nothing, so exactly one press was posted.
  EXPECT_FALSE(PeekMessageW(&message, window, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
}

TEST(WindowDragTest, NoWindowPostsNothingToTheThread) {
  bitsdojo_window::StartWindowDrag(nullptr);
  MSG message{};
  // A handle of -1 limits the search to messages without a window, which is where posting to a
  // null handle would put one.
  EXPECT_FALSE(PeekMessageW(&message, reinterpret_cast<HWND>(-1), WM_NCLBUTTONDOWN,
                            WM_NCLBUTTONDOWN, PM_REMOVE));
}

}  // namespace
}  // namespace kit_test
