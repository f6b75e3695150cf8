#include "move_loop_release.h"

namespace kit_test {

bool InMoveLoop(DWORD thread) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMOVESIZE);
}

MoveLoopRelease::MoveLoopRelease()
    : thread_(GetCurrentThreadId()), watcher_([this] {
        // Twenty seconds at most: a loop that never ends fails the test instead of hanging it.
        for (int i = 0; i < 2000 && !done_; ++i) {
          if (InMoveLoop(thread_)) {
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
