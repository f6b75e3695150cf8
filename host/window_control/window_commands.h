#ifndef HOST_WINDOW_CONTROL_WINDOW_COMMANDS_H_
#define HOST_WINDOW_CONTROL_WINDOW_COMMANDS_H_

#include <windows.h>

// Asks |window| to close by posting WM_CLOSE; returns at once.
void RequestWindowClose(HWND window);

// The show-state commands end any hold on the window. A visible window gets the system command
// (SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE), as if the user had chosen it; a hidden one is shown in
// the new state.
void MinimizeWindow(HWND window);
void MaximizeWindow(HWND window);
void UnmaximizeWindow(HWND window);

bool IsWindowMaximized(HWND window);

#endif  // HOST_WINDOW_CONTROL_WINDOW_COMMANDS_H_
