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

// The registrar of a Windows plugin: adds access to views and top-level window messages. Header
// only, as Flutter's.
class PluginRegistrarWindows : public PluginRegistrar {
 public:
  explicit PluginRegistrarWindows(FlutterDesktopPluginRegistrarRef core_registrar)
      : PluginRegistrar(core_registrar) {
    FlutterDesktopViewRef implicit_view = FlutterDesktopPluginRegistrarGetView(core_registrar);
    if (implicit_view) {
      implicit_view_ = std::make_unique<FlutterView>(implicit_view);
    }
  }

  // Like Flutter's, this leaves a registered delegate with the engine: the wrapper has to
  // outlive the engine's calls, as PluginRegistrarManager's wrappers do.
  virtual ~PluginRegistrarWindows() {
    // The plugins may use this object while they are destroyed, so they go first.
    ClearPlugins();
    implicit_view_.reset();
  }

  PluginRegistrarWindows(const PluginRegistrarWindows&) = delete;
  PluginRegistrarWindows& operator=(const PluginRegistrarWindows&) = delete;

  // The implicit view (that of the first view controller), or null when there is none.
  FlutterView* GetView() { return implicit_view_.get(); }

  // The view with |view_id|, or null when the engine has no such view.
  std::shared_ptr<FlutterView> GetViewById(FlutterViewId view_id) const {
    FlutterDesktopViewRef view = FlutterDesktopPluginRegistrarGetViewById(registrar(), view_id);
    if (!view) {
      return nullptr;
    }
    return std::make_shared<FlutterView>(view);
  }

  // Returns an id for UnregisterTopLevelWindowProcDelegate. The first delegate to answer a
  // message consumes it.
  int RegisterTopLevelWindowProcDelegate(WindowProcDelegate delegate) {
    if (window_proc_delegates_.empty()) {
      FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(
          registrar(), PluginRegistrarWindows::OnTopLevelWindowProc, this);
    }
    int delegate_id = next_window_proc_delegate_id_++;
    window_proc_delegates_.emplace(delegate_id, std::move(delegate));
    return delegate_id;
  }

  void UnregisterTopLevelWindowProcDelegate(int proc_id) {
    window_proc_delegates_.erase(proc_id);
    if (window_proc_delegates_.empty()) {
      FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate(
          registrar(), PluginRegistrarWindows::OnTopLevelWindowProc);
    }
  }

 private:
  static bool OnTopLevelWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                   void* user_data, LRESULT* result) {
    const auto* self = static_cast<PluginRegistrarWindows*>(user_data);
    // Walked in place, as Flutter's walks it: a delegate must not unregister one while it runs.
    for (const auto& [id, delegate] : self->window_proc_delegates_) {
      std::optional<LRESULT> delegate_result = delegate(hwnd, message, wparam, lparam);
      if (delegate_result) {
        *result = *delegate_result;
        return true;
      }
    }
    return false;
  }

  std::unique_ptr<FlutterView> implicit_view_;
  int next_window_proc_delegate_id_ = 1;
  std::map<int, WindowProcDelegate> window_proc_delegates_;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_PLUGIN_REGISTRAR_WINDOWS_H_
