#ifndef ORVIK_TESTS_SERVICES_HOST_WINDOW_FIXTURE_H_
#define ORVIK_TESTS_SERVICES_HOST_WINDOW_FIXTURE_H_

#include <flutter_standin_testing.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flutter_window.h"
#include "power_calls_recorder.h"
#include "support/standard_bytes.h"

namespace services_test {

using Bytes = std::vector<uint8_t>;

using orvik_test::KeepAliveStatusBytes;
using orvik_test::NullArgumentsCallBytes;

// The host's main window with its engine, created with the power calls recorded.
class HostWindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::optional<Bytes> Call(const std::string& method, const Bytes& arguments = {0x00});
  // The methods the host sent on "lark_pane/system_keep_alive" since the last call of this.
  std::vector<std::string> TakeNotifications();

  PowerCallsRecorder recorder_;
  std::unique_ptr<FlutterWindow> window_;
  FlutterDesktopEngineRef engine_ = nullptr;
  // What the window's first pump after its creation sent and started: the notifications, the
  // forced redraws and the refresh's countdown.
  std::vector<std::string> start_notifications_;
  int start_redraws_ = 0;
  int start_refresh_countdown_ = 0;
};

}  // namespace services_test

#endif  // ORVIK_TESTS_SERVICES_HOST_WINDOW_FIXTURE_H_
