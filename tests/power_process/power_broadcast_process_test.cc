// WM_POWERBROADCAST at the real Orvik.exe: what the Dart side hears on
// "lark_pane/system_keep_alive" and how the view is redrawn afterwards. Wine never sends the
// message, so the test does: suspend and resume from this process, as Windows broadcasts them,
// and the display records through the engine's "powerSetting" command, which builds the record
// inside the host process (its pointer cannot cross processes).
#include <string>
#include <vector>

#include "host/forced_redraws.h"
#include "power_process_fixture.h"
#include "support/wait_until.h"

namespace orvik_test {
namespace {

constexpr char kConsoleDisplayState[] = "{6FE69556-704A-47A0-8F24-C28D936FDA47}";
constexpr char kMonitorPowerOn[] = "{02731015-4510-4526-99E6-E5A17EBD1AEA}";
// GUID_ACDC_POWER_SOURCE: a setting the host never registers for.
constexpr char kPowerSource[] = "{5D3E9A59-E9D5-4B00-A6BD-FF34FF516548}";
constexpr GUID kPowerSourceGuid = {
    0x5D3E9A59, 0xE9D5, 0x4B00, {0xA6, 0xBD, 0xFF, 0x34, 0xFF, 0x51, 0x65, 0x48}};

const Bytes kOn = {0x01, 0x00, 0x00, 0x00};
const Bytes kDimmed = {0x02, 0x00, 0x00, 0x00};
const Bytes kOff = {0x00, 0x00, 0x00, 0x00};

// Wine's timers keep their period to a few ms; the margin is for a loaded machine.
constexpr int64_t kRedrawToleranceMs = 20;
// Longer than a period of the refresh timer: a redraw it owed would have come.
constexpr std::chrono::milliseconds kQuietTime(600);

// A started Orvik as Windows has it: registering the two display settings reports their current
// values at once, both on. Wine reports nothing, so the test plays the reports, right after the
// window's creation.
class PowerBroadcastProcessTest : public PowerProcessTest {
 protected:
  void SetUp() override {
    PowerProcessTest::SetUp();
    if (HasFatalFailure()) return;
    start_redraws_ = ReadForcedRedraws(*orvik_);
    EXPECT_EQ(PowerSetting(kConsoleDisplayState, kOn), 1);
    EXPECT_EQ(PowerSetting(kMonitorPowerOn, kOn), 1);
    start_messages_ = TakeKeepAliveMessages();
  }

  ForcedRedraws start_redraws_;
  std::vector<std::string> start_messages_;
};

// What DefWindowProcW answers for the message here, in a window of this process.
LRESULT DefaultResult(WPARAM event, LPARAM data) {
  HWND window = CreateWindowExW(0, L"STATIC", L"Default power broadcast", WS_OVERLAPPED, 0, 0, 100,
                                100, nullptr, nullptr, nullptr, nullptr);
  LRESULT result = DefWindowProcW(window, WM_POWERBROADCAST, event, data);
  DestroyWindow(window);
  return result;
}

TEST_F(PowerBroadcastProcessTest, TheValuesReportedAtStartAreNoWake) {
  EXPECT_EQ(start_messages_, std::vector<std::string>());
  EXPECT_FALSE(WaitUntil([&] { return ReadForcedRedraws(*orvik_).count != start_redraws_.count; },
                         kQuietTime));
  // A display going off and coming back then wakes once per setting, as before.
  for (const char* guid : {kConsoleDisplayState, kMonitorPowerOn}) {
    EXPECT_EQ(PowerSetting(guid, kOff), 1);
  }
  for (const char* guid : {kConsoleDisplayState, kMonitorPowerOn}) {
    EXPECT_EQ(PowerSetting(guid, kOn), 1);
  }
  EXPECT_EQ(TakeKeepAliveMessages(), (std::vector<std::string>{"systemDidWake", "systemDidWake"}));
}

TEST_F(PowerBroadcastProcessTest, SuspendAndResumeAreToldToTheDartSide) {
  ASSERT_EQ(CallKeepAlive(NullArgumentsCallBytes("startKeepAlive")),
            KeepAliveStatusBytes(true, "Windows system sleep prevention enabled"));
  ForcedRedraws before_resume;
  struct Case {
    const char* event_name;
    WPARAM event;
    const char* method;
  };
  const Case cases[] = {
      {"PBT_APMSUSPEND", PBT_APMSUSPEND, "systemWillSleep"},
      {"PBT_APMRESUMEAUTOMATIC", PBT_APMRESUMEAUTOMATIC, "systemDidWake"},
      {"PBT_APMSUSPEND again", PBT_APMSUSPEND, "systemWillSleep"},
      {"PBT_APMRESUMESUSPEND", PBT_APMRESUMESUSPEND, "systemDidWake"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event_name);
    ForcedRedraws before = ReadForcedRedraws(*orvik_);
    EXPECT_EQ(Broadcast(c.event), TRUE);
    EXPECT_EQ(TakeKeepAliveMessages(), std::vector<std::string>{c.method});
    // A resume repaints at once; a suspend does not.
    size_t redraws = RedrawTimesSince(before, ReadForcedRedraws(*orvik_)).size();
    if (c.event == PBT_APMSUSPEND) {
      EXPECT_EQ(redraws, 0u);
    } else {
      EXPECT_GE(redraws, 1u);
    }
  }
  // Sleep prevention was asked for again on each wake.
  EXPECT_EQ(CallKeepAlive(NullArgumentsCallBytes("isKeepAliveActive")),
            KeepAliveStatusBytes(true, "Windows system sleep prevention is active"));
}

TEST_F(PowerBroadcastProcessTest, OtherPowerEventsGetTheDefaultAnswer) {
  ForcedRedraws before = ReadForcedRedraws(*orvik_);
  EXPECT_EQ(Broadcast(PBT_APMPOWERSTATUSCHANGE), DefaultResult(PBT_APMPOWERSTATUSCHANGE, 0));
  EXPECT_EQ(TakeKeepAliveMessages(), std::vector<std::string>());
  EXPECT_EQ(ReadForcedRedraws(*orvik_).count, before.count);
}

TEST_F(PowerBroadcastProcessTest, ADisplayComingBackRedrawsFiveTimes) {
  struct Case {
    const char* name;
    const char* guid;
    Bytes data;
  };
  const Case cases[] = {
      {"display on", kConsoleDisplayState, kOn},
      {"display dimmed", kConsoleDisplayState, kDimmed},
      {"monitor on", kMonitorPowerOn, kOn},
  };
  ForcedRedraws before;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    before = ReadForcedRedraws(*orvik_);
    ASSERT_GE(before.count, 1);
    EXPECT_EQ(PowerSetting(c.guid, c.data), 1);
    EXPECT_EQ(TakeKeepAliveMessages(), std::vector<std::string>{"systemDidWake"});
    // The first redraw is done by the time the host has answered the message.
    EXPECT_GE(RedrawTimesSince(before, ReadForcedRedraws(*orvik_)).size(), 1u);
    std::vector<int64_t> times = WaitForRedrawsSince(*orvik_, before, 5);
    EXPECT_TRUE(IsRefreshBurst(times, kRedrawToleranceMs));
  }
  // The timer stopped on its fourth tick.
  EXPECT_FALSE(
      WaitUntil([&] { return ReadForcedRedraws(*orvik_).count > before.count + 5; }, kQuietTime));
}

TEST_F(PowerBroadcastProcessTest, ADisplayGoingOffOrAnotherSettingChangesNothing) {
  POWERBROADCAST_SETTING other = {kPowerSourceGuid, sizeof(DWORD), {0x01}};
  struct Case {
    const char* name;
    const char* guid;
    Bytes data;
    LRESULT result;
  };
  const Case cases[] = {
      {"display off", kConsoleDisplayState, kOff, 1},
      {"monitor off", kMonitorPowerOn, kOff, 1},
      {"display record with 3 data bytes", kConsoleDisplayState, {0x01, 0x00, 0x00}, 1},
      // Declined: the message goes on to the engine and to DefWindowProcW.
      {"another setting", kPowerSource, kOn,
       DefaultResult(PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(&other))},
  };
  ForcedRedraws before = ReadForcedRedraws(*orvik_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PowerSetting(c.guid, c.data), c.result);
    EXPECT_EQ(TakeKeepAliveMessages(), std::vector<std::string>());
    EXPECT_EQ(ReadForcedRedraws(*orvik_).count, before.count);
  }
  // No refresh timer was started either.
  EXPECT_FALSE(
      WaitUntil([&] { return ReadForcedRedraws(*orvik_).count != before.count; }, kQuietTime));
}

}  // namespace
}  // namespace orvik_test
