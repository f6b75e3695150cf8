// The host window's teardown: what it leaves for a later host window, and a close that arrives
// while the engine is inside one of the host's channel handlers.
#include <flutter/dart_project.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host_window_fixture.h"
#include "main_loop.h"
#include "services/keep_alive_channel.h"
#include "support/test_plugins.h"
#include "support/wait_until.h"
#include "support/window_call_bytes.h"
#include "window_control/display_refresh.h"

namespace services_test {
namespace {

using orvik_test::CallBytes;
using orvik_test::kNullReply;
using orvik_test::kWindowControlChannel;

// Ends a move loop of |thread| that is still running after a generous time, with the button-up
// that Wine waits for: a test whose move loop never ends fails instead of hanging.
class MoveLoopWatchdog {
 public:
  explicit MoveLoopWatchdog(DWORD thread)
      : watcher_([this, thread] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!done_condition_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) {
            PostThreadMessageW(thread, WM_LBUTTONUP, 0, 0);
          }
        }) {}
  ~MoveLoopWatchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_condition_.notify_all();
    watcher_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_condition_;
  bool done_ = false;
  std::thread watcher_;
};

// Runs |work| from the thread's message loop: a message-only window takes it as a posted message.
class PostedWork {
 public:
  explicit PostedWork(std::function<void()> work) : work_(std::move(work)) {
    window_ =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
    PostMessageW(window_, kRun, 0, 0);
  }
  ~PostedWork() { DestroyWindow(window_); }

 private:
  static constexpr UINT kRun = WM_APP + 1;
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kRun) {
      reinterpret_cast<PostedWork*>(GetWindowLongPtrW(window, GWLP_USERDATA))->work_();
      return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }

  std::function<void()> work_;
  HWND window_ = nullptr;
};

using TeardownTest = HostWindowTest;

// The engine's dispatch of the drag is on the stack while the drag's move loop handles the close:
// the main loop tears down only once that dispatch has returned, and the quit the move loop took
// still ends the loop.
TEST_F(TeardownTest, ACloseInsideADragWaitsForTheCallToBeAnsweredThenTearsDownInOrder) {
  const HWND main = window_->Handle();
  window_->SetExitOnClose(true);
  // The system's move loop runs for a visible window only.
  ShowWindow(main, SW_SHOWNORMAL);
  recorder_.events.clear();
  MoveLoopWatchdog watchdog(GetCurrentThreadId());

  std::optional<Bytes> reply;
  bool engine_outlived_its_dispatch = false;
  PostedWork drag([&] {
    // The user's close, taken from the queue by the drag's move loop.
    PostMessageW(main, WM_CLOSE, 0, 0);
    flutter_standin::SendToHost(engine_, kWindowControlChannel, CallBytes("startCurrentWindowDrag"),
                                [&](const Bytes& bytes) {
                                  reply = bytes;
                                  recorder_.events.push_back("reply");
                                });
    recorder_.events.push_back("handler returned");
    EXPECT_FALSE(IsWindow(main)) << "the close was handled inside the drag";
    engine_outlived_its_dispatch = flutter_standin::CurrentEngine() == engine_;
  });
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  EXPECT_EQ(RunMainLoop(*window_), 0);
  EXPECT_EQ(reply, kNullReply) << "the drag is answered through the engine that asked";
  EXPECT_TRUE(engine_outlived_its_dispatch);
  EXPECT_EQ(flutter_standin::CurrentEngine(), nullptr);
  const std::vector<std::string> expected = {"reply", "handler returned", "state 80000000",
                                             "unregister display", "unregister monitor"};
  ASSERT_GE(recorder_.events.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(recorder_.events.begin(),
                                     recorder_.events.begin() + expected.size()),
            expected);
  // The loop's end destroys the window again; releasing sleep prevention again is harmless.
  for (size_t i = expected.size(); i < recorder_.events.size(); ++i) {
    EXPECT_EQ(recorder_.events[i], "state 80000000");
  }
  EXPECT_EQ(keep_alive_channel, nullptr);
}

TEST_F(TeardownTest, ClosingEndsTheDisplayRefreshSoALaterHostWindowStartsIdle) {
  SendMessageW(window_->Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  ASSERT_EQ(refresh_countdown, 4);
  was_foreground = true;
  SendMessageW(window_->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(refresh_countdown, 0);
  EXPECT_FALSE(was_foreground);

  // A later host window in the same process, in front when the system went to sleep and behind
  // another window at the wake: the refresh must find no refresh running, and give it the
  // activation back.
  window_ = std::make_unique<FlutterWindow>(flutter::DartProject(L"data"),
                                            orvik_test::RegisterPluginsOfThisProcess);
  ASSERT_TRUE(window_->Create(L"Orvik test", {20, 20}, {800, 600}));
  engine_ = flutter_standin::CurrentEngine();
  HWND other = CreateWindowExW(0, L"STATIC", L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 900, 0,
                               200, 200, nullptr, nullptr, nullptr, nullptr);
  SetForegroundWindow(other);
  ASSERT_EQ(GetForegroundWindow(), other);
  was_foreground = true;
  SendMessageW(window_->Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  EXPECT_TRUE(IsWindowVisible(window_->Handle()));
  EXPECT_EQ(GetForegroundWindow(), window_->Handle());
  DestroyWindow(other);
}

}  // namespace
}  // namespace services_test
