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

namespace services_test {

using Bytes = std::vector<uint8_t>;

// A success reply carrying the keep-alive status map, written out byte by byte.
Bytes StatusReply(bool active, const std::string& detail);
// A method call without arguments, as the host sends its notifications.
Bytes NotificationBytes(const std::string& method);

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
};

}  // namespace services_test

#endif  // ORVIK_TESTS_SERVICES_HOST_WINDOW_FIXTURE_H_
