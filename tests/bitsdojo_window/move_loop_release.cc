#include "move_loop_release.h"

#include "support/move_loop.h"

namespace kit_test {

namespace {

// Twenty seconds at most for each wait: a loop that never ends fails the test instead of hanging
// it.
constexpr int kPolls = 2000;
constexpr DWORD kPollMs = 10;

}  // namespace

MoveLoopRelease::MoveLoopRelease() : MoveLoopRelease(nullptr, {}) {}

MoveLoopRelease::MoveLoopRelease(HWND window, POINT target)
    : thread_(GetCurrentThreadId()), watcher_([this, window, target] {
        for (int i = 0; i < kPolls && !done_ && !saw_loop_; ++i) {
          if (orvik_test::InMoveLoop(thread_)) {
            saw_loop_ = true;
          } else {
            Sleep(kPollMs);
          }
        }
        if (done_) return;
        if (saw_loop_ && window) {
          SetCursorPos(target.x, target.y);
          PostThreadMessageW(thread_, WM_MOUSEMOVE, 0, 0);
          const HMONITOR destination = MonitorFromPoint(target, MONITOR_DEFAULTTONULL);
          for (int i = 0; i < kPolls && !done_; ++i) {
            if (MonitorFromWindow(window, MONITOR_DEFAULTTONULL) == destination) break;
            Sleep(kPollMs);
          }
        }
        PostThreadMessageW(thread_, WM_LBUTTONUP, 0, 0);
      }) {}

MoveLoopRelease::~MoveLoopRelease() {
  done_ = true;
  watcher_.join();
}

}  // namespace kit_test
