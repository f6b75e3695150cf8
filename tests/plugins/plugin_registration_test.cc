// The generated registrant against a real stand-in engine in this process, with the test playing
// the Dart side on each plugin's channel.
#include <flutter/flutter_engine.h>
#include <flutter_standin_testing.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flutter/generated_plugin_registrant.h"
#include "plugin_test_engine.h"
#include "support/standard_bytes.h"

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
    ASSERT_TRUE(test_engine_.running());
    core_ = test_engine_.core();
  }

  std::optional<std::vector<uint8_t>> Call(const std::string& channel,
                                           const std::vector<uint8_t>& message) {
    return test_engine_.Send(channel, message);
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

  PluginTestEngine test_engine_;
  flutter::FlutterEngine& engine_ = test_engine_.engine();
  FlutterDesktopEngineRef core_ = nullptr;
};

// One registration for the whole process: the auto updater's library is set up once per process
// and refuses a second plugin instance, as a second engine would make it.
TEST_F(PluginRegistrationTest, RegistersTheFivePluginsInOrderAndEachAnswers) {
  // Without a handler the engine answers empty, exactly like not implemented: so ask for
  // replies that only the plugins give.
  EXPECT_EQ(Call("bitsdojo/window", EncodeCall("dragAppWindow")), std::vector<uint8_t>());
  EXPECT_EQ(Call("lark_pane_chart", EncodeCall("getPlatformVersion")), std::vector<uint8_t>());

  RecordingRegistry registry(&engine_);
  RegisterPlugins(&registry);
  EXPECT_EQ(EngineRequestOrder(), kPluginOrder);
  std::vector<std::string> asked;
  FlutterDesktopPluginRegistrarRef engine_registrar =
      FlutterDesktopEngineGetPluginRegistrar(core_, "any");
  for (const auto& [name, registrar] : registry.requests) {
    asked.push_back(name);
    // The engine has one registrar, whatever name a plugin asks it for.
    EXPECT_EQ(registrar, engine_registrar) << name;
  }
  EXPECT_EQ(asked, kPluginOrder);

  // No main window in this process for the kit to drag.
  EXPECT_EQ(Call("bitsdojo/window", EncodeCall("dragAppWindow")),
            ErrorBytes("ERROR_DRAG_APP_WINDOW_FAILED", "Could not drag app window"));
  // This test executable does not declare Windows 10 in a manifest, so Windows tells it 6.2.
  EXPECT_EQ(Call("lark_pane_chart", EncodeCall("getPlatformVersion")),
            StringSuccessBytes("Windows 8"));
  EXPECT_EQ(Call("lark_pane_chart", EncodeCall("GetPlatformVersion")), std::vector<uint8_t>());

  // Each outside plugin answers on its own channel (their behaviour is tested with them).
  flutter::EncodableMap interval = {
      {flutter::EncodableValue("interval"), flutter::EncodableValue(60)}};
  EXPECT_EQ(Call("dev.leanflutter.plugins/auto_updater",
                 EncodeCall("setScheduledCheckInterval",
                            std::make_unique<flutter::EncodableValue>(interval))),
            (std::vector<uint8_t>{0x00, 0x01}));
  // This program's version resource gives the storage its folder: a key never written is absent.
  flutter::EncodableMap key = {
      {flutter::EncodableValue("key"), flutter::EncodableValue("orvik-test-never-written")}};
  EXPECT_EQ(Call("plugins.it_nomads.com/flutter_secure_storage",
                 EncodeCall("containsKey", std::make_unique<flutter::EncodableValue>(key))),
            (std::vector<uint8_t>{0x00, 0x02}));
  // An empty argument list: the generated handler's error list, not an empty reply.
  auto dialog =
      Call("dev.flutter.pigeon.file_selector_windows.FileSelectorApi.showOpenDialog", {0x0c, 0x00});
  ASSERT_TRUE(dialog);
  EXPECT_GT(dialog->size(), 2u);
  EXPECT_EQ((*dialog)[0], 0x0c);
}

}  // namespace
}  // namespace orvik_test
