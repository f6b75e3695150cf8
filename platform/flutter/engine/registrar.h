#ifndef FLUTTER_STANDIN_ENGINE_REGISTRAR_H_
#define FLUTTER_STANDIN_ENGINE_REGISTRAR_H_

#include <flutter_plugin_registrar.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

struct FlutterDesktopEngine;

struct FlutterDesktopPluginRegistrar {
  FlutterDesktopEngine* engine = nullptr;
};

namespace flutter_standin {

// The engine's one registrar. As in the real engine, the plugin name does not choose a registrar:
// every request gets the same one. The names are only recorded, in request order.
class EngineRegistrar {
 public:
  explicit EngineRegistrar(FlutterDesktopEngine* engine) { registrar_.engine = engine; }
  EngineRegistrar(const EngineRegistrar&) = delete;
  EngineRegistrar& operator=(const EngineRegistrar&) = delete;

  FlutterDesktopPluginRegistrar* Get(const std::string& plugin_name);
  const std::vector<std::string>& requests() const { return requests_; }

  // Kept per callback, as the engine keeps them: every module whose client wrapper sets its own
  // handler hears of the destruction, and a module that sets the same handler again is told once.
  void AddDestructionHandler(FlutterDesktopOnPluginRegistrarDestroyed callback);

  // Runs each destruction handler once, in the engine's order: by the callback's address, which
  // no module chooses. A null callback is called as the engine calls it: it stops the process.
  void RunDestructionHandlers();

 private:
  FlutterDesktopPluginRegistrar registrar_;
  std::vector<std::string> requests_;
  std::set<FlutterDesktopOnPluginRegistrarDestroyed> destruction_handlers_;
};

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_REGISTRAR_H_
