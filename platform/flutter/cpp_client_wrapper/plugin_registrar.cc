#include "include/flutter/plugin_registrar.h"

#include <flutter_windows.h>

#include "binary_messenger_impl.h"
#include "include/flutter/plugin_registrar_windows.h"
#include "texture_registrar_impl.h"

namespace flutter {

PluginRegistrar::PluginRegistrar(FlutterDesktopPluginRegistrarRef registrar)
    : registrar_(registrar) {
  messenger_ =
      std::make_unique<BinaryMessengerImpl>(FlutterDesktopPluginRegistrarGetMessenger(registrar));
  texture_registrar_ =
      std::make_unique<TextureRegistrarImpl>(FlutterDesktopRegistrarGetTextureRegistrar(registrar));
}

PluginRegistrar::~PluginRegistrar() {
  // Plugins may still use the messenger while they are destroyed.
  ClearPlugins();
}

void PluginRegistrar::AddPlugin(std::unique_ptr<Plugin> plugin) {
  plugins_.insert(std::move(plugin));
}

void PluginRegistrar::ClearPlugins() { plugins_.clear(); }

PluginRegistrarManager* PluginRegistrarManager::GetInstance() {
  static PluginRegistrarManager* instance = new PluginRegistrarManager();
  return instance;
}

void PluginRegistrarManager::OnRegistrarDestroyed(FlutterDesktopPluginRegistrarRef registrar) {
  GetInstance()->registrars_.erase(registrar);
}

PluginRegistrarWindows::PluginRegistrarWindows(FlutterDesktopPluginRegistrarRef core_registrar)
    : PluginRegistrar(core_registrar) {
  FlutterDesktopViewRef view = FlutterDesktopPluginRegistrarGetView(core_registrar);
  if (view) {
    view_ = std::make_unique<FlutterView>(view);
  }
}

PluginRegistrarWindows::~PluginRegistrarWindows() {
  // The plugins may have registered delegates that use this object, so they go first.
  ClearPlugins();
  if (!window_proc_delegates_.empty()) {
    FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate(registrar(),
                                                                      OnTopLevelWindowProc);
  }
}

std::shared_ptr<FlutterView> PluginRegistrarWindows::GetViewById(FlutterViewId view_id) const {
  FlutterDesktopViewRef view = FlutterDesktopPluginRegistrarGetViewById(registrar(), view_id);
  if (!view) {
    return nullptr;
  }
  return std::make_shared<FlutterView>(view);
}

int PluginRegistrarWindows::RegisterTopLevelWindowProcDelegate(WindowProcDelegate delegate) {
  if (window_proc_delegates_.empty()) {
    FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(registrar(),
                                                                    OnTopLevelWindowProc, this);
  }
  int id = next_delegate_id_++;
  window_proc_delegates_[id] = std::move(delegate);
  return id;
}

void PluginRegistrarWindows::UnregisterTopLevelWindowProcDelegate(int proc_id) {
  window_proc_delegates_.erase(proc_id);
  if (window_proc_delegates_.empty()) {
    FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate(registrar(),
                                                                      OnTopLevelWindowProc);
  }
}

bool PluginRegistrarWindows::OnTopLevelWindowProc(HWND hwnd, UINT message, WPARAM wparam,
                                                  LPARAM lparam, void* user_data, LRESULT* result) {
  const auto* self = static_cast<PluginRegistrarWindows*>(user_data);
  // A delegate may unregister delegates while it runs, so walk by id on a copy of each.
  auto it = self->window_proc_delegates_.begin();
  while (it != self->window_proc_delegates_.end()) {
    int id = it->first;
    WindowProcDelegate delegate = it->second;
    std::optional<LRESULT> delegate_result = delegate(hwnd, message, wparam, lparam);
    if (delegate_result) {
      *result = *delegate_result;
      return true;
    }
    it = self->window_proc_delegates_.upper_bound(id);
  }
  return false;
}

}  // namespace flutter
