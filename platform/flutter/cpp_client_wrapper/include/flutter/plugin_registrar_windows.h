#ifndef FLUTTER_WRAPPER_PLUGIN_REGISTRAR_WINDOWS_H_
#define FLUTTER_WRAPPER_PLUGIN_REGISTRAR_WINDOWS_H_

#include <flutter_windows.h>
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "flutter_view.h"
#include "plugin_registrar.h"

namespace flutter {

// Sees a top-level window's message before the window does; a value consumes the message.
using WindowProcDelegate =
    std::function<std::optional<LRESULT>(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)>;

// The registrar of a Windows plugin: adds access to views and top-level window messages.
class PluginRegistrarWindows : public PluginRegistrar {
 public:
  explicit PluginRegistrarWindows(FlutterDesktopPluginRegistrarRef core_registrar);
  virtual ~PluginRegistrarWindows();

  PluginRegistrarWindows(const PluginRegistrarWindows&) = delete;
  PluginRegistrarWindows& operator=(const PluginRegistrarWindows&) = delete;

  // The view of the first view controller, or null when the engine runs without one.
  FlutterView* GetView() { return view_.get(); }

  // The view with |view_id|, or empty when the engine has no such view.
  std::shared_ptr<FlutterView> GetViewById(FlutterViewId view_id) const;

  // Returns an id for UnregisterTopLevelWindowProcDelegate. Delegates are asked in the order in
  // which they were registered.
  int RegisterTopLevelWindowProcDelegate(WindowProcDelegate delegate);
  void UnregisterTopLevelWindowProcDelegate(int proc_id);

 private:
  static bool OnTopLevelWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                   void* user_data, LRESULT* result);

  std::unique_ptr<FlutterView> view_;
  std::map<int, WindowProcDelegate> window_proc_delegates_;
  int next_delegate_id_ = 1;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_PLUGIN_REGISTRAR_WINDOWS_H_
