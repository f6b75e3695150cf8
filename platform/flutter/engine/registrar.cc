/*
 * Hands out one shared registrar and calls the stored destruction callbacks, passing them that
 * same registrar.
 */
#include "registrar.h"

#include "handle_checks.h"

namespace flutter_standin {

FlutterDesktopPluginRegistrar* EngineRegistrar::Get(const std::string& plugin_name) {
  requests_.push_back(plugin_name);
  return &registrar_;
}

void EngineRegistrar::AddDestructionHandler(FlutterDesktopOnPluginRegistrarDestroyed callback) {
  destruction_handlers_.insert(callback);
}

void EngineRegistrar::RunDestructionHandlers() {
  // The loop walks a local set, so a handler that adds another cannot disturb it; the newcomer
  // waits for a later run.
  std::set<FlutterDesktopOnPluginRegistrarDestroyed> handlers = std::move(destruction_handlers_);
  destruction_handlers_.clear();
  for (FlutterDesktopOnPluginRegistrarDestroyed handler : handlers) {
    if (!handler) FailLoudly("FlutterDesktopEngineDestroy", "a null registrar destruction handler");
    handler(&registrar_);
  }
}

}  // namespace flutter_standin
