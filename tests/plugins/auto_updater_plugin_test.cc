// The auto_updater plugin as its Dart package meets it: one registration for the whole program,
// since the updater library is set up once per process, the test playing the Dart side.
#include <auto_updater_windows/auto_updater_windows_plugin_c_api.h>
#include <flutter/standard_message_codec.h>
#include <flutter/standard_method_codec.h>
#include <flutter_standin_testing.h>
#include <gmock/gmock.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "plugin_test_engine.h"
#include "support/wait_until.h"

namespace orvik_test {
namespace {

using flutter::EncodableMap;
using flutter::EncodableValue;

constexpr char kUpdater[] = "dev.leanflutter.plugins/auto_updater";
constexpr char kUpdaterEvents[] = "dev.leanflutter.plugins/auto_updater_event";

std::string WriteFeed(const std::string& name, const std::string& version) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  char path[MAX_PATH * 3] = {};
  WideCharToMultiByte(CP_UTF8, 0, temp, -1, path, sizeof(path), nullptr, nullptr);
  std::string file = std::string(path) + name;
  std::ofstream(file) << "<?xml version=\"1.0\"?><rss version=\"2.0\" "
                         "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
                         "<channel><item><title>Version "
                      << version
                      << "</title>"
                         "<enclosure url=\"https://example.invalid/setup.exe\" sparkle:version=\""
                      << version
                      << "\" length=\"0\" type=\"application/octet-stream\"/>"
                         "</item></channel></rss>";
  return "file:///" + file;
}

class AutoUpdaterTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { engine_ = new PluginTestEngine(); }
  static void TearDownTestSuite() {
    delete engine_;
    engine_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(engine_->running());
    flutter_standin::ClearReceivedMessages(engine_->core());
  }
  void TearDown() override { EXPECT_EQ(flutter_standin::UnansweredCallCount(engine_->core()), 0u); }

  static void Register() {
    AutoUpdaterWindowsPluginCApiRegisterWithRegistrar(
        engine_->Registrar("AutoUpdaterWindowsPluginCApi"));
  }
  // Once, by whichever test comes first.
  static void EnsureRegistered() {
    static bool registered = (Register(), true);
    (void)registered;
  }

  static std::optional<Bytes> Send(const std::string& channel, const Bytes& message) {
    return engine_->Send(channel, message);
  }

  // Each event is a success envelope of {"type": name}.
  static std::vector<std::string> EventTypes() {
    std::vector<std::string> types;
    for (const Bytes& bytes : flutter_standin::ReceivedOn(engine_->core(), kUpdaterEvents)) {
      types.push_back("?");
      if (bytes.empty() || bytes[0] != 0x00) continue;
      std::unique_ptr<EncodableValue> event =
          flutter::StandardMessageCodec::GetInstance().DecodeMessage(bytes.data() + 1,
                                                                     bytes.size() - 1);
      const auto* map = std::get_if<EncodableMap>(event.get());
      if (!map || map->size() != 1 || !map->count(EncodableValue("type"))) continue;
      types.back() = std::get<std::string>(map->at(EncodableValue("type")));
    }
    return types;
  }

  static void SetFeed(const std::string& feed) {
    ASSERT_EQ(
        Send(kUpdater, CallBytes("setFeedURL", Arguments({{"feedURL", EncodableValue(feed)}}))),
        SuccessBytes(EncodableValue(true)));
  }

  static void Check(size_t events_expected) {
    ASSERT_EQ(Send(kUpdater, CallBytes("checkForUpdates",
                                       Arguments({{"inBackground", EncodableValue(true)}}))),
              SuccessBytes(EncodableValue(true)));
    WaitUntil([&] { return EventTypes().size() >= events_expected; }, std::chrono::seconds(10));
    // An event that should not come has had its time: the check reads a local file.
    Sleep(500);
    PumpMessages();
  }

  static void Listen() {
    flutter_standin::Listen(engine_->core(), kUpdaterEvents);
    ASSERT_EQ(Send(kUpdaterEvents, CallBytes("listen")), SuccessBytes());
  }
  static void Cancel() { ASSERT_EQ(Send(kUpdaterEvents, CallBytes("cancel")), SuccessBytes()); }

  static PluginTestEngine* engine_;
};

PluginTestEngine* AutoUpdaterTest::engine_ = nullptr;

// Without a handler the engine answers empty, as not implemented does: so ask what only the
// plugin answers.
TEST_F(AutoUpdaterTest, AnswersOnlyOnceRegisteredAndOnlyOncePerProcess) {
  const Bytes interval =
      CallBytes("setScheduledCheckInterval", Arguments({{"interval", EncodableValue(3600)}}));
  EXPECT_EQ(Send(kUpdater, interval), Bytes());
  EnsureRegistered();
  EXPECT_EQ(Send(kUpdater, interval), SuccessBytes(EncodableValue(true)));
  EXPECT_EQ(Send(kUpdater, CallBytes("quitAndInstall")), Bytes()) << "not implemented";
  EXPECT_THROW(Register(), std::invalid_argument);
}

// This program's version resource says 0.1.19+119, as Orvik's does.
TEST_F(AutoUpdaterTest, ACheckReportsWhetherTheFeedHasANewerVersion) {
  EnsureRegistered();
  Listen();
  const std::string feed = WriteFeed("orvik-feed.xml", "0.1.20");
  SetFeed(feed);
  Check(2);
  EXPECT_THAT(EventTypes(), testing::ElementsAre("checking-for-update", "update-available"));
  flutter_standin::ClearReceivedMessages(engine_->core());
  WriteFeed("orvik-feed.xml", "0.1.19");
  Check(2);
  EXPECT_THAT(EventTypes(), testing::ElementsAre("checking-for-update", "update-not-available"));
  flutter_standin::ClearReceivedMessages(engine_->core());
  SetFeed("file:///C:/no/such/feed.xml");
  Check(0);
  EXPECT_THAT(EventTypes(), testing::IsEmpty())
      << "setting the feed again took the sink the Dart side gave since: none";
}

// The updater takes the Dart side's sink when the feed is set: listening later sends nothing
// until the feed is set again.
TEST_F(AutoUpdaterTest, EventsFlowOnlyToAListenerPresentWhenTheFeedWasSet) {
  EnsureRegistered();
  Listen();
  Cancel();
  SetFeed(WriteFeed("orvik-feed-late.xml", "0.1.20"));
  Listen();
  Check(0);
  EXPECT_TRUE(EventTypes().empty());
  SetFeed("file:///C:/no/such/feed.xml");
  Check(2);
  EXPECT_THAT(EventTypes(), testing::ElementsAre("checking-for-update", "error"));
}

}  // namespace
}  // namespace orvik_test
