#ifndef HOST_WINDOW_CONTROL_TOP_LEVEL_WINDOW_DELEGATE_H_
#define HOST_WINDOW_CONTROL_TOP_LEVEL_WINDOW_DELEGATE_H_

#include <windows.h>

#include <set>

// The live top-level windows the delegate has seen, the main window included.
extern std::set<HWND> known_windows;

// Sees the messages of every top-level window of the engine before the window does: keeps
// known_windows, catches the next window first seen after a prepared spawn and holds it hidden,
// gives such a new window the prepared chrome, and hands the rest to the frame handling. Registered
// with the engine, without user data, when the window-control channel is set up.
bool TopLevelWindowDelegate(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                            void* user_data, LRESULT* result);

#endif  // HOST_WINDOW_CONTROL_TOP_LEVEL_WINDOW_DELEGATE_H_
