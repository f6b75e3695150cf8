#ifndef HOST_WINDOW_CONTROL_WINDOW_CONTROL_STATE_H_
#define HOST_WINDOW_CONTROL_WINDOW_CONTROL_STATE_H_

#include <flutter_plugin_registrar.h>
#include <windows.h>

#include <optional>

#include "window_control/window_chrome_options.h"

// Process-wide state of the window-control operations, used on the GUI thread only.

// The host's main window, recorded when the window-control channel is set up. It keeps its value
// after the window is destroyed.
extern HWND main_window;

// The registrar through which every view identifier of the window-control methods is looked up;
// null until the channel is set up.
extern FlutterDesktopPluginRegistrarRef window_control_registrar;

// Frame options prepared for the next new window; empty once they were applied.
extern std::optional<WindowChromeOptions> pending_chrome;

// Whether the next new window is to be held hidden until it is placed.
extern bool spawn_pending;

#endif  // HOST_WINDOW_CONTROL_WINDOW_CONTROL_STATE_H_
