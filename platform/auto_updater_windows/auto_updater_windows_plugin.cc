/*
 * Passes the plugin's C registration call on to the registrar echo under its own name.
 */
#include "auto_updater_windows/auto_updater_windows_plugin_c_api.h"
#include "registrar_echo.h"

void AutoUpdaterWindowsPluginCApiRegisterWithRegistrar(FlutterDesktopPluginRegistrarRef registrar) {
  outside_plugin_standin::InstallRegistrarEcho(registrar, "AutoUpdaterWindowsPluginCApi");
}
