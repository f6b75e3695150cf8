#ifndef FLUTTER_STANDIN_ENGINE_TASK_WINDOW_H_
#define FLUTTER_STANDIN_ENGINE_TASK_WINDOW_H_

#include <windows.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace flutter_standin {

// The engine's hidden window on the GUI thread. Views wait here until the host reparents them,
// and tasks posted from any thread run here, from the message loop, so that they never run
// inside a call of the host into the engine.
class TaskWindow {
 public:
  TaskWindow();
  ~TaskWindow();
  TaskWindow(const TaskWindow&) = delete;
  TaskWindow& operator=(const TaskWindow&) = delete;

  HWND hwnd() const { return hwnd_; }

  // Safe from any thread.
  void Post(std::function<void()> task);

  // Runs the tasks queued so far, oldest first, here and now, inside whatever the caller is
  // doing, until they are done or |timeout| has passed. A task may end the engine and this window
  // with it; nothing here touches |this| after that.
  void RunQueuedTasks(std::chrono::milliseconds timeout);

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  // Runs the oldest task; false when there was none.
  bool RunPending();

  HWND hwnd_ = nullptr;
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_TASK_WINDOW_H_
