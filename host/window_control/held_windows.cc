/*
 * Keeps the held windows; a hold lasts while its entry exists.
 */
#include "window_control/held_windows.h"

std::map<HWND, bool> held_windows;

void ReleaseHeldWindow(HWND window) { held_windows.erase(window); }
