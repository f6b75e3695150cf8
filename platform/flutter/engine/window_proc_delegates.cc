/*
 * Holds window procedure callbacks in a vector and offers each message to them in order until one
 * returns true. Register and Unregister first check that no offer is in progress, because changing
 * the vector would invalidate the iterators Offer is using.
 */
#include "window_proc_delegates.h"

#include <algorithm>

#include "handle_checks.h"

namespace flutter_standin {

void WindowProcDelegates::Register(FlutterDesktopWindowProcCallback delegate, void* user_data) {
  const char* function = "FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate";
  if (!delegate) FailLoudly(function, "a null delegate");
  RequireNotOffering(function);
  // A callback is registered once: registering it again replaces the earlier registration.
  Unregister(delegate);
  // A callback registered again moves to the end: A, B, A leaves B, A, with the newer user_data
  // for A.
  delegates_.emplace_back(delegate, user_data);
}

void WindowProcDelegates::Unregister(FlutterDesktopWindowProcCallback delegate) {
  RequireNotOffering("FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate");
  delegates_.erase(
      std::remove_if(delegates_.begin(), delegates_.end(),
                     [delegate](const auto& entry) { return entry.first == delegate; }),
      delegates_.end());
}

bool WindowProcDelegates::Offer(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                LRESULT* result) {
  // A count rather than a flag, since a delegate can send a message that re-enters Offer; the
  // inner return must not lift the guard from the outer walk.
  ++offering_;
  bool handled = false;
  for (const auto& [delegate, user_data] : delegates_) {
    LRESULT delegate_result = 0;
    if (delegate(hwnd, message, wparam, lparam, user_data, &delegate_result)) {
      if (result) *result = delegate_result;
      handled = true;
      break;
    }
  }
  --offering_;
  return handled;
}

void WindowProcDelegates::RequireNotOffering(const char* function) const {
  if (offering_ > 0) {
    FailLoudly(function, "the delegate list while the engine offers a message to it");
  }
}

}  // namespace flutter_standin
