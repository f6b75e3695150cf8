#ifndef FLUTTER_STANDIN_ENGINE_WINDOW_PROC_DELEGATES_H_
#define FLUTTER_STANDIN_ENGINE_WINDOW_PROC_DELEGATES_H_

#include <flutter_windows.h>

#include <utility>
#include <vector>

namespace flutter_standin {

// The engine-wide list of top-level window procedure delegates, in registration order, at most
// one entry per callback. The engine walks the list itself while it offers a message: a delegate
// registered or removed meanwhile would invalidate that walk, so it stops the process, as does a
// null delegate, which the engine would call.
class WindowProcDelegates {
 public:
  void Register(FlutterDesktopWindowProcCallback delegate, void* user_data);
  void Unregister(FlutterDesktopWindowProcCallback delegate);
  void Clear() { delegates_.clear(); }

  // The first delegate that returns true consumes the message with its result.
  bool Offer(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);

 private:
  void RequireNotOffering(const char* function) const;

  std::vector<std::pair<FlutterDesktopWindowProcCallback, void*>> delegates_;
  int offering_ = 0;
};

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_WINDOW_PROC_DELEGATES_H_
