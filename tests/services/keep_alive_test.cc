// "lark_pane/system_keep_alive" as the Flutter side calls it, with the execution-state requests
// that reach Windows.
#include <gtest/gtest.h>

#include "host_window_fixture.h"
#include "services/keep_alive_channel.h"

namespace services_test {
namespace {

// ES_DISPLAY_REQUIRED is absent, so the screen may still turn off while the system stays awake.
constexpr EXECUTION_STATE kKeepAwake = ES_CONTINUOUS | ES_SYSTEM_REQUIRED;
const char kEnabled[] = "Windows system sleep prevention enabled";
const char kFailed[] = "Windows SetThreadExecutionState failed";
const char kReleased[] = "Windows system sleep prevention released";
const char kActive[] = "Windows system sleep prevention is active";
const char kInactive[] = "Windows system sleep prevention is inactive";

using KeepAliveTest = HostWindowTest;

// The start is repeated to show that nothing is counted: both calls go through to Windows, and the
// state query adds no request of its own, so six calls leave three entries.
TEST_F(KeepAliveTest, StartsTwiceStopsOnceAndReportsTheState) {
  recorder_.execution_states.clear();
  EXPECT_EQ(Call("isKeepAliveActive"), KeepAliveStatusBytes(false, kInactive));
  EXPECT_EQ(Call("startKeepAlive"), KeepAliveStatusBytes(true, kEnabled));
  EXPECT_EQ(Call("startKeepAlive"), KeepAliveStatusBytes(true, kEnabled));
  EXPECT_EQ(Call("isKeepAliveActive"), KeepAliveStatusBytes(true, kActive));
  EXPECT_EQ(Call("stopKeepAlive"), KeepAliveStatusBytes(false, kReleased));
  EXPECT_EQ(Call("isKeepAliveActive"), KeepAliveStatusBytes(false, kInactive));
  // Continuous requests replace each other: one release undoes both. The display is never held.
  EXPECT_EQ(recorder_.execution_states,
            (std::vector<EXECUTION_STATE>{kKeepAwake, kKeepAwake, ES_CONTINUOUS}));
}

// The release is sent even while keep_alive_active is false, so a stop does not depend on an
// earlier start.
TEST_F(KeepAliveTest, StopWithoutStartStillReleases) {
  recorder_.execution_states.clear();
  EXPECT_EQ(Call("stopKeepAlive"), KeepAliveStatusBytes(false, kReleased));
  EXPECT_EQ(recorder_.execution_states, std::vector<EXECUTION_STATE>{ES_CONTINUOUS});
}

TEST_F(KeepAliveTest, ArgumentsAreIgnoredAndOtherNamesAreNotImplemented) {
  // {"active": false} as arguments, and a list.
  const Bytes map_arguments = {0x0D, 0x01, 0x07, 0x06, 'a', 'c', 't', 'i', 'v', 'e', 0x02};
  const Bytes list_arguments = {0x0C, 0x01, 0x03, 0x05, 0x00, 0x00, 0x00};
  EXPECT_EQ(Call("startKeepAlive", map_arguments), KeepAliveStatusBytes(true, kEnabled));
  EXPECT_EQ(Call("isKeepAliveActive", list_arguments), KeepAliveStatusBytes(true, kActive));
  // Names match exactly: wrong case, a trailing space and an empty name get an empty reply, which
  // is how a Flutter method channel says "not implemented". It differs from std::nullopt, so a
  // missing reply would fail here.
  for (const char* name :
       {"StartKeepAlive", "stopkeepalive", "isKeepAliveActive ", "", "keepAlive"}) {
    EXPECT_EQ(Call(name), Bytes()) << "\"" << name << "\"";
  }
  // Neither {"active": false} nor "stopkeepalive" switched it off.
  EXPECT_TRUE(keep_alive_active);
}

TEST_F(KeepAliveTest, ARejectedRequestClearsTheState) {
  EXPECT_EQ(Call("startKeepAlive"), KeepAliveStatusBytes(true, kEnabled));
  // A 0 from SetThreadExecutionState means failure. The first start had set the flag, so this
  // shows that a failed repeat clears it instead of leaving the old value.
  recorder_.execution_state_result = 0;
  EXPECT_EQ(Call("startKeepAlive"), KeepAliveStatusBytes(false, kFailed));
  EXPECT_FALSE(keep_alive_active);
  EXPECT_EQ(Call("isKeepAliveActive"), KeepAliveStatusBytes(false, kInactive));
}

TEST_F(KeepAliveTest, ClosingTheMainWindowReleasesTheRequest) {
  EXPECT_EQ(Call("startKeepAlive"), KeepAliveStatusBytes(true, kEnabled));
  recorder_.execution_states.clear();
  // SendMessageW returns only after the window has handled the message, so the results can be
  // checked at once without pumping.
  SendMessageW(window_->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(window_->Handle(), nullptr);
  EXPECT_EQ(recorder_.execution_states, std::vector<EXECUTION_STATE>{ES_CONTINUOUS});
  EXPECT_FALSE(keep_alive_active);
  EXPECT_EQ(keep_alive_channel, nullptr);
}

}  // namespace
}  // namespace services_test
