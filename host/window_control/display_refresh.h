#ifndef HOST_WINDOW_CONTROL_DISPLAY_REFRESH_H_
#define HOST_WINDOW_CONTROL_DISPLAY_REFRESH_H_

#include <flutter/flutter_view_controller.h>
#include <windows.h>

// The refresh timer: "ORVK", every 250 ms, on the window the refresh was started for.
constexpr UINT_PTR kRefreshTimerId = 0x4F52564B;
constexpr UINT kRefreshTimerPeriodMs = 250;

// Forced redraws still due from the refresh timer.
extern int refresh_countdown;
// Whether the main window was in front when the system went to sleep or the display went off:
// the next refresh that finds no timer running gives it the activation back.
extern bool was_foreground;

// Repairs every window of the application after a display change, a composition change, a wake
// or a display switched on: dark caption, content fitted, focus and activation restored, a
// repaint, one redraw of the view now and four more from the refresh timer on |window|.
// |controller| may be null (no redraws then).
void StartDisplayRefresh(HWND window, flutter::FlutterViewController* controller);

// One tick of the refresh timer; returns the WM_TIMER result.
LRESULT OnRefreshTimer(HWND window, flutter::FlutterViewController* controller);

// The steps of one refresh, over the main window and every other known or custom-chrome window.
void RefreshWindows(flutter::FlutterViewController* controller, bool reactivate, bool foreground);
void RefreshWindow(HWND window, bool reactivate);

#endif  // HOST_WINDOW_CONTROL_DISPLAY_REFRESH_H_
