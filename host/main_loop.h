#ifndef HOST_MAIN_LOOP_H_
#define HOST_MAIN_LOOP_H_

#include "win32_window.h"

// Runs the thread's message loop until the quit message, then ends COM and destroys |window|
// with its teardown, whether the loop ended because the window was closed or because the
// Flutter side quit the application while it was open. Returns the process's exit code: 0, as
// for every run that got this far, whatever code the quit message carried.
int RunMainLoop(Win32Window& window);

#endif  // HOST_MAIN_LOOP_H_
