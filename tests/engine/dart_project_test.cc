// The wrapper's DartProject and FlutterEngine as a runner uses them: every setting of the project
// reaches the engine, and the engine's platform thread takes tasks from anywhere.
#include <flutter/dart_project.h>
#include <flutter/flutter_engine.h>
#include <flutter_standin_testing.h>
#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/wait_until.h"

namespace {

bool TodaysRelease() {
  wchar_t value[8] = {};
  return GetEnvironmentVariableW(L"FLUTTER_STANDIN_RELEASE", value, 8) == 0;
}

struct Settings : FlutterStandinEngineSettings {
  std::optional<std::wstring> program_cache;  // A copy: the engine's goes with it.
};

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
  Settings chosen = SettingsOf(project);
  EXPECT_EQ(chosen.gpu_preference, HighPerformancePreference);
  EXPECT_EQ(chosen.accessibility_mode, IAccessibleExMode);
  EXPECT_TRUE(chosen.impeller);
  EXPECT_TRUE(chosen.flutter_gpu);
  EXPECT_EQ(chosen.program_cache, std::wstring()) << "empty keeps programs nowhere";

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

// Counts how many copies of a task's state are alive, to see the task freed exactly once.
struct Tracked {
  explicit Tracked(std::shared_ptr<int> alive) : alive(std::move(alive)) {}
  std::shared_ptr<int> alive;
};

TEST(FlutterEngineTest, PostedTasksRunOnThePlatformThreadOrAreFreedAtShutdown) {
  auto engine = std::make_unique<flutter::FlutterEngine>(flutter::DartProject(L"data"));
  ASSERT_TRUE(engine->Run());
  EXPECT_TRUE(engine->IsPlatformThread());
  bool elsewhere = true;
  std::thread([&] { elsewhere = engine->IsPlatformThread(); }).join();
  EXPECT_FALSE(elsewhere);

  std::vector<DWORD> ran_on;
  std::thread([&] {
    engine->PostPlatformThreadTask([&] { ran_on.push_back(GetCurrentThreadId()); });
  }).join();
  EXPECT_TRUE(orvik_test::WaitUntil([&] { return !ran_on.empty(); }));
  orvik_test::PumpMessages();
  EXPECT_THAT(ran_on, testing::ElementsAre(GetCurrentThreadId()));

  auto alive = std::make_shared<int>(0);
  bool ran = false;
  engine->PostPlatformThreadTask([tracked = Tracked(alive), &ran] { ran = true; });
  EXPECT_EQ(alive.use_count(), 2) << "the engine holds the task";
  engine.reset();
  EXPECT_FALSE(ran);
  EXPECT_EQ(alive.use_count(), 1) << "the dropped task was freed";
}

}  // namespace
