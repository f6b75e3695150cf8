#ifndef HOST_WINDOW_CONTROL_FULLSCREEN_H_
#define HOST_WINDOW_CONTROL_FULLSCREEN_H_

#include <windows.h>

#include <map>

// What a window looked like before it entered fullscreen.
struct FullscreenState {
  WINDOWPLACEMENT saved_placement;
  LONG_PTR saved_style;
  LONG_PTR saved_ex_style;
  bool is_fullscreen;
};

// One record per window passed to SetWindowFullscreen, until the window is forgotten.
extern std::map<HWND, FullscreenState> fullscreen_states;

// Entering saves the placement and styles, drops the caption, sizing frame and edges and covers
// the whole monitor (the taskbar too); it neither focuses the window nor ends a hold. Leaving
// puts the saved styles and placement back and focuses the window. A request for the state the
// window is already in changes nothing, so entering twice keeps the first saved state. A window
// whose placement or monitor cannot be read does not enter.
void SetWindowFullscreen(HWND window, bool fullscreen);

// Whether |window| was made fullscreen by SetWindowFullscreen and has not left. Creates no record.
bool IsWindowFullscreen(HWND window);

// Drops the record of a window that is being destroyed: handles are reused, and a new window must
// not inherit the state of an old one.
void ForgetFullscreenState(HWND window);

#endif  // HOST_WINDOW_CONTROL_FULLSCREEN_H_
