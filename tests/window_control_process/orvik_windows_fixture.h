#ifndef ORVIK_TESTS_WINDOW_CONTROL_PROCESS_ORVIK_WINDOWS_FIXTURE_H_
#define ORVIK_TESTS_WINDOW_CONTROL_PROCESS_ORVIK_WINDOWS_FIXTURE_H_

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/window_call_bytes.h"
#include "window_control_process/window_control_session.h"
#include "window_control_process/window_state.h"

namespace orvik_test {

// One Orvik.exe for every test of a suite, its main window shown. Each test destroys the
// windows it created and leaves the main window as it found it; after each, no call of the
// test may be left unanswered.
class OrvikWindowsTest : public testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A new Flutter-side window, destroyed after the test.
  std::optional<SecondaryWindow> NewWindow(const std::string& title, int width = 640,
                                           int height = 480);
  std::optional<Bytes> Reply(const std::string& method,
                             const flutter::EncodableValue& arguments = flutter::EncodableValue()) {
    return session_->Reply(method, arguments);
  }
  static flutter::EncodableValue Target(int64_t view_id) {
    return Arguments({{"targetViewId", ViewId(view_id)}});
  }

  HWND main_window() const { return session_->main_window(); }

  static WindowControlSession* session_;

 private:
  std::vector<int64_t> created_;
};

}  // namespace orvik_test

#endif  // ORVIK_TESTS_WINDOW_CONTROL_PROCESS_ORVIK_WINDOWS_FIXTURE_H_
