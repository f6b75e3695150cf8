#ifndef ORVIK_TESTS_SUPPORT_MOVE_LOOP_H_
#define ORVIK_TESTS_SUPPORT_MOVE_LOOP_H_

#include <windows.h>

namespace orvik_test {

// The window of |thread| whose system move or size loop is running, or null.
HWND MovingWindow(DWORD thread);

// Whether a move or size loop runs on |thread|, or on the thread of |window|.
bool InMoveLoop(DWORD thread);
bool InMoveLoop(HWND window);

}  // namespace orvik_test

#endif  // ORVIK_TESTS_SUPPORT_MOVE_LOOP_H_
