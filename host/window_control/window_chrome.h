#ifndef HOST_WINDOW_CONTROL_WINDOW_CHROME_H_
#define HOST_WINDOW_CONTROL_WINDOW_CHROME_H_

#include <windows.h>

#include <map>

#include "window_control/window_chrome_options.h"

// The custom-chrome windows (the last options applied hid the system title bar), with those
// options. Windows with the system frame have no entry.
extern std::map<HWND, WindowChromeOptions> custom_chrome_windows;

// Gives |window| the frame that |options| select: the system frame (optionally fixed in size or
// without the maximise box) or the custom frame, whose content fills the whole window and which
// the host hit-tests for resize borders. Also the dark caption palette, a recomputed frame, a
// refitted content window and the content subclass.
void ApplyWindowChrome(HWND window, const WindowChromeOptions& options);

// Drops the chrome state of a window that is being destroyed.
void ForgetWindowChrome(HWND window);

#endif  // HOST_WINDOW_CONTROL_WINDOW_CHROME_H_
