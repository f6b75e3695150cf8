#include "plugin_registration.h"

#include <auto_updater_windows/auto_updater_windows_plugin_c_api.h>
#include <bitsdojo_window_windows/bitsdojo_window_plugin.h>
#include <file_selector_windows/file_selector_windows.h>
#include <flutter_secure_storage_windows/flutter_secure_storage_windows_plugin.h>
#include <lark_pane_chart/lark_pane_chart_plugin_c_api.h>

const ApplicationPlugin kApplicationPlugins[] = {
    {"AutoUpdaterWindowsPluginCApi", AutoUpdaterWindowsPluginCApiRegisterWithRegistrar},
    {"BitsdojoWindowPlugin", BitsdojoWindowPluginRegisterWithRegistrar},
    {"FileSelectorWindows", FileSelectorWindowsRegisterWithRegistrar},
    {"FlutterSecureStorageWindowsPlugin", FlutterSecureStorageWindowsPluginRegisterWithRegistrar},
    {"LarkPaneChartPluginCApi", LarkPaneChartPluginCApiRegisterWithRegistrar},
};
const size_t kApplicationPluginCount = sizeof(kApplicationPlugins) / sizeof(kApplicationPlugins[0]);

void RegisterAllPlugins(flutter::PluginRegistry* registry) {
  for (size_t i = 0; i < kApplicationPluginCount; ++i) {
    kApplicationPlugins[i].register_with(
        registry->GetRegistrarForPlugin(kApplicationPlugins[i].name));
  }
}
