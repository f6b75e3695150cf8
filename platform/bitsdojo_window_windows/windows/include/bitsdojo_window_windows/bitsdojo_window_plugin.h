#ifndef BITSDOJO_WINDOW_PLUGIN_H_
#define BITSDOJO_WINDOW_PLUGIN_H_

#include <flutter_plugin_registrar.h>

#if defined(__cplusplus)
extern "C" {
#endif

void BitsdojoWindowPluginRegisterWithRegistrar(FlutterDesktopPluginRegistrarRef registrar);

// The main window gets the kit's own frame: no caption, content over the whole window.
#define BDW_CUSTOM_FRAME 0x1
// The main window stays hidden until the Flutter side allows it to be shown.
#define BDW_HIDE_ON_STARTUP 0x2

// Called from a namespace-scope initialiser of the executable, before the main window exists.
// Returns 1.
int bitsdojo_window_configure(unsigned int flags);

#if defined(__cplusplus)
}  // extern "C"
#endif

#endif  // BITSDOJO_WINDOW_PLUGIN_H_
