#ifndef HOST_WINDOW_CONTROL_FOCUS_WINDOW_H_
#define HOST_WINDOW_CONTROL_FOCUS_WINDOW_H_

#include <windows.h>

// Ends any hold on |window|, restores or shows it, raises it, makes it the foreground window and
// gives the keyboard focus to its content.
void FocusWindow(HWND window);

#endif  // HOST_WINDOW_CONTROL_FOCUS_WINDOW_H_
