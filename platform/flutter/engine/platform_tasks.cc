#include "platform_tasks.h"

#include <utility>

namespace flutter_standin {

void PlatformTasks::Post(Callback callback, Callback on_cancel, void* user_data) {
  uint64_t id = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    id = next_id_++;
    pending_[id] = {callback, on_cancel, user_data};
  }
  window_->Post([this, id] {
    Task task = {};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto found = pending_.find(id);
      if (found == pending_.end()) return;
      task = found->second;
      pending_.erase(found);
    }
    task.callback(task.user_data);
  });
}

void PlatformTasks::CancelPending() {
  std::map<uint64_t, Task> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(pending_);
  }
  for (const auto& [id, task] : dropped) {
    if (task.on_cancel) task.on_cancel(task.user_data);
  }
}

}  // namespace flutter_standin
