// The wrapper's DartProject and FlutterEngine as a runner uses them: every setting of the project
// reaches the engine.
#include <flutter/dart_project.h>
#include <flutter/flutter_engine.h>
#include <flutter_standin_testing.h>
#include <gmock/gmock.h>

#include <optional>
#include <string>

namespace {

// GetEnvironmentVariableW returns 0 for a variable that is not set. A value too long for the
// buffer returns the size it needs, so it still counts as set.
bool TodaysRelease() {
  wchar_t value[8] = {};
  return GetEnvironmentVariableW(L"FLUTTER_STANDIN_RELEASE", value, 8) == 0;
}

// Derives from the engine's struct so that its address can be passed straight to
// FlutterStandinGetEngineSettings.
struct Settings : FlutterStandinEngineSettings {
  std::optional<std::wstring> program_cache;  // A copy: the engine's goes with it.
};

// The engine lives only as long as this call, so the path is copied out and the raw pointer
// cleared before returning. A null path leaves program_cache without a value, which keeps it
// distinct from an empty path.
Settings SettingsOf(const flutter::DartProject& project) {
  flutter::FlutterEngine engine(project);
  Settings settings = {};
  EXPECT_TRUE(FlutterStandinGetEngineSettings(flutter_standin::CurrentEngine(), &settings));
  if (settings.program_cache_path) settings.program_cache = settings.program_cache_path;
  settings.program_cache_path = nullptr;
  return settings;
}

TEST(DartProjectTest, EveryRenderingSettingReachesTheEngine) {
  flutter::DartProject project(L"data");
  Settings defaults = SettingsOf(project);
  EXPECT_EQ(defaults.gpu_preference, NoPreference);
  EXPECT_EQ(defaults.accessibility_mode, DefaultAccessibilityMode);
  EXPECT_EQ(defaults.impeller, TodaysRelease()) << "Impeller is today's default";
  EXPECT_FALSE(defaults.flutter_gpu);
  EXPECT_FALSE(defaults.program_cache) << "the engine's own folder";

  project.set_gpu_preference(flutter::GpuPreference::HighPerformancePreference);
  project.set_accessibility_mode(flutter::AccessibilityMode::IAccessibleEx);
  project.set_enable_flutter_gpu(true);
  project.set_impeller_switch(flutter::ImpellerSwitch::Enabled);
  project.set_program_cache_path(L"");
  // A second engine made from the same project, so it sees the changed settings.
  Settings chosen = SettingsOf(project);
  EXPECT_EQ(chosen.gpu_preference, HighPerformancePreference);
  EXPECT_EQ(chosen.accessibility_mode, IAccessibleExMode);
  EXPECT_TRUE(chosen.impeller);
  EXPECT_TRUE(chosen.flutter_gpu);
  EXPECT_EQ(chosen.program_cache, std::wstring()) << "empty keeps programs nowhere";

  // Only the Impeller switch changes here. The project still asks for Flutter GPU from above, so
  // the false below comes from the engine's rule and not from the setting.
  project.set_impeller_switch(flutter::ImpellerSwitch::Disabled);
  Settings without_impeller = SettingsOf(project);
  EXPECT_FALSE(without_impeller.impeller);
  EXPECT_FALSE(without_impeller.flutter_gpu) << "Flutter GPU needs Impeller";
}

TEST(DartProjectTest, TheThreePathProjectKeepsItsPaths) {
  flutter::DartProject project(L"data\\flutter_assets", L"data\\icudtl.dat", L"data\\app.so");
  flutter::FlutterEngine engine(project);
  EXPECT_TRUE(engine.Run()) << "the engine found its files";
}

}  // namespace
