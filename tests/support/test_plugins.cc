#include "support/test_plugins.h"

#include <cstring>

#include "plugin_registration.h"

namespace orvik_test {

void RegisterPluginsOfThisProcess(flutter::PluginRegistry* registry) {
  static bool updater_registered = false;
  for (size_t i = 0; i < kApplicationPluginCount; ++i) {
    const ApplicationPlugin& plugin = kApplicationPlugins[i];
    if (std::strcmp(plugin.name, "AutoUpdaterWindowsPluginCApi") == 0) {
      if (updater_registered) continue;
      updater_registered = true;
    }
    plugin.register_with(registry->GetRegistrarForPlugin(plugin.name));
  }
}

}  // namespace orvik_test
