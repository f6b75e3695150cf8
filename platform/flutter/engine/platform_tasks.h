#ifndef FLUTTER_STANDIN_ENGINE_PLATFORM_TASKS_H_
#define FLUTTER_STANDIN_ENGINE_PLATFORM_TASKS_H_

#include <cstdint>
#include <map>
#include <mutex>

#include "task_window.h"

namespace flutter_standin {

// Tasks posted for the platform thread from any thread: each runs once from the message loop,
// or, when the engine shuts down first, its cancel runs instead, on the platform thread.
class PlatformTasks {
 public:
  using Callback = void (*)(void* user_data);

  explicit PlatformTasks(TaskWindow* window) : window_(window) {}
  PlatformTasks(const PlatformTasks&) = delete;
  PlatformTasks& operator=(const PlatformTasks&) = delete;

  void Post(Callback callback, Callback on_cancel, void* user_data);
  // Before the task window goes: every task not run yet is cancelled. Platform thread only.
  void CancelPending();

 private:
  struct Task {
    Callback callback;
    Callback on_cancel;
    void* user_data;
  };

  TaskWindow* window_;
  std::mutex mutex_;
  std::map<uint64_t, Task> pending_;
  uint64_t next_id_ = 0;
};

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_PLATFORM_TASKS_H_
