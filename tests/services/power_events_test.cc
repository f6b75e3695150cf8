// WM_POWERBROADCAST at the host's main window: what the Flutter side hears, what Windows is asked
// and whether the windows are refreshed; and the two display notifications' life.
#include "services/power_events.h"

#include <flutter/dart_project.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host_window_fixture.h"
#include "services/deep_link_channel.h"
#include "services/keep_alive_channel.h"
#include "support/test_plugins.h"
#include "support/wait_until.h"
#include "window_control/display_refresh.h"

namespace services_test {
namespace {

constexpr GUID kConsoleDisplayState = {
    0x6FE69556, 0x704A, 0x47A0, {0x8F, 0x24, 0xC2, 0x8D, 0x93, 0x6F, 0xDA, 0x47}};
constexpr GUID kMonitorPowerOn = {
    0x02731015, 0x4510, 0x4526, {0x99, 0xE6, 0xE5, 0xA1, 0x7E, 0xBD, 0x1A, 0xEA}};
// Creation registers only the two settings above, so a record with this GUID takes the path of a
// setting the host does not handle.
constexpr GUID kOtherSetting = {
    0x5D3E9A59, 0xE9D5, 0x4B00, {0xA6, 0xBD, 0xFF, 0x34, 0xFF, 0x51, 0x65, 0x48}};

// A top-level window delegate that records the power broadcasts the engine is offered.
int engine_saw_power_broadcasts = 0;
// Returning false leaves the message unhandled, so counting it does not change its result. A count
// of 0 after a broadcast means the host answered before the engine was offered the message.
bool CountPowerBroadcasts(HWND, UINT message, WPARAM, LPARAM, void*, LRESULT*) {
  if (message == WM_POWERBROADCAST) ++engine_saw_power_broadcasts;
  return false;
}

class PowerEventsTest : public HostWindowTest {
 protected:
  // The base SetUp has already pumped the reports posted at registration when the delegate is
  // added, so they are not counted. The counter is global and would otherwise carry over from the
  // test before.
  void SetUp() override {
    HostWindowTest::SetUp();
    main_ = window_->Handle();
    engine_saw_power_broadcasts = 0;
    FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(
        FlutterDesktopEngineGetPluginRegistrar(engine_, "PowerTest"), CountPowerBroadcasts,
        nullptr);
    // A second window of this process that can take the foreground from the main one.
    other_ = CreateWindowExW(0, L"STATIC", L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 900, 0, 200,
                             200, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(other_);
    HostWindowTest::TearDown();
  }

  // SendMessageW returns after the window procedure has run, so the tests can check the effects at
  // once. The record pointer is 0, which matters when the event is PBT_POWERSETTINGCHANGE.
  LRESULT Broadcast(WPARAM event) { return SendMessageW(main_, WM_POWERBROADCAST, event, 0); }

  LRESULT Setting(const GUID& guid, const std::vector<uint8_t>& data) {
    // Sized from the offset of Data rather than the size of the struct, which already includes one
    // data byte and padding. Four data bytes give 20 + 4 = 24 bytes and an empty record gives 20.
    // The local buffer is enough because the send is synchronous.
    std::vector<uint8_t> record(offsetof(POWERBROADCAST_SETTING, Data) + data.size());
    auto* setting = reinterpret_cast<POWERBROADCAST_SETTING*>(record.data());
    setting->PowerSetting = guid;
    setting->DataLength = static_cast<DWORD>(data.size());
    std::memcpy(record.data() + offsetof(POWERBROADCAST_SETTING, Data), data.data(), data.size());
    return SendMessageW(main_, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                        reinterpret_cast<LPARAM>(setting));
  }

  void BringToFront(HWND window) {
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    // A failed assertion here ends only this helper, not the test that called it.
    ASSERT_EQ(GetForegroundWindow(), window);
  }

  int Redraws() { return flutter_standin::ForcedRedrawCount(engine_); }

  HWND main_ = nullptr;
  HWND other_ = nullptr;
};

TEST_F(PowerEventsTest, SuspendRecordsTheForegroundAndTellsTheFlutterSide) {
  BringToFront(main_);
  EXPECT_EQ(Call("startKeepAlive"),
            KeepAliveStatusBytes(true, "Windows system sleep prevention enabled"));
  // Drops the flags of startKeepAlive itself, so that the list shows only what the suspend asks of
  // Windows.
  recorder_.execution_states.clear();
  EXPECT_EQ(Broadcast(PBT_APMSUSPEND), TRUE);
  EXPECT_TRUE(was_foreground);
  EXPECT_EQ(TakeNotifications(), std::vector<std::string>{"systemWillSleep"});
  // Sleep prevention stays as it was.
  EXPECT_TRUE(recorder_.execution_states.empty());
  EXPECT_TRUE(keep_alive_active);
  EXPECT_EQ(engine_saw_power_broadcasts, 0);

  // The flag was true after the first suspend; turning false here shows that each suspend writes
  // it anew instead of only setting it.
  BringToFront(other_);
  EXPECT_EQ(Broadcast(PBT_APMSUSPEND), TRUE);
  EXPECT_FALSE(was_foreground);
}

// The keep-alive channel keeps the default buffer of one: before the app listens, the newest
// notification, the state the system is in, is the one it gets.
TEST_F(PowerEventsTest, BeforeTheDartSideListensOnlyTheNewestNotificationWaits) {
  const char kChannel[] = "lark_pane/system_keep_alive";
  // Two notifications meet a buffer of one: "systemDidWake" pushes out "systemWillSleep", so
  // Listen finds one waiting and the discarded count is 1. Once the Dart side listens, the next
  // suspend reaches it directly.
  EXPECT_EQ(Broadcast(PBT_APMSUSPEND), TRUE);
  EXPECT_EQ(Broadcast(PBT_APMRESUMEAUTOMATIC), TRUE);
  EXPECT_TRUE(flutter_standin::ReceivedOn(engine_, kChannel).empty());
  EXPECT_EQ(flutter_standin::Listen(engine_, kChannel), 1u);
  EXPECT_EQ(flutter_standin::ReceivedOn(engine_, kChannel),
            std::vector<Bytes>{NullArgumentsCallBytes("systemDidWake")});
  EXPECT_EQ(flutter_standin::DiscardedCount(engine_, kChannel), 1);
  EXPECT_EQ(Broadcast(PBT_APMSUSPEND), TRUE);
  EXPECT_EQ(flutter_standin::ReceivedOn(engine_, kChannel).back(),
            NullArgumentsCallBytes("systemWillSleep"));
}

TEST_F(PowerEventsTest, BothResumeEventsRenewTheRequestWakeTheFlutterSideAndRefresh) {
  for (WPARAM event : {WPARAM{PBT_APMRESUMESUSPEND}, WPARAM{PBT_APMRESUMEAUTOMATIC}}) {
    // Inactive: nothing to renew.
    keep_alive_active = false;
    recorder_.execution_states.clear();
    refresh_countdown = 0;
    int redraws = Redraws();
    EXPECT_EQ(Broadcast(event), TRUE) << event;
    EXPECT_TRUE(recorder_.execution_states.empty()) << event;
    EXPECT_EQ(TakeNotifications(), std::vector<std::string>{"systemDidWake"}) << event;
    // One redraw is done inside the broadcast and four are left to the timer. The test pumps no
    // messages in between, so no tick can alter either number.
    EXPECT_EQ(Redraws(), redraws + 1) << event;
    EXPECT_EQ(refresh_countdown, 4) << event;

    EXPECT_EQ(Call("startKeepAlive"),
              KeepAliveStatusBytes(true, "Windows system sleep prevention enabled"));
    recorder_.execution_states.clear();
    EXPECT_EQ(Broadcast(event), TRUE) << event;
    EXPECT_EQ(recorder_.execution_states,
              std::vector<EXECUTION_STATE>{ES_CONTINUOUS | ES_SYSTEM_REQUIRED})
        << event;
    EXPECT_EQ(TakeNotifications(), std::vector<std::string>{"systemDidWake"}) << event;
  }
  // Windows refusing the renewal is not reported, but the state says so.
  recorder_.execution_state_result = 0;
  // The loop ended with sleep prevention active, so this resume does try to renew it. Had it been
  // inactive, the answer below would be false without any refusal.
  EXPECT_EQ(Broadcast(PBT_APMRESUMEAUTOMATIC), TRUE);
  EXPECT_EQ(Call("isKeepAliveActive"),
            KeepAliveStatusBytes(false, "Windows system sleep prevention is inactive"));
  EXPECT_EQ(engine_saw_power_broadcasts, 0);
}

// Windows reports each setting's current value when it is registered: that is the display's
// state, not its coming back.
TEST_F(PowerEventsTest, TheValuesTheRegistrationsReportAreNoWake) {
  // The recorder reports 1 for both settings, a value that counts as a wake later on. These start
  // values were taken during the fixture's first pump, before it reset the countdown.
  EXPECT_TRUE(start_notifications_.empty());
  EXPECT_EQ(start_redraws_, 0);
  EXPECT_EQ(start_refresh_countdown_, 0);
  // Later reports are the display's changes, one "systemDidWake" per setting that comes back.
  for (const GUID* setting : {&kConsoleDisplayState, &kMonitorPowerOn}) {
    EXPECT_EQ(Setting(*setting, {0, 0, 0, 0}), TRUE);
  }
  EXPECT_TRUE(TakeNotifications().empty());
  // Both settings went off before either comes back, and the two wakes are still sent separately,
  // not merged into one.
  for (const GUID* setting : {&kConsoleDisplayState, &kMonitorPowerOn}) {
    EXPECT_EQ(Setting(*setting, {1, 0, 0, 0}), TRUE);
  }
  EXPECT_EQ(TakeNotifications(), (std::vector<std::string>{"systemDidWake", "systemDidWake"}));
}

TEST_F(PowerEventsTest, DisplaySettingsWakeOnlyWhenTheDisplayComesBack) {
  struct Case {
    const char* name;
    const GUID* setting;
    std::vector<uint8_t> data;
    std::vector<std::string> notifications;
    bool refreshed;
  };
  // The cases run in order on one window. A nonzero value wakes even without an off before it:
  // dimmed follows on, and the longer record repeats the monitor's 1. Only the first four bytes
  // count, so the trailing 9s change nothing, while {1, 0} is too short to give a value and wakes
  // nothing.
  const Case cases[] = {
      {"display off", &kConsoleDisplayState, {0, 0, 0, 0}, {}, false},
      {"display on", &kConsoleDisplayState, {1, 0, 0, 0}, {"systemDidWake"}, true},
      {"display dimmed", &kConsoleDisplayState, {2, 0, 0, 0}, {"systemDidWake"}, true},
      {"monitor off", &kMonitorPowerOn, {0, 0, 0, 0}, {}, false},
      {"monitor on", &kMonitorPowerOn, {1, 0, 0, 0}, {"systemDidWake"}, true},
      {"a longer record", &kMonitorPowerOn, {1, 0, 0, 0, 9, 9}, {"systemDidWake"}, true},
      {"a short record", &kConsoleDisplayState, {1, 0}, {}, false},
      {"an empty record", &kMonitorPowerOn, {}, {}, false},
  };
  for (const Case& c : cases) {
    // A case that refreshes leaves the countdown at 4; without this reset, "monitor off" would
    // find 4 where it expects 0.
    refresh_countdown = 0;
    int redraws = Redraws();
    EXPECT_EQ(Setting(*c.setting, c.data), TRUE) << c.name;
    EXPECT_EQ(TakeNotifications(), c.notifications) << c.name;
    EXPECT_EQ(Redraws(), redraws + (c.refreshed ? 1 : 0)) << c.name;
    EXPECT_EQ(refresh_countdown, c.refreshed ? 4 : 0) << c.name;
  }
  // The off, short and empty records were also answered by the host, although they caused no wake.
  EXPECT_EQ(engine_saw_power_broadcasts, 0);
}

TEST_F(PowerEventsTest, DisplayOffRecordsTheForeground) {
  BringToFront(main_);
  EXPECT_EQ(Setting(kConsoleDisplayState, {0, 0, 0, 0}), TRUE);
  EXPECT_TRUE(was_foreground);
  // The second half uses the other setting, so both are shown to record the foreground, and the
  // flag goes from true back to false.
  BringToFront(other_);
  EXPECT_EQ(Setting(kMonitorPowerOn, {0, 0, 0, 0}), TRUE);
  EXPECT_FALSE(was_foreground);
}

TEST_F(PowerEventsTest, OtherSettingsAndEventsGoOnToTheEngineAndTheWindow) {
  int redraws = Redraws();
  Setting(kOtherSetting, {1, 0, 0, 0});
  Broadcast(PBT_APMPOWERSTATUSCHANGE);
  // The host has to check for a null record before it reads the setting's GUID, then pass the
  // message on like the other two, which makes three.
  Broadcast(PBT_POWERSETTINGCHANGE);  // without a record
  EXPECT_EQ(engine_saw_power_broadcasts, 3);
  EXPECT_TRUE(TakeNotifications().empty());
  EXPECT_EQ(Redraws(), redraws);
  EXPECT_EQ(refresh_countdown, 0);
}

TEST_F(PowerEventsTest, WithoutTheChannelNothingIsSentButTheRefreshRuns) {
  ReleaseKeepAliveChannel();
  int redraws = Redraws();
  EXPECT_EQ(Broadcast(PBT_APMSUSPEND), TRUE);
  EXPECT_EQ(Broadcast(PBT_APMRESUMEAUTOMATIC), TRUE);
  EXPECT_EQ(Setting(kConsoleDisplayState, {1, 0, 0, 0}), TRUE);
  EXPECT_TRUE(TakeNotifications().empty());
  // The resume and the display coming on redraw once each; the suspend does not. The second
  // refresh sets the countdown back to 4 instead of adding to it, which would give 8.
  EXPECT_EQ(Redraws(), redraws + 2);
  EXPECT_EQ(refresh_countdown, 4);
}

// Records, as the engine frees its registrar, what the host's teardown had released by then.
void RecordEngineGone(FlutterDesktopPluginRegistrarRef) {
  ActiveRecorder()->events.push_back(
      std::string("engine gone; keep-alive channel ") + (keep_alive_channel ? "held" : "released") +
      ", deep-link channel " + (deep_link_channel ? "held" : "released") + ", " +
      std::to_string(pending_links.size()) + " queued links");
}

TEST_F(PowerEventsTest, CreationRegistersBothSettingsAndClosingReleasesInOrder) {
  char window[32];
  // Same format as the recorder's Hex, so the handle's text can be compared with the logged
  // recipient.
  std::snprintf(window, sizeof(window), "%llx",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(main_)));
  // The teardown that Create runs first only releases sleep prevention.
  EXPECT_EQ(
      recorder_.events,
      (std::vector<std::string>{"state 80000000", std::string("register display ") + window + " 0",
                                std::string("register monitor ") + window + " 0"}));
  EXPECT_NE(display_state_notification, nullptr);
  EXPECT_NE(monitor_power_notification, nullptr);

  FlutterDesktopPluginRegistrarSetDestructionHandler(
      FlutterDesktopEngineGetPluginRegistrar(engine_, "Teardown"), RecordEngineGone);
  recorder_.events.clear();
  // Sent, not posted, so the whole teardown is over when the events are compared. The engine's
  // line comes last: the channels must be released while the engine still exists.
  SendMessageW(main_, WM_CLOSE, 0, 0);
  EXPECT_EQ(recorder_.events,
            (std::vector<std::string>{"state 80000000", "unregister display", "unregister monitor",
                                      "engine gone; keep-alive channel released, deep-link "
                                      "channel released, 0 queued links"}));
  EXPECT_EQ(display_state_notification, nullptr);
  EXPECT_EQ(monitor_power_notification, nullptr);
}

// Does without the fixture, whose SetUp creates the window before a test could turn refusals on.
// The recorder is declared before the window and so outlives it, catching calls from the window's
// destructor too.
TEST(PowerRegistrationTest, AFailedRegistrationIsLeftOutOfTheTeardown) {
  PowerCallsRecorder recorder;
  recorder.refuse_registrations = true;
  FlutterWindow window(flutter::DartProject(L"data"), orvik_test::RegisterPluginsOfThisProcess);
  ASSERT_TRUE(window.Create(L"Orvik test", {20, 20}, {800, 600}));
  EXPECT_EQ(display_state_notification, nullptr);
  EXPECT_EQ(monitor_power_notification, nullptr);
  recorder.events.clear();
  window.Destroy();
  // Without this check the loop would pass on an empty list. Handing a null registration to
  // Unregister would be logged as "unregister 0" and fail the comparison.
  ASSERT_FALSE(recorder.events.empty());
  for (const std::string& event : recorder.events) EXPECT_EQ(event, "state 80000000");
}

}  // namespace
}  // namespace services_test
