#include "registrar.h"

#include "engine.h"

namespace flutter_standin {

FlutterDesktopPluginRegistrar* RegistrarTable::Get(FlutterDesktopEngine* engine,
                                                   const std::string& name) {
  auto& slot = registrars_[name];
  if (!slot) {
    slot = std::make_unique<FlutterDesktopPluginRegistrar>();
    slot->engine = engine;
    slot->plugin_name = name;
    order_.push_back(name);
  }
  return slot.get();
}

void RegistrarTable::DestroyAll() {
  for (const std::string& name : order_) {
    FlutterDesktopPluginRegistrar* registrar = registrars_[name].get();
    if (registrar && registrar->on_destroyed) registrar->on_destroyed(registrar);
  }
  registrars_.clear();
  order_.clear();
}

}  // namespace flutter_standin

FlutterDesktopMessengerRef FlutterDesktopPluginRegistrarGetMessenger(
    FlutterDesktopPluginRegistrarRef registrar) {
  return registrar ? registrar->engine->messenger() : nullptr;
}

FlutterDesktopTextureRegistrarRef FlutterDesktopRegistrarGetTextureRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  return registrar ? registrar->engine->texture_registrar() : nullptr;
}

void FlutterDesktopPluginRegistrarSetDestructionHandler(
    FlutterDesktopPluginRegistrarRef registrar, FlutterDesktopOnPluginRegistrarDestroyed callback) {
  if (registrar) registrar->on_destroyed = callback;
}

FlutterDesktopViewRef FlutterDesktopPluginRegistrarGetView(
    FlutterDesktopPluginRegistrarRef registrar) {
  return registrar ? registrar->engine->FindView(0) : nullptr;
}

FlutterDesktopViewRef FlutterDesktopPluginRegistrarGetViewById(
    FlutterDesktopPluginRegistrarRef registrar, FlutterDesktopViewId view_id) {
  return registrar ? registrar->engine->FindView(view_id) : nullptr;
}

void FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(
    FlutterDesktopPluginRegistrarRef registrar, FlutterDesktopWindowProcCallback delegate,
    void* user_data) {
  if (registrar) registrar->engine->delegates().Register(delegate, user_data);
}

void FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate(
    FlutterDesktopPluginRegistrarRef registrar, FlutterDesktopWindowProcCallback delegate) {
  if (registrar) registrar->engine->delegates().Unregister(delegate);
}
