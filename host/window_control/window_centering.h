#ifndef HOST_WINDOW_CONTROL_WINDOW_CENTERING_H_
#define HOST_WINDOW_CONTROL_WINDOW_CENTERING_H_

#include <windows.h>

// A |width| by |height| rectangle centred on |area|, in 32-bit arithmetic with division
// truncating toward zero. Not clamped: a larger rectangle overhangs both edges equally.
RECT CenteredRect(const RECT& area, int width, int height);

// |rect| (screen coordinates) in the workspace coordinates of a window placement, whose origin is
// the top left corner of the primary monitor's work area.
RECT ScreenToWorkspace(const RECT& rect, POINT workspace_origin);

// Centres the normal (restored) rectangle of |window| on the work area of its nearest monitor and
// shows it in the normal state, restoring a maximised or minimised window. Stops without a change
// at the first read that fails. Does not end a hold.
void CenterWindowRestoreBounds(HWND window);

// Moves |window| so that its rectangle is centred on |area| (screen coordinates), without
// resizing, activating or reordering it.
void CenterWindowInRect(HWND window, const RECT& area);

// Centres |target| on the work area of the screen of the foreground window (of any process), or
// of |current| when there is none, and ends the hold of |target|. Nothing changes when the
// screen cannot be read.
void CenterWindowOnCurrentScreen(HWND target, HWND current);

// Centres |target| on the whole rectangle of |parent| and ends the hold of |target|. Nothing
// changes when the parent's rectangle cannot be read.
void CenterWindowOnParent(HWND target, HWND parent);

#endif  // HOST_WINDOW_CONTROL_WINDOW_CENTERING_H_
