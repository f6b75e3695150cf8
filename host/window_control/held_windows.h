#ifndef HOST_WINDOW_CONTROL_HELD_WINDOWS_H_
#define HOST_WINDOW_CONTROL_HELD_WINDOWS_H_

#include <windows.h>

#include <map>

// New windows kept hidden until they are placed; the value is always true.
extern std::map<HWND, bool> held_windows;

// Ends the hold of |window|. Does not show it; a window that is not held is left alone.
void ReleaseHeldWindow(HWND window);

#endif  // HOST_WINDOW_CONTROL_HELD_WINDOWS_H_
