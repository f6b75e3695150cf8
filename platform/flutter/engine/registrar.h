#ifndef FLUTTER_STANDIN_ENGINE_REGISTRAR_H_
#define FLUTTER_STANDIN_ENGINE_REGISTRAR_H_

#include <flutter_plugin_registrar.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

struct FlutterDesktopEngine;

struct FlutterDesktopPluginRegistrar {
  FlutterDesktopEngine* engine = nullptr;
  std::string plugin_name;
  FlutterDesktopOnPluginRegistrarDestroyed on_destroyed = nullptr;
};

// No textures exist; the object only gives registrars a handle to return.
struct FlutterDesktopTextureRegistrar {
  FlutterDesktopEngine* engine = nullptr;
};

namespace flutter_standin {

// One registrar per plugin name, kept in the order of the first request for each name.
class RegistrarTable {
 public:
  FlutterDesktopPluginRegistrar* Get(FlutterDesktopEngine* engine, const std::string& name);
  std::vector<std::string> RequestOrder() const { return order_; }

  // Runs the destruction handlers, in request order, and frees the registrars.
  void DestroyAll();

 private:
  std::map<std::string, std::unique_ptr<FlutterDesktopPluginRegistrar>> registrars_;
  std::vector<std::string> order_;
};

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_REGISTRAR_H_
