#include "move_loop_release.h"

#include "support/move_loop.h"

namespace kit_test {

MoveLoopRelease::MoveLoopRelease()
    : thread_(GetCurrentThreadId()), watcher_([this] {
        // Twenty seconds at most: a loop that never ends fails the test instead of hanging it.
        for (int i = 0; i < 2000 && !done_; ++i) {
          if (orvik_test::InMoveLoop(thread_)) {
            saw_loop_ = true;
            PostThreadMessageW(thread_, WM_LBUTTONUP, 0, 0);
            return;
          }
          Sleep(10);
        }
        if (!done_) PostThreadMessageW(thread_, WM_LBUTTONUP, 0, 0);
      }) {}

MoveLoopRelease::~MoveLoopRelease() {
  done_ = true;
  watcher_.join();
}

}  // namespace kit_test
