#include "registrar.h"

#include "engine.h"
#include "handle_checks.h"

using flutter_standin::Require;

namespace flutter_standin {

FlutterDesktopPluginRegistrar* EngineRegistrar::Get(const std::string& plugin_name) {
  requests_.push_back(plugin_name);
  return &registrar_;
}

void EngineRegistrar::AddDestructionHandler(FlutterDesktopOnPluginRegistrarDestroyed callback) {
  destruction_handlers_.insert(callback);
}

void EngineRegistrar::RunDestructionHandlers() {
  std::set<FlutterDesktopOnPluginRegistrarDestroyed> handlers = std::move(destruction_handlers_);
  destruction_handlers_.clear();
  for (FlutterDesktopOnPluginRegistrarDestroyed handler : handlers) {
    if (!handler) FailLoudly("FlutterDesktopEngineDestroy", "a null registrar destruction handler");
    handler(&registrar_);
  }
}

}  // namespace flutter_standin

FlutterDesktopMessengerRef FlutterDesktopPluginRegistrarGetMessenger(
    FlutterDesktopPluginRegistrarRef registrar) {
  return Require(registrar, __func__)->engine->messenger();
}

FlutterDesktopTextureRegistrarRef FlutterDesktopRegistrarGetTextureRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  return Require(registrar, __func__)->engine->texture_registrar();
}

void FlutterDesktopPluginRegistrarSetDestructionHandler(
    FlutterDesktopPluginRegistrarRef registrar, FlutterDesktopOnPluginRegistrarDestroyed callback) {
  Require(registrar, __func__)->engine->registrar().AddDestructionHandler(callback);
}

FlutterDesktopViewRef FlutterDesktopPluginRegistrarGetView(
    FlutterDesktopPluginRegistrarRef registrar) {
  return Require(registrar, __func__)->engine->FindView(0);
}

FlutterDesktopViewRef FlutterDesktopPluginRegistrarGetViewById(
    FlutterDesktopPluginRegistrarRef registrar, FlutterDesktopViewId view_id) {
  return Require(registrar, __func__)->engine->FindView(view_id);
}

void FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(
    FlutterDesktopPluginRegistrarRef registrar, FlutterDesktopWindowProcCallback delegate,
    void* user_data) {
  Require(registrar, __func__)->engine->delegates().Register(delegate, user_data);
}

void FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate(
    FlutterDesktopPluginRegistrarRef registrar, FlutterDesktopWindowProcCallback delegate) {
  Require(registrar, __func__)->engine->delegates().Unregister(delegate);
}
