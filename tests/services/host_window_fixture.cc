#include "host_window_fixture.h"

#include <flutter/dart_project.h>

#include "services/keep_alive_channel.h"
#include "support/standard_bytes.h"
#include "support/test_plugins.h"
#include "support/wait_until.h"
#include "window_control/display_refresh.h"

namespace services_test {
using orvik_test::AppendShortString;

void HostWindowTest::SetUp() {
  keep_alive_active = false;
  was_foreground = false;
  refresh_countdown = 0;
  window_ = std::make_unique<FlutterWindow>(flutter::DartProject(L"data"),
                                            orvik_test::RegisterPluginsOfThisProcess);
  ASSERT_TRUE(window_->Create(L"Orvik test", {20, 20}, {800, 600}));
  engine_ = flutter_standin::CurrentEngine();
  ASSERT_NE(engine_, nullptr);
  // The first pump of the loop, which takes what the creation left queued (the values the power
  // registrations report among it).
  start_redraws_ = flutter_standin::ForcedRedrawCount(engine_);
  orvik_test::PumpMessages();
  start_notifications_ = TakeNotifications();
  start_redraws_ = flutter_standin::ForcedRedrawCount(engine_) - start_redraws_;
  start_refresh_countdown_ = refresh_countdown;
  refresh_countdown = 0;
}

void HostWindowTest::TearDown() {
  // A test that closes the window takes the engine with it, and then there is nothing left to
  // query.
  if (engine_ && flutter_standin::CurrentEngine() == engine_) {
    EXPECT_EQ(flutter_standin::UnansweredCallCount(engine_), 0u);
  }
  // As at the end of the host's message loop: the native window goes before the object.
  if (window_) window_->Destroy();
  window_.reset();
  orvik_test::PumpMessages();
  was_foreground = false;
  refresh_countdown = 0;
}

std::optional<Bytes> HostWindowTest::Call(const std::string& method, const Bytes& arguments) {
  Bytes message;
  AppendShortString(&message, method);
  message.insert(message.end(), arguments.begin(), arguments.end());
  return flutter_standin::SendToHost(engine_, "lark_pane/system_keep_alive", message);
}

std::vector<std::string> HostWindowTest::TakeNotifications() {
  std::vector<std::string> methods;
  for (const auto& message : flutter_standin::SentMessages(engine_)) {
    if (message.channel != "lark_pane/system_keep_alive") continue;
    // The method name is a short string right at the start.
    if (message.bytes.size() < 2 || message.bytes[0] != 0x07) {
      methods.push_back("<malformed>");
      continue;
    }
    std::string name(message.bytes.begin() + 2, message.bytes.begin() + 2 + message.bytes[1]);
    EXPECT_EQ(message.bytes, NullArgumentsCallBytes(name)) << "the arguments are null";
    methods.push_back(name);
  }
  // Makes the next call start from here; messages on other channels are dropped too.
  flutter_standin::ClearSentMessages(engine_);
  return methods;
}

}  // namespace services_test
