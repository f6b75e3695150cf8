#ifndef BITSDOJO_WINDOW_PLUGIN_H_
#define BITSDOJO_WINDOW_PLUGIN_H_

#include <flutter_plugin_registrar.h>

#include "bitsdojo_window_windows/bitsdojo_window_api.h"

// Main window gets the kit's own frame: no caption, content over the whole window.
#define BDW_CUSTOM_FRAME 0x1
// Main window stays hidden until the Flutter side allows it to be shown.
#define BDW_HIDE_ON_STARTUP 0x2

#if defined(__cplusplus)
extern "C" {
#endif

// Must run before the main window is created (a namespace-scope initialiser of the host).
// Without this call the kit leaves every window alone. Returns 1.
int bitsdojo_window_configure(unsigned int flags);

void BitsdojoWindowPluginRegisterWithRegistrar(FlutterDesktopPluginRegistrarRef registrar);

// The kit's function table, exported from the executable under BITSDOJO_WINDOW_API_EXPORT_NAME.
__declspec(dllexport) BitsdojoWindowApi* bitsdojo_window_api(void);

#if defined(__cplusplus)
}  // extern "C"
#endif

#endif  // BITSDOJO_WINDOW_PLUGIN_H_
