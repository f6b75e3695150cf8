// Focus, activation and closing, and the names that no method has.
#include <gtest/gtest.h>

#include "support/wait_until.h"
#include "window_control_process/orvik_windows_fixture.h"

namespace orvik_test {
namespace {

using flutter::EncodableValue;

class WindowFocusCloseTest : public OrvikWindowsTest {};

TEST_F(WindowFocusCloseTest, FocusingTheCurrentWindowRestoresItAndFocusesItsView) {
  auto other = NewWindow("other", 500, 300);
  ASSERT_TRUE(other);
  // Another window comes to the front first, so the checks below cannot pass merely because the
  // main window was there already.
  ASSERT_EQ(Reply("activateWindowByViewId", Target(other->view_id)), kNullReply);
  ShowWindow(main_window(), SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(main_window()));
  ASSERT_NE(GetForegroundWindow(), main_window());

  EXPECT_EQ(Reply("focusCurrentWindow"), kNullReply);
  EXPECT_FALSE(IsIconic(main_window()));
  EXPECT_TRUE(IsWindowVisible(main_window()));
  EXPECT_EQ(GetForegroundWindow(), main_window());
  // The keyboard focus must reach the view inside the window, not stop at the window around it.
  EXPECT_EQ(FocusOf(main_window()), session_->main_view());
  EXPECT_EQ(UpperOf(main_window(), other->window), main_window());
}

TEST_F(WindowFocusCloseTest, ActivatingAWindowByItsViewBringsItForwardWithItsViewFocused) {
  auto window = NewWindow("activated", 500, 300);
  ASSERT_TRUE(window);
  // Starts from the main window in front, which makes the change of foreground and of stacking
  // order visible.
  ASSERT_EQ(Reply("focusCurrentWindow"), kNullReply);
  ASSERT_EQ(GetForegroundWindow(), main_window());

  // The identifier as a 64-bit integer names the same view as the 32-bit one.
  EXPECT_EQ(Reply("activateWindowByViewId",
                  Arguments({{"targetViewId", EncodableValue(window->view_id)}})),
            kNullReply);
  EXPECT_EQ(GetForegroundWindow(), window->window);
  EXPECT_EQ(FocusOf(window->window), window->view);
  EXPECT_EQ(UpperOf(main_window(), window->window), window->window);

  // A failed activation must leave the foreground with the window activated above.
  EXPECT_EQ(Reply("activateWindowByViewId", Target(9999)), kNoTargetReply);
  EXPECT_EQ(GetForegroundWindow(), window->window);
}

TEST_F(WindowFocusCloseTest, ClosingAWindowByItsViewDestroysItAfterTheReply) {
  auto window = NewWindow("closed", 500, 300);
  ASSERT_TRUE(window);
  EXPECT_EQ(Reply("closeWindowByViewId", Target(window->view_id)), kNullReply);
  // The reply can come while the window still exists, so its end is waited for. The ids are read
  // only after that, when the view must be gone as well.
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window->window); }));
  std::vector<int64_t> views = session_->ViewIds();
  EXPECT_EQ(std::count(views.begin(), views.end(), window->view_id), 0);
  // The view is gone with its window: nothing is left to close.
  EXPECT_EQ(Reply("closeWindowByViewId", Target(window->view_id)), kNoTargetReply);
  EXPECT_TRUE(IsWindow(main_window()));
}

TEST_F(WindowFocusCloseTest, ANameOfNoMethodIsNotImplemented) {
  // Names must match exactly: a capital first letter or a trailing space already makes a different
  // name, and so does one that merely resembles a real method.
  for (const char* method :
       {"", "FocusCurrentWindow", "focusCurrentWindow ", "focusWindow", "refreshWindows"}) {
    EXPECT_EQ(Reply(method), kNotImplementedReply) << '"' << method << '"';
  }
}

}  // namespace
}  // namespace orvik_test
