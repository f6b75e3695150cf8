#ifndef OUTSIDE_PLUGIN_STANDIN_REGISTRAR_ECHO_H_
#define OUTSIDE_PLUGIN_STANDIN_REGISTRAR_ECHO_H_

#include <flutter_plugin_registrar.h>

namespace outside_plugin_standin {

// The method of the echo channel, answered with the registrar handle as a 64-bit integer.
constexpr char kRegistrarMethod[] = "registrar";

// Opens the channel |channel_name| on |registrar|'s messenger; its only method tells which
// registrar the plugin was registered with, so a test can compare it with the engine's.
void InstallRegistrarEcho(FlutterDesktopPluginRegistrarRef registrar, const char* channel_name);

}  // namespace outside_plugin_standin

#endif  // OUTSIDE_PLUGIN_STANDIN_REGISTRAR_ECHO_H_
