#ifndef HOST_WINDOW_CONTROL_WINDOW_DRAG_H_
#define HOST_WINDOW_CONTROL_WINDOW_DRAG_H_

#include <windows.h>

// A screen point as mouse messages carry it: the low 16 bits of x in the low word, the low 16
// bits of y in the high word (negative coordinates in 16-bit two's complement).
LPARAM PackScreenPoint(POINT point);

// Starts moving |window| with the mouse, as a press on its caption at the cursor would. The press
// is sent: this returns once the window procedure has handled it, which with the default handling
// is when the user ends the move.
void StartWindowDrag(HWND window);

#endif  // HOST_WINDOW_CONTROL_WINDOW_DRAG_H_
