// RegisterAllPlugins against a real stand-in engine in this process, with the test playing the
// Dart side on each plugin's channel.
#include "plugin_registration.h"

#include <flutter/dart_project.h>
#include <flutter/flutter_engine.h>
#include <flutter_standin_testing.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/standard_bytes.h"
#include "support/wait_until.h"

namespace orvik_test {
namespace {

const std::vector<std::string> kPluginOrder = {
    "AutoUpdaterWindowsPluginCApi", "BitsdojoWindowPlugin", "FileSelectorWindows",
    "FlutterSecureStorageWindowsPlugin", "LarkPaneChartPluginCApi"};

// Passes every lookup to the engine and remembers what was asked and what came back.
class RecordingRegistry : public flutter::PluginRegistry {
 public:
  explicit RecordingRegistry(flutter::PluginRegistry* engine) : engine_(engine) {}

  FlutterDesktopPluginRegistrarRef GetRegistrarForPlugin(const std::string& name) override {
    FlutterDesktopPluginRegistrarRef registrar = engine_->GetRegistrarForPlugin(name);
    requests.emplace_back(name, registrar);
    return registrar;
  }

  std::vector<std::pair<std::string, FlutterDesktopPluginRegistrarRef>> requests;

 private:
  flutter::PluginRegistry* engine_;
};

class PluginRegistrationTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine_.Run());
    core_ = flutter_standin::CurrentEngine();
    ASSERT_NE(core_, nullptr);
  }

  std::optional<std::vector<uint8_t>> Call(const std::string& channel,
                                           const std::vector<uint8_t>& message) {
    std::optional<std::vector<uint8_t>> reply;
    flutter_standin::SendToHost(core_, channel, message,
                                [&reply](const std::vector<uint8_t>& bytes) { reply = bytes; });
    WaitUntil([&reply] { return reply.has_value(); }, std::chrono::seconds(5));
    return reply;
  }

  std::vector<std::string> EngineRequestOrder() {
    std::vector<std::string> names;
    for (size_t i = 0; i < FlutterStandinRegistrarRequestCount(core_); ++i) {
      names.push_back(FlutterStandinRegistrarRequest(core_, i));
    }
    return names;
  }

  // A dropped result would leave its call unanswered, where not implemented answers empty.
  void TearDown() override { EXPECT_EQ(flutter_standin::UnansweredCallCount(core_), 0u); }

  flutter::FlutterEngine engine_{flutter::DartProject(L"data")};
  FlutterDesktopEngineRef core_ = nullptr;
};

TEST_F(PluginRegistrationTest, AsksTheRegistryForTheFivePluginsInOrder) {
  RecordingRegistry registry(&engine_);
  RegisterAllPlugins(&registry);
  std::vector<std::string> asked;
  for (const auto& request : registry.requests) {
    asked.push_back(request.first);
    EXPECT_NE(request.second, nullptr) << request.first;
  }
  EXPECT_EQ(asked, kPluginOrder);
  EXPECT_EQ(EngineRequestOrder(), kPluginOrder);
}

// The engine has one registrar, whatever name a plugin asks it for; each outside plugin then
// answers on its own channel (their behaviour is tested with the plugins themselves).
TEST_F(PluginRegistrationTest, EachOutsidePluginGetsTheEnginesRegistrarAndAnswers) {
  RecordingRegistry registry(&engine_);
  RegisterAllPlugins(&registry);
  ASSERT_EQ(registry.requests.size(), kPluginOrder.size());
  FlutterDesktopPluginRegistrarRef engine_registrar =
      FlutterDesktopEngineGetPluginRegistrar(core_, "any");
  for (const auto& [name, registrar] : registry.requests) {
    EXPECT_EQ(registrar, engine_registrar) << name;
  }
  flutter::EncodableMap interval = {
      {flutter::EncodableValue("interval"), flutter::EncodableValue(60)}};
  EXPECT_EQ(Call("dev.leanflutter.plugins/auto_updater",
                 EncodeCall("setScheduledCheckInterval",
                            std::make_unique<flutter::EncodableValue>(interval))),
            (std::vector<uint8_t>{0x00, 0x01}));
  // This program has no version resource, without which the storage plugin fails every call.
  EXPECT_EQ(Call("plugins.it_nomads.com/flutter_secure_storage", EncodeCall("readAll")),
            ErrorBytes("Exception occurred", "GetApplicationSupportPath"));
  // An empty argument list: the generated handler's error list, not an empty reply.
  auto dialog =
      Call("dev.flutter.pigeon.file_selector_windows.FileSelectorApi.showOpenDialog", {0x0c, 0x00});
  ASSERT_TRUE(dialog);
  EXPECT_GT(dialog->size(), 2u);
  EXPECT_EQ((*dialog)[0], 0x0c);
}

TEST_F(PluginRegistrationTest, KitAndChartChannelsAnswerOnlyAfterRegistration) {
  // Without a handler the engine answers empty, exactly like not implemented: so ask for
  // replies that only the plugins give.
  EXPECT_EQ(Call("bitsdojo/window", EncodeCall("dragAppWindow")), std::vector<uint8_t>());
  EXPECT_EQ(Call("lark_pane_chart", EncodeCall("getPlatformVersion")), std::vector<uint8_t>());

  RegisterAllPlugins(&engine_);
  // No main window in this process for the kit to drag.
  EXPECT_EQ(Call("bitsdojo/window", EncodeCall("dragAppWindow")),
            ErrorBytes("ERROR_DRAG_APP_WINDOW_FAILED", "Could not drag app window"));
  // This test executable does not declare Windows 10 in a manifest, so Windows tells it 6.2.
  EXPECT_EQ(Call("lark_pane_chart", EncodeCall("getPlatformVersion")),
            StringSuccessBytes("Windows 8"));
  EXPECT_EQ(Call("lark_pane_chart", EncodeCall("GetPlatformVersion")), std::vector<uint8_t>());
}

}  // namespace
}  // namespace orvik_test
