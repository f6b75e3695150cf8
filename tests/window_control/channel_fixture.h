#ifndef ORVIK_TESTS_WINDOW_CONTROL_CHANNEL_FIXTURE_H_
#define ORVIK_TESTS_WINDOW_CONTROL_CHANNEL_FIXTURE_H_

#include <flutter/encodable_value.h>
#include <flutter_standin_testing.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flutter_window.h"
#include "support/window_call_bytes.h"
#include "window_control_fixture.h"

namespace window_control_test {

using orvik_test::Arguments;
using orvik_test::Bytes;
using orvik_test::kFalseReply;
using orvik_test::kNotImplementedReply;
using orvik_test::kNullReply;
using orvik_test::kTrueReply;
using orvik_test::UnavailableReply;

// The host's main window with its engine, the window-control channel set up by its creation, and
// the test playing the Dart side of "lark_pane/window_control".
class ChannelTest : public WindowControlTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The reply to one call; nullopt when the host left it unanswered.
  std::optional<Bytes> Call(const std::string& method,
                            const flutter::EncodableValue& arguments = flutter::EncodableValue());
  // A secondary Flutter window, as the Flutter side opens one; returns its view id.
  int64_t OpenWindow(const std::string& title, int width = 400, int height = 300);
  HWND WindowOf(int64_t view_id) const;

  std::unique_ptr<FlutterWindow> window_;
  FlutterDesktopEngineRef engine_ = nullptr;
};

}  // namespace window_control_test

#endif  // ORVIK_TESTS_WINDOW_CONTROL_CHANNEL_FIXTURE_H_
