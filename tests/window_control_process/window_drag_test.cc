// A drag sends the caption press to the window: the system's move loop runs inside the call, so
// the reply comes only once the user lets the button go. Under Wine the loop ends only on a
// button-up, which the session posts once it sees the loop running.
#include <gtest/gtest.h>

#include "support/move_loop.h"
#include "support/wait_until.h"
#include "window_control_process/orvik_windows_fixture.h"

namespace orvik_test {
namespace {

Box Moved(const Box& box, POINT offset) {
  return {box.left + offset.x, box.top + offset.y, box.right + offset.x, box.bottom + offset.y};
}

class WindowDragTest : public OrvikWindowsTest {};

TEST_F(WindowDragTest, ACustomChromeWindowFollowsTheMouseAndTheReplyWaitsForTheRelease) {
  auto window = NewWindow("drag", 500, 400);
  ASSERT_TRUE(window);
  ASSERT_EQ(Reply("configureWindowChromeByViewId",
                  Arguments({{"targetViewId", ViewId(window->view_id)},
                             {"showSystemTitleBar", flutter::EncodableValue(false)}})),
            kNullReply);
  // No caption to press: the drag is the only way to move it.
  ASSERT_EQ(StyleOf(window->window) & WS_CAPTION, 0);
  Box before = WindowBox(window->window);
  SetCursorPos(before.left + 120, before.top + 60);

  const POINT offset = {70, 40};
  CallOutcome outcome =
      session_->Call(CallBytes("startWindowDragByViewId", Target(window->view_id)), offset);
  EXPECT_EQ(outcome.reply, kNullReply);
  EXPECT_TRUE(outcome.ended_move_loop) << "the call replied without a move loop";
  EXPECT_EQ(WindowBox(window->window), Moved(before, offset));
  EXPECT_FALSE(InMoveLoop(window->window));
}

TEST_F(WindowDragTest, TheCurrentWindowIsTheMainWindow) {
  Box before = WindowBox(main_window());
  SetCursorPos(before.left + 200, before.top + 100);

  const POINT offset = {-30, 25};
  CallOutcome outcome = session_->Call(CallBytes("startCurrentWindowDrag"), offset);
  EXPECT_EQ(outcome.reply, kNullReply);
  EXPECT_TRUE(outcome.ended_move_loop) << "the call replied without a move loop";
  EXPECT_EQ(WindowBox(main_window()), Moved(before, offset));
  SetWindowPos(main_window(), nullptr, before.left, before.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(WindowBox(main_window()), before);
}

// Calls take turns, but a drag waits for the user: what comes in meanwhile is answered while
// the move loop runs.
TEST_F(WindowDragTest, ACallDuringTheDragIsAnsweredWhileItLasts) {
  auto window = NewWindow("drag and ask", 500, 400);
  ASSERT_TRUE(window);
  Box before = WindowBox(window->window);
  SetCursorPos(before.left + 120, 10 + before.top);
  DriverServer& driver = *session_->orvik().driver;
  std::optional<int64_t> drag = driver.Post(
      kWindowControlChannel, CallBytes("startWindowDragByViewId", Target(window->view_id)));
  ASSERT_TRUE(drag.has_value());
  ASSERT_TRUE(WaitUntil([&] { return InMoveLoop(window->window); }));
  std::optional<int64_t> query = driver.Post(
      kWindowControlChannel, CallBytes("isWindowMaximizedByViewId", Target(window->view_id)));
  ASSERT_TRUE(query.has_value());
  EXPECT_EQ(driver.AwaitReply(*query, kProcessTimeout), std::optional<Bytes>(kFalseReply));
  EXPECT_TRUE(InMoveLoop(window->window)) << "answered while the drag lasts";
  EXPECT_EQ(driver.PendingReplies(*drag), 0u);
  PostMessageW(window->window, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(driver.AwaitReply(*drag, kProcessTimeout), std::optional<Bytes>(kNullReply));
}

TEST_F(WindowDragTest, AnUnknownTargetStartsNoMoveLoop) {
  CallOutcome outcome =
      session_->Call(CallBytes("startWindowDragByViewId", Target(4242)), {10, 10});
  EXPECT_EQ(outcome.reply, kNoTargetReply);
  EXPECT_FALSE(outcome.ended_move_loop);
}

}  // namespace
}  // namespace orvik_test
