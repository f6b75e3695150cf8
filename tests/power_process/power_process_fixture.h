#ifndef ORVIK_TESTS_POWER_PROCESS_POWER_PROCESS_FIXTURE_H_
#define ORVIK_TESTS_POWER_PROCESS_POWER_PROCESS_FIXTURE_H_

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/orvik_launcher.h"
#include "support/standard_bytes.h"

namespace orvik_test {

using Bytes = std::vector<uint8_t>;

constexpr char kKeepAliveChannel[] = "lark_pane/system_keep_alive";

// A running Orvik.exe, started for each test, that must still run at the end of it with every
// call of the Dart side answered.
class PowerProcessTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Plays a Dart-side call on the keep-alive channel; the reply bytes.
  std::optional<Bytes> CallKeepAlive(const Bytes& call);
  // The methods the host has sent on the keep-alive channel since the last call of this, in
  // order. A "stats" round trip comes first: the host's messages go out in order with its
  // answers, so everything it sent before that answer is in.
  std::vector<std::string> TakeKeepAliveMessages();
  // Sends WM_POWERBROADCAST from this process, as Windows does, and returns the result.
  LRESULT Broadcast(WPARAM event);
  // The "powerSetting" command: a PBT_POWERSETTINGCHANGE record built inside the host process.
  std::optional<int64_t> PowerSetting(const char* guid, const Bytes& data);

  std::unique_ptr<DrivenOrvik> orvik_;
  HWND main_window_ = nullptr;
};

}  // namespace orvik_test

#endif  // ORVIK_TESTS_POWER_PROCESS_POWER_PROCESS_FIXTURE_H_
