#ifndef ORVIK_HOST_PLUGIN_REGISTRATION_H_
#define ORVIK_HOST_PLUGIN_REGISTRATION_H_

#include <flutter/plugin_registry.h>

// Gives every plugin the application uses its registrar, in a fixed order, so that each can open
// its channels before the Flutter side's first frame.
void RegisterAllPlugins(flutter::PluginRegistry* registry);

#endif  // ORVIK_HOST_PLUGIN_REGISTRATION_H_
