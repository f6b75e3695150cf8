/*
 * Defines the window-control globals; nothing is recorded or pending at start.
 */
#include "window_control/window_control_state.h"

HWND main_window = nullptr;
FlutterDesktopPluginRegistrarRef window_control_registrar = nullptr;
std::optional<WindowChromeOptions> pending_chrome;
bool spawn_pending = false;
