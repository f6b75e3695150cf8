#ifndef ORVIK_HOST_PLUGIN_REGISTRATION_H_
#define ORVIK_HOST_PLUGIN_REGISTRATION_H_

#include <flutter/plugin_registry.h>
#include <flutter_plugin_registrar.h>

#include <cstddef>

// One plugin the application uses: the name its registrar is asked for, and its entry.
struct ApplicationPlugin {
  const char* name;
  void (*register_with)(FlutterDesktopPluginRegistrarRef registrar);
};

// The application's plugins, in the order they are registered.
extern const ApplicationPlugin kApplicationPlugins[];
extern const size_t kApplicationPluginCount;

// Gives every plugin the application uses its registrar, in that order, so that each can open
// its channels before the Flutter side's first frame.
void RegisterAllPlugins(flutter::PluginRegistry* registry);

// What the main window calls with its engine: RegisterAllPlugins, or a test's choice.
using PluginRegistrant = void (*)(flutter::PluginRegistry* registry);

#endif  // ORVIK_HOST_PLUGIN_REGISTRATION_H_
