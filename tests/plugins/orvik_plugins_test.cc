// The plugins as the real Orvik.exe registers them, seen from the Dart side of its engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/orvik_launcher.h"
#include "support/standard_bytes.h"

namespace orvik_test {
namespace {

using flutter::EncodableMap;
using flutter::EncodableValue;

// Compared element by element with the front of the engine's list, so the order here matters as
// much as the names.
const std::vector<std::string> kPluginOrder = {
    "AutoUpdaterWindowsPluginCApi", "BitsdojoWindowPlugin", "FileSelectorWindows",
    "FlutterSecureStorageWindowsPlugin", "LarkPaneChartPluginCApi"};

// Reads the names from the engine's "stats" reply. A failed command gives an empty list, which the
// caller's size check turns into a test failure.
std::vector<std::string> RequestedRegistrars(DrivenOrvik& orvik) {
  std::vector<std::string> names;
  auto outcome = orvik.driver->Command("stats", {}, kProcessTimeout);
  if (!outcome || !outcome->ok) return names;
  const auto* list = std::get_if<flutter::EncodableList>(MapValue(outcome->result, "registrars"));
  for (size_t i = 0; list && i < list->size(); ++i) {
    // An entry that is not a string keeps its place as "?", so the later names do not shift and
    // the comparison still fails at the right position.
    names.push_back(StringValue(&(*list)[i]).value_or("?"));
  }
  return names;
}

class OrvikPluginsTest : public testing::Test {
 protected:
  // One host process serves the whole suite, so what a test changes in it is still there for the
  // next. A failed start leaves null here, and SetUp then fails each test.
  static void SetUpTestSuite() { orvik_ = StartDrivenOrvik().release(); }
  static void TearDownTestSuite() {
    delete orvik_;
    orvik_ = nullptr;
  }
  void SetUp() override { ASSERT_NE(orvik_, nullptr); }
  // An empty reply is "not implemented"; a handler that dropped its result sends nothing at all
  // and leaves the call counted as unanswered.
  void TearDown() override {
    // gtest runs TearDown even after a fatal failure in SetUp, so the pointer can be null here.
    if (orvik_) {
      EXPECT_EQ(orvik_->Stat("unansweredCalls"), 0);
    }
  }

  // The optional keeps a missing reply apart from an empty one: comparing with an empty vector
  // passes only if a reply came.
  static std::optional<std::vector<uint8_t>> Send(const std::string& channel,
                                                  const std::vector<uint8_t>& bytes) {
    return orvik_->driver->Send(channel, bytes, kProcessTimeout);
  }

  static DrivenOrvik* orvik_;
};

DrivenOrvik* OrvikPluginsTest::orvik_ = nullptr;

TEST_F(OrvikPluginsTest, TheFivePluginsAreTheFirstRegistrarsInTableOrder) {
  std::vector<std::string> names = RequestedRegistrars(*orvik_);
  // Has to stop the test: with fewer names, begin() + 5 below would run past the end. Further
  // registrars after the five are allowed.
  ASSERT_GE(names.size(), kPluginOrder.size());
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + kPluginOrder.size()),
            kPluginOrder);
}

// Each outside plugin answers on its real channel in the real host.
TEST_F(OrvikPluginsTest, EachOutsidePluginAnswersOnItsChannel) {
  EncodableMap interval = {{EncodableValue("interval"), EncodableValue(60)}};
  EXPECT_EQ(
      Send("dev.leanflutter.plugins/auto_updater",
           EncodeCall("setScheduledCheckInterval", std::make_unique<EncodableValue>(interval))),
      (std::vector<uint8_t>{0x00, 0x01}));
  EXPECT_EQ(Send("dev.leanflutter.plugins/auto_updater", EncodeCall("unknown")),
            std::vector<uint8_t>());
  // Orvik's version resource gives the storage its folder: a key never written is absent.
  EncodableMap key = {{EncodableValue("key"), EncodableValue("orvik-test-never-written")}};
  EXPECT_EQ(Send("plugins.it_nomads.com/flutter_secure_storage",
                 EncodeCall("containsKey", std::make_unique<EncodableValue>(key))),
            (std::vector<uint8_t>{0x00, 0x02}));
  auto dialog =
      Send("dev.flutter.pigeon.file_selector_windows.FileSelectorApi.showOpenDialog", {0x0c, 0x00});
  ASSERT_TRUE(dialog);
  EXPECT_GT(dialog->size(), 2u) << "the generated handler's error list";
  EXPECT_EQ((*dialog)[0], 0x0c);
}

TEST_F(OrvikPluginsTest, ChartAnswersOnlyGetPlatformVersion) {
  struct Case {
    const char* method;
    EncodableValue arguments;
    std::vector<uint8_t> reply;
  };
  // Arguments of whatever kind leave the answer unchanged, while a different case, a trailing
  // space or a shortened name gets the empty reply.
  const std::vector<uint8_t> windows_10 = StringSuccessBytes("Windows 10+");
  const std::vector<Case> cases = {
      {"getPlatformVersion", EncodableValue(), windows_10},
      {"getPlatformVersion", EncodableValue(std::string("chart")), windows_10},
      {"getPlatformVersion", EncodableValue(EncodableMap{{EncodableValue("a"), EncodableValue(1)}}),
       windows_10},
      {"GetPlatformVersion", EncodableValue(), {}},
      {"getplatformversion", EncodableValue(), {}},
      {"getPlatformVersion ", EncodableValue(), {}},
      {"getPlatform", EncodableValue(), {}},
      {"", EncodableValue(), {}},
  };
  for (const Case& c : cases) {
    auto reply = Send("lark_pane_chart",
                      EncodeCall(c.method, std::make_unique<EncodableValue>(c.arguments)));
    EXPECT_EQ(reply, c.reply) << "\"" << c.method << "\"";
  }
}

}  // namespace
}  // namespace orvik_test
