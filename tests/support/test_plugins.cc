/*
 * Registers the application's plugins with one engine's registry, asking for a separate registrar
 * by name for each, and leaves the updater out after the first call in the process.
 */
#include "support/test_plugins.h"

#include <auto_updater_windows/auto_updater_windows_plugin_c_api.h>
#include <bitsdojo_window_windows/bitsdojo_window_plugin.h>
#include <file_selector_windows/file_selector_windows.h>
#include <flutter_secure_storage_windows/flutter_secure_storage_windows_plugin.h>
#include <lark_pane_chart/lark_pane_chart_plugin_c_api.h>

namespace orvik_test {

void RegisterPluginsOfThisProcess(flutter::PluginRegistry* registry) {
  static bool updater_registered = false;
  if (!updater_registered) {
    // Never reset, so later engines go without the updater even when the first is gone. A plain
    // bool, so calls must not overlap on several threads.
    updater_registered = true;
    AutoUpdaterWindowsPluginCApiRegisterWithRegistrar(
        registry->GetRegistrarForPlugin("AutoUpdaterWindowsPluginCApi"));
  }
  BitsdojoWindowPluginRegisterWithRegistrar(
      registry->GetRegistrarForPlugin("BitsdojoWindowPlugin"));
  FileSelectorWindowsRegisterWithRegistrar(registry->GetRegistrarForPlugin("FileSelectorWindows"));
  FlutterSecureStorageWindowsPluginRegisterWithRegistrar(
      registry->GetRegistrarForPlugin("FlutterSecureStorageWindowsPlugin"));
  LarkPaneChartPluginCApiRegisterWithRegistrar(
      registry->GetRegistrarForPlugin("LarkPaneChartPluginCApi"));
}

}  // namespace orvik_test
