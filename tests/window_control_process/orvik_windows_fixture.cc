/*
 * Shares one running session among the tests of a suite and clears away the windows each test
 * makes. NewWindow notes the view ids in created_, and TearDown destroys those still alive before
 * it checks that no call is left unanswered.
 */
#include "window_control_process/orvik_windows_fixture.h"

#include <algorithm>

#include "support/wait_until.h"

namespace orvik_test {

WindowControlSession* OrvikWindowsTest::session_ = nullptr;

void OrvikWindowsTest::SetUpTestSuite() { session_ = WindowControlSession::Start().release(); }

void OrvikWindowsTest::TearDownTestSuite() {
  delete session_;
  session_ = nullptr;
}

void OrvikWindowsTest::SetUp() {
  ASSERT_NE(session_, nullptr);
  ASSERT_TRUE(session_->orvik().process->IsRunning());
  ASSERT_TRUE(IsWindowVisible(main_window()));
}

void OrvikWindowsTest::TearDown() {
  if (!session_ || !session_->orvik().process->IsRunning()) return;
  // Newest first: a window bound to an owner goes with it.
  std::vector<int64_t> alive = session_->ViewIds();
  for (auto id = created_.rbegin(); id != created_.rend(); ++id) {
    // Skips a window that the test closed itself or that went with its owner. The ids are read
    // again after each destroy, as one destroy can take further windows along.
    if (std::find(alive.begin(), alive.end(), *id) != alive.end()) {
      session_->DestroyFlutterWindow(*id);
      alive = session_->ViewIds();
    }
  }
  EXPECT_EQ(session_->UnansweredCalls(), 0);
}

std::optional<SecondaryWindow> OrvikWindowsTest::NewWindow(const std::string& title, int width,
                                                           int height) {
  std::optional<SecondaryWindow> window = session_->NewFlutterWindow(title, width, height);
  if (window) created_.push_back(window->view_id);
  return window;
}

}  // namespace orvik_test
