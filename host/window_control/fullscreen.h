#ifndef HOST_WINDOW_CONTROL_FULLSCREEN_H_
#define HOST_WINDOW_CONTROL_FULLSCREEN_H_

#include <windows.h>

#include <map>

// What a window looked like before it entered fullscreen.
struct FullscreenState {
  WINDOWPLACEMENT saved_placement;
  LONG_PTR saved_style;
  LONG_PTR saved_ex_style;
  // The monitor the window covers and the DPI it has there: the saved placement is in its scale.
  RECT monitor;
  UINT dpi;
  bool is_fullscreen;
};

// One record per window passed to SetWindowFullscreen, until the window is forgotten.
extern std::map<HWND, FullscreenState> fullscreen_states;

// Entering saves the placement and styles, drops the caption, sizing frame and edges and covers
// the whole monitor (the taskbar too) as a normal window: a minimised window comes up on the
// monitor of its restored placement, a maximised one is no longer maximised. It neither focuses
// the window nor ends a hold. Leaving puts the saved styles and placement back (for a window
// that was minimised, the placement it had before) and focuses the window. A request for the
// state the window is already in keeps the first saved state; entering again only brings a
// minimised fullscreen window back up. A window whose placement or monitor cannot be read does
// not enter.
void SetWindowFullscreen(HWND window, bool fullscreen);

// The operations that place a window themselves (maximise, the centring ones, a frame change)
// first put a fullscreen window back as it was, without focusing it, so that their effect is
// what remains. Minimise, unmaximise and focus keep it fullscreen.
void LeaveFullscreenBeforePlacing(HWND window);

// Keeps a fullscreen window's record true to it when others place it (the kit's Dart package,
// the system's commands): a maximise leaves fullscreen first, a move or resize that leaves the
// monitor uncovered ends fullscreen where the window was put, with its frame back. A new DPI (a
// scale changed, or a move to a monitor of another scale) keeps it fullscreen, covering the
// monitor it is on, and what leaving gives back takes that monitor's scale: the same logical size
// and place on it. A fullscreen window is held to no size limit. For the window's messages, before
// the default; true when |result| is the answer.
bool HandleFullscreenMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                             LRESULT* result);

// Whether |window| was made fullscreen by SetWindowFullscreen and has not left. Creates no record.
bool IsWindowFullscreen(HWND window);

// Drops the record of a window that is being destroyed: handles are reused, and a new window must
// not inherit the state of an old one.
void ForgetFullscreenState(HWND window);

#endif  // HOST_WINDOW_CONTROL_FULLSCREEN_H_
