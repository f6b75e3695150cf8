// The plugins as the real Orvik.exe registers them, seen from the Dart side of its engine.
#include <gtest/gtest.h>

#include <set>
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

TEST_F(OrvikPluginsTest, EachOutsidePluginIsGivenTheEnginesOneRegistrar) {
  std::set<std::vector<uint8_t>> replies;
  for (const char* name : {"AutoUpdaterWindowsPluginCApi", "FileSelectorWindows",
                           "FlutterSecureStorageWindowsPlugin"}) {
    auto reply = Send(name, EncodeCall("registrar"));
    ASSERT_TRUE(reply) << name;
    // One envelope byte, one type byte and the eight bytes of an int64 make 10.
    ASSERT_EQ(reply->size(), 10u) << name;
    EXPECT_EQ((*reply)[0], 0x00) << name;
    EXPECT_EQ((*reply)[1], 0x04) << name;
    EXPECT_NE(*reply, Int64SuccessBytes(0)) << name;
    // Equal replies collapse in the set, so a final size of 1 means that all three plugins
    // reported the same value.
    replies.insert(*reply);
    EXPECT_EQ(Send(name, EncodeCall("unknown")), std::vector<uint8_t>()) << name;
  }
  // The engine has one registrar, whatever name a plugin asks it for.
  EXPECT_EQ(replies.size(), 1u);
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
