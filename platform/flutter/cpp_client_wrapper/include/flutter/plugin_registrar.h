#ifndef FLUTTER_WRAPPER_PLUGIN_REGISTRAR_H_
#define FLUTTER_WRAPPER_PLUGIN_REGISTRAR_H_

#include <flutter_plugin_registrar.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "binary_messenger.h"
#include "texture_registrar.h"

namespace flutter {

class Plugin;

// Wraps the engine's registrar for one plugin: gives it a messenger and keeps its plugin objects
// alive for as long as the engine keeps the registrar.
class PluginRegistrar {
 public:
  explicit PluginRegistrar(FlutterDesktopPluginRegistrarRef core_registrar);
  virtual ~PluginRegistrar();

  PluginRegistrar(const PluginRegistrar&) = delete;
  PluginRegistrar& operator=(const PluginRegistrar&) = delete;

  BinaryMessenger* messenger() { return messenger_.get(); }

  // The engine's textures, for the plugin to register its own.
  TextureRegistrar* texture_registrar() { return texture_registrar_.get(); }

  // Takes ownership of |plugin| for the lifetime of the registrar.
  void AddPlugin(std::unique_ptr<Plugin> plugin);

 protected:
  FlutterDesktopPluginRegistrarRef registrar() const { return registrar_; }

  // Destroys the plugins now; a subclass calls it first in its destructor, so that plugins never
  // outlive the state of the subclass they may use.
  void ClearPlugins();

 private:
  FlutterDesktopPluginRegistrarRef registrar_;
  std::unique_ptr<BinaryMessenger> messenger_;
  std::unique_ptr<TextureRegistrar> texture_registrar_;
  std::set<std::unique_ptr<Plugin>> plugins_;
};

// Base of plugin classes, which a registrar owns.
class Plugin {
 public:
  virtual ~Plugin() = default;
};

// One wrapper object per engine registrar, created on first request and destroyed when the
// engine destroys the registrar.
class PluginRegistrarManager {
 public:
  static PluginRegistrarManager* GetInstance();

  ~PluginRegistrarManager() = default;

  PluginRegistrarManager(const PluginRegistrarManager&) = delete;
  PluginRegistrarManager& operator=(const PluginRegistrarManager&) = delete;

  template <class T>
  T* GetRegistrar(FlutterDesktopPluginRegistrarRef registrar_ref) {
    // Like Flutter's, a new wrapper is made (and dropped when one exists already) and the
    // destruction handler is set again on every call.
    auto insert_result = registrars_.emplace(registrar_ref, std::make_unique<T>(registrar_ref));
    FlutterDesktopPluginRegistrarSetDestructionHandler(registrar_ref, OnRegistrarDestroyed);
    return static_cast<T*>(insert_result.first->second.get());
  }

  // Destroys every wrapper; for tests that outlive an engine.
  void Reset() { registrars_.clear(); }

 private:
  PluginRegistrarManager() = default;

  static void OnRegistrarDestroyed(FlutterDesktopPluginRegistrarRef registrar);

  std::map<FlutterDesktopPluginRegistrarRef, std::unique_ptr<PluginRegistrar>> registrars_;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_PLUGIN_REGISTRAR_H_
