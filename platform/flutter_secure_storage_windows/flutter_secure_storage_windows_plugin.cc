/*
 * Its registration entry point only installs the registrar echo on a channel named after the
 * plugin.
 */
#include "flutter_secure_storage_windows/flutter_secure_storage_windows_plugin.h"

#include "registrar_echo.h"

void FlutterSecureStorageWindowsPluginRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  outside_plugin_standin::InstallRegistrarEcho(registrar, "FlutterSecureStorageWindowsPlugin");
}
