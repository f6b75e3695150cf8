// The host's close and teardown against the engine's exit handling: with the Dart side listening
// on "flutter/platform", closing the main window asks it first; a refusal leaves every service as
// it was, an agreement tears down in order, and quitting from the Dart side releases the
// services all the same.
#include <gtest/gtest.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "host_window_fixture.h"
#include "main_loop.h"
#include "services/deep_link_channel.h"
#include "services/keep_alive_channel.h"
#include "services/power_events.h"
#include "support/wait_until.h"
#include "window_control/display_refresh.h"

namespace services_test {
namespace {

constexpr char kPlatform[] = "flutter/platform";
constexpr char kRequest[] = R"({"method":"System.requestAppExit","args":{"type":"cancelable"}})";
constexpr char kExit[] = R"([{"response":"exit"}])";
constexpr char kCancel[] = R"([{"response":"cancel"}])";

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

class AppExitTest : public HostWindowTest {
 protected:
  void SetUp() override {
    HostWindowTest::SetUp();
    main_ = window_->Handle();
    flutter_standin::Listen(engine_, kPlatform);
    ASSERT_EQ(Call("startKeepAlive"),
              KeepAliveStatusBytes(true, "Windows system sleep prevention enabled"));
    recorder_.events.clear();
  }

  // The reply ids of the exit requests the Dart side got since the last call.
  std::vector<int64_t> TakeRequests() {
    orvik_test::PumpMessages();
    std::vector<int64_t> ids;
    for (const auto& message : flutter_standin::ReceivedMessages(engine_)) {
      if (message.channel != kPlatform) continue;
      EXPECT_EQ(std::string(message.bytes.begin(), message.bytes.end()), kRequest);
      ids.push_back(message.reply_id);
    }
    flutter_standin::ClearReceivedMessages(engine_);
    return ids;
  }

  // Everything a refused close must leave as it was.
  void ExpectServicesUntouched() {
    EXPECT_TRUE(IsWindow(main_));
    EXPECT_EQ(window_->Handle(), main_);
    EXPECT_EQ(flutter_standin::CurrentEngine(), engine_);
    EXPECT_NE(keep_alive_channel, nullptr);
    EXPECT_NE(deep_link_channel, nullptr);
    EXPECT_TRUE(keep_alive_active);
    EXPECT_NE(display_state_notification, nullptr);
    EXPECT_NE(monitor_power_notification, nullptr);
    EXPECT_TRUE(recorder_.events.empty()) << recorder_.events.front();
    EXPECT_EQ(Call("isKeepAliveActive"),
              KeepAliveStatusBytes(true, "Windows system sleep prevention is active"));
  }

  // What the host's teardown asked of Windows first, in order (a later teardown run, with
  // nothing left to unregister, only releases sleep prevention again).
  void ExpectTornDownInOrder() {
    std::vector<std::string> expected = {"state 80000000", "unregister display",
                                         "unregister monitor"};
    ASSERT_GE(recorder_.events.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(recorder_.events.begin(), recorder_.events.begin() + 3),
              expected);
    for (size_t i = 3; i < recorder_.events.size(); ++i) {
      EXPECT_EQ(recorder_.events[i], "state 80000000");
    }
  }

  HWND main_ = nullptr;
};

TEST_F(AppExitTest, ARefusedCloseLeavesTheWindowAndEveryServiceAsTheyWere) {
  // A display refresh under way goes on through the refusal.
  SendMessageW(main_, WM_DISPLAYCHANGE, 32, 0);
  int redraws = flutter_standin::ForcedRedrawCount(engine_);
  for (const char* answer : {kCancel, static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(answer ? answer : "never answered");
    SendMessageW(main_, WM_CLOSE, 0, 0);
    std::vector<int64_t> requests = TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    if (answer) flutter_standin::ReplyToMessage(engine_, requests[0], Text(answer));
    orvik_test::PumpMessages();
    ExpectServicesUntouched();
  }
  EXPECT_TRUE(orvik_test::WaitUntil([] { return refresh_countdown == 0; }));
  EXPECT_EQ(flutter_standin::ForcedRedrawCount(engine_), redraws + 4);
}

TEST_F(AppExitTest, AnAgreedCloseTearsDownInOrderAndEndsTheLoop) {
  window_->SetExitOnClose(true);
  // The user's close, and the one the window-control channel posts.
  struct Case {
    const char* name;
    void (*close)(FlutterDesktopEngineRef engine, HWND main);
  } cases[] = {
      {"the user's close",
       [](FlutterDesktopEngineRef, HWND main) { PostMessageW(main, WM_CLOSE, 0, 0); }},
      {"closeCurrentWindow",
       [](FlutterDesktopEngineRef engine, HWND) {
         EXPECT_EQ(flutter_standin::SendToHost(engine, "lark_pane/window_control",
                                               NullArgumentsCallBytes("closeCurrentWindow")),
                   (Bytes{0x00, 0x00}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.close(engine_, main_);
    std::vector<int64_t> requests = TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    flutter_standin::ReplyToMessage(engine_, requests[0], Text(kCancel));
    ExpectServicesUntouched();
  }
  cases[1].close(engine_, main_);
  std::vector<int64_t> requests = TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  flutter_standin::ReplyToMessage(engine_, requests[0], Text(kExit));
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  EXPECT_EQ(RunMainLoop(*window_), 0);
  EXPECT_FALSE(IsWindow(main_));
  ExpectTornDownInOrder();
  EXPECT_EQ(flutter_standin::CurrentEngine(), nullptr);
  EXPECT_EQ(keep_alive_channel, nullptr);
  EXPECT_EQ(deep_link_channel, nullptr);
}

TEST_F(AppExitTest, WithASecondTopLevelWindowTheCloseGoesThroughUnasked) {
  HWND second = CreateWindowExW(0, L"STATIC", L"second", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                nullptr, nullptr, nullptr, nullptr);
  SendMessageW(main_, WM_CLOSE, 0, 0);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_FALSE(IsWindow(main_));
  EXPECT_EQ(window_->Handle(), nullptr);
  ExpectTornDownInOrder();
  EXPECT_EQ(flutter_standin::CurrentEngine(), nullptr);
  DestroyWindow(second);
}

TEST_F(AppExitTest, QuittingFromTheDartSideStillReleasesTheServicesInOrder) {
  window_->SetExitOnClose(true);
  EXPECT_EQ(
      flutter_standin::SendToHost(
          engine_, kPlatform,
          Text(R"({"method":"System.exitApplication","args":{"type":"required","exitCode":7}})")),
      Text(kExit));
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // The loop ends with the main window still open; the teardown runs before the engine goes.
  EXPECT_EQ(RunMainLoop(*window_), 0);
  EXPECT_FALSE(IsWindow(main_));
  EXPECT_EQ(window_->Handle(), nullptr);
  ExpectTornDownInOrder();
  EXPECT_EQ(flutter_standin::CurrentEngine(), nullptr);
  EXPECT_EQ(keep_alive_channel, nullptr);
  EXPECT_FALSE(keep_alive_active);
  MSG message;
  EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
      << "no second quit is left behind";
}

}  // namespace
}  // namespace services_test
