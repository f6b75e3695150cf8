#ifndef ORVIK_HOST_PLUGIN_REGISTRATION_H_
#define ORVIK_HOST_PLUGIN_REGISTRATION_H_

#include <flutter/plugin_registry.h>

// What the main window calls with its engine so that every plugin the application uses opens its
// channels before the Flutter side's first frame: the tool's generated RegisterPlugins
// (flutter/generated_plugin_registrant.h), or a test's choice.
using PluginRegistrant = void (*)(flutter::PluginRegistry* registry);

#endif  // ORVIK_HOST_PLUGIN_REGISTRATION_H_
