// The engine's platform thread as plugins meet it: tasks posted from any thread run on it from
// the message loop (or are cancelled when the engine goes first), a callback waits for the next
// frame, and windows that are not the engine's count for the lifecycle when passed on.
#include <flutter/flutter_engine.h>
#include <gmock/gmock.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine_fixture.h"
#include "support/wait_until.h"

namespace {

// Filled in by the task callbacks through their user data pointer. The tests here post raw
// pointers to records on their own stack, so a record must stay alive until its task has run or
// been cancelled. It has no lock: the tasks run on the thread that reads it.
struct TaskRecord {
  std::vector<std::string> events;
  // Stays 0 unless the task runs; a cancel leaves it alone.
  DWORD thread = 0;
};

void RecordRun(void* user_data) {
  auto* record = static_cast<TaskRecord*>(user_data);
  record->events.push_back("run");
  record->thread = GetCurrentThreadId();
}

void RecordCancel(void* user_data) {
  static_cast<TaskRecord*>(user_data)->events.push_back("cancel");
}

TEST_F(EngineTest, TheCreatingThreadIsThePlatformThread) {
  EXPECT_TRUE(FlutterDesktopEngineIsPlatformThread(engine_));
  // Starts as true, so only the answer given on the other thread can make the check below pass.
  std::atomic<bool> elsewhere{true};
  std::thread([&] { elsewhere = FlutterDesktopEngineIsPlatformThread(engine_); }).join();
  EXPECT_FALSE(elsewhere);
}

TEST_F(EngineTest, ATaskPostedFromAnyThreadRunsOnceOnThePlatformThreadFromTheLoop) {
  TaskRecord record;
  // The join ends the post before the first check, so an empty record shows that posting only
  // queued the task.
  std::thread([&] {
    FlutterDesktopEnginePostPlatformThreadTask(engine_, RecordRun, RecordCancel, &record);
  }).join();
  EXPECT_TRUE(record.events.empty()) << "not inside the post";
  EXPECT_TRUE(orvik_test::WaitUntil([&] { return !record.events.empty(); }));
  // Pumping again after the first run gives a second run or a late cancel the chance to show;
  // either would add an event and fail the exact match.
  orvik_test::PumpMessages();
  EXPECT_THAT(record.events, testing::ElementsAre("run"));
  EXPECT_EQ(record.thread, GetCurrentThreadId());

  // The deprecated pump runs what is queued at once, and reports nothing scheduled.
  TaskRecord pumped;
  FlutterDesktopEnginePostPlatformThreadTask(engine_, RecordRun, nullptr, &pumped);
  // The task runs inside this call, so the record is checked without waiting or pumping.
  EXPECT_EQ(FlutterDesktopEngineProcessMessages(engine_), UINT64_MAX);
  EXPECT_THAT(pumped.events, testing::ElementsAre("run"));
}

TEST_F(EngineTest, ATaskTheEngineNeverRanIsCancelledWhenItGoes) {
  TaskRecord first;
  TaskRecord second;
  FlutterDesktopEnginePostPlatformThreadTask(engine_, RecordRun, RecordCancel, &first);
  FlutterDesktopEnginePostPlatformThreadTask(engine_, RecordRun, nullptr, &second);
  // No message is pumped after the two posts, so both tasks are still queued here. The first gets
  // its cancel callback instead of a run; the second, posted without one, is dropped silently.
  DestroyController();
  EXPECT_THAT(first.events, testing::ElementsAre("cancel"));
  EXPECT_TRUE(second.events.empty());
}

TEST_F(EngineTest, TheNextFrameCallbackRunsOnceAfterTheNextFrame) {
  // Empties the loop before the callback is set, so work left from the set-up is not mistaken for
  // the next frame.
  orvik_test::PumpMessages();
  int frames_seen = 0;
  FlutterDesktopEngineSetNextFrameCallback(
      engine_, [](void* user_data) { ++*static_cast<int*>(user_data); }, &frames_seen);
  orvik_test::PumpMessages();
  EXPECT_EQ(frames_seen, 0) << "no frame was drawn";
  FlutterDesktopViewControllerForceRedraw(controller_);
  EXPECT_EQ(frames_seen, 0) << "after the frame, from the loop";
  EXPECT_TRUE(orvik_test::WaitUntil([&] { return frames_seen == 1; }));
  // The callback is not set again, so a second frame leaves the count at 1.
  FlutterDesktopViewControllerForceRedraw(controller_);
  orvik_test::PumpMessages();
  EXPECT_EQ(frames_seen, 1);
}

TEST_F(EngineTest, TheStandInHasNoGraphicsAdapter) {
  IDXGIAdapter* adapter = nullptr;
  EXPECT_FALSE(FlutterDesktopEngineGetGraphicsAdapter(engine_, &adapter));
  EXPECT_EQ(FlutterDesktopViewGetGraphicsAdapter(FlutterDesktopViewControllerGetView(controller_)),
            nullptr);
  EXPECT_FALSE(FlutterDesktopPluginRegistrarGetGraphicsAdapter(
      FlutterDesktopEngineGetPluginRegistrar(engine_, "Adapter"), &adapter));
}

// With the view hidden, a window of the host's own passed on to the engine keeps the application
// visible: inactive rather than hidden; focused, it is resumed.
TEST_F(EngineTest, AnExternalWindowPassedOnCountsForTheLifecycle) {
  flutter_standin::Listen(engine_, "flutter/lifecycle");
  HWND view = FlutterDesktopViewGetHWND(FlutterDesktopViewControllerGetView(controller_));
  // A view without size counts as hidden. The clear below then drops whatever states this
  // produced, so the lists checked later start from nothing.
  MoveWindow(view, 0, 0, 0, 0, FALSE);
  orvik_test::PumpMessages();
  flutter_standin::ClearReceivedMessages(engine_);
  // Created without WS_VISIBLE and never really shown: the engine learns about it only from the
  // messages passed on below.
  HWND external = CreateWindowExW(0, L"STATIC", L"external", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                  nullptr, nullptr, nullptr, nullptr);
  LRESULT result = 0;
  // Gives the message to the engine alone; the window itself does not receive it. The return value
  // tells whether the engine consumed it.
  auto pass_on = [&](UINT message, WPARAM wparam) {
    return FlutterDesktopEngineProcessExternalWindowMessage(engine_, external, message, wparam, 0,
                                                            &result);
  };
  // Reads without clearing, so each expectation lists the whole history since the clear above: one
  // state, then two, then three.
  auto states = [&] {
    orvik_test::PumpMessages();
    std::vector<std::string> names;
    for (const auto& bytes : flutter_standin::ReceivedOn(engine_, "flutter/lifecycle")) {
      names.emplace_back(bytes.begin(), bytes.end());
    }
    return names;
  };
  EXPECT_FALSE(pass_on(WM_SHOWWINDOW, TRUE)) << "never consumed";
  EXPECT_THAT(states(), testing::ElementsAre("AppLifecycleState.inactive"));
  EXPECT_FALSE(pass_on(WM_SETFOCUS, 0));
  EXPECT_THAT(states(),
              testing::ElementsAre("AppLifecycleState.inactive", "AppLifecycleState.resumed"));
  // Passed on by hand, because the window's own STATIC procedure does not tell the engine. With
  // this window gone and the view still without size, nothing visible is left and the state
  // becomes hidden.
  EXPECT_FALSE(pass_on(WM_DESTROY, 0));
  DestroyWindow(external);
  EXPECT_THAT(states(),
              testing::ElementsAre("AppLifecycleState.inactive", "AppLifecycleState.resumed",
                                   "AppLifecycleState.hidden"));
}

// The wrapper's engine passes them on.
TEST(FlutterEngineWrapperTest, AdapterAndExternalWindowsGoThroughTheEngine) {
  flutter::DartProject project(L"data");
  flutter::FlutterEngine engine(project);
  ASSERT_TRUE(engine.Run());
  IDXGIAdapter* adapter = nullptr;
  EXPECT_FALSE(engine.GetGraphicsAdapter(&adapter));
  // An empty optional means that the engine did not consume the message, so a host would go on
  // with its own handling.
  EXPECT_EQ(engine.ProcessExternalWindowMessage(nullptr, WM_NULL, 0, 0), std::nullopt);
}

}  // namespace
