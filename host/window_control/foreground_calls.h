#ifndef HOST_WINDOW_CONTROL_FOREGROUND_CALLS_H_
#define HOST_WINDOW_CONTROL_FOREGROUND_CALLS_H_

#include <windows.h>

// The host's foreground calls, through one table that tests can replace: Windows lets only some
// processes set the foreground window (the foreground lock), Wine lets every call through, so
// only the calls themselves can be observed there.
struct ForegroundCalls {
  BOOL(WINAPI* set_foreground_window)(HWND window);
  BOOL(WINAPI* allow_set_foreground_window)(DWORD process_id);
};

// The Windows functions, unless a test has put others in their place.
extern ForegroundCalls foreground_calls;

#endif  // HOST_WINDOW_CONTROL_FOREGROUND_CALLS_H_
