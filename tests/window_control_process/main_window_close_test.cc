// Closing the current window closes Orvik's main window, which ends the process. With the main
// window gone the engine goes too, so the calls that find no current window cannot be made from
// outside: the channel's own tests cover them in-process.
#include <gtest/gtest.h>

#include "window_control_process/window_control_session.h"
#include "window_control_process/window_state.h"

namespace orvik_test {
namespace {

TEST(MainWindowCloseTest, ClosingTheCurrentWindowRepliesAndThenEndsOrvikWithExitCodeZero) {
  auto session = WindowControlSession::Start();
  ASSERT_NE(session, nullptr);
  auto other = session->NewFlutterWindow("other", 400, 300);
  ASSERT_TRUE(other);
  const HWND main = session->main_window();

  // Posted: the reply comes before the window handles the request.
  EXPECT_EQ(
      session->Reply("closeCurrentWindow", Arguments({{"targetViewId", ViewId(other->view_id)}})),
      kNullReply);
  EXPECT_EQ(session->orvik().process->WaitForExit(kProcessTimeout), std::optional<DWORD>(0));
  EXPECT_FALSE(IsWindow(main));
  EXPECT_FALSE(IsWindow(other->window));
}

// The engine's call into the drag handler is on the stack while the move loop handles the close:
// the engine must not go before that call has been answered, and Orvik still ends.
TEST(MainWindowCloseTest, ClosingDuringADragAnswersTheDragAndThenEndsOrvikWithExitCodeZero) {
  auto session = WindowControlSession::Start();
  ASSERT_NE(session, nullptr);
  const HWND main = session->main_window();
  RECT rect = {};
  GetWindowRect(main, &rect);
  SetCursorPos(rect.left + 200, rect.top + 100);

  CallOutcome outcome = session->CallClosingInMoveLoop(CallBytes("startCurrentWindowDrag"));
  EXPECT_TRUE(outcome.ended_move_loop) << "the call replied without a move loop";
  EXPECT_EQ(outcome.reply, kNullReply);
  EXPECT_EQ(session->orvik().process->WaitForExit(kProcessTimeout), std::optional<DWORD>(0));
  EXPECT_FALSE(IsWindow(main));
}

}  // namespace
}  // namespace orvik_test
