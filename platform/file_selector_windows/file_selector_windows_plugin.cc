/*
 * Passes the plugin's registration call to the registrar echo under its own name.
 */
#include "file_selector_windows/file_selector_windows.h"
#include "registrar_echo.h"

void FileSelectorWindowsRegisterWithRegistrar(FlutterDesktopPluginRegistrarRef registrar) {
  outside_plugin_standin::InstallRegistrarEcho(registrar, "FileSelectorWindows");
}
