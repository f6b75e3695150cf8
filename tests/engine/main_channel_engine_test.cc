// FlutterEngine's platform-thread calls, which only Flutter's main channel has: the engine's
// platform thread takes tasks from anywhere.
#include <flutter/dart_project.h>
#include <flutter/flutter_engine.h>
#include <gmock/gmock.h>
#include <windows.h>

#include <memory>
#include <thread>
#include <vector>

#include "support/wait_until.h"

namespace {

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
