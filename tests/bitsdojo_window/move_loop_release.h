#ifndef TESTS_BITSDOJO_WINDOW_MOVE_LOOP_RELEASE_H_
#define TESTS_BITSDOJO_WINDOW_MOVE_LOOP_RELEASE_H_

#include <windows.h>

#include <atomic>
#include <thread>

namespace kit_test {

// While it lives, ends a move loop of the creating thread as the user's button-up does (under
// Wine the loop ends on nothing else), and tells whether one ran.
class MoveLoopRelease {
 public:
  MoveLoopRelease();
  // As the user's drag: once the loop runs, the pointer is led to |target| and let go there when
  // |window| is on the target's monitor.
  MoveLoopRelease(HWND window, POINT target);
  ~MoveLoopRelease();
  MoveLoopRelease(const MoveLoopRelease&) = delete;
  MoveLoopRelease& operator=(const MoveLoopRelease&) = delete;

  bool saw_loop() const { return saw_loop_; }

 private:
  const DWORD thread_;
  std::atomic<bool> saw_loop_{false};
  std::atomic<bool> done_{false};
  std::thread watcher_;
};

}  // namespace kit_test

#endif  // TESTS_BITSDOJO_WINDOW_MOVE_LOOP_RELEASE_H_
