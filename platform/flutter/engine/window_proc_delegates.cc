#include "window_proc_delegates.h"

#include <algorithm>

namespace flutter_standin {

void WindowProcDelegates::Register(FlutterDesktopWindowProcCallback delegate, void* user_data) {
  if (!delegate) return;
  // A callback is registered once: registering it again replaces the earlier registration.
  Unregister(delegate);
  delegates_.emplace_back(delegate, user_data);
}

void WindowProcDelegates::Unregister(FlutterDesktopWindowProcCallback delegate) {
  delegates_.erase(
      std::remove_if(delegates_.begin(), delegates_.end(),
                     [delegate](const auto& entry) { return entry.first == delegate; }),
      delegates_.end());
}

bool WindowProcDelegates::Offer(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                LRESULT* result) const {
  // A copy: a delegate may unregister itself, or register another, while it runs.
  auto snapshot = delegates_;
  for (const auto& [delegate, user_data] : snapshot) {
    LRESULT delegate_result = 0;
    if (delegate(hwnd, message, wparam, lparam, user_data, &delegate_result)) {
      if (result) *result = delegate_result;
      return true;
    }
  }
  return false;
}

}  // namespace flutter_standin
