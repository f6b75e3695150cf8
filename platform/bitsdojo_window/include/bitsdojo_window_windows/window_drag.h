#ifndef BITSDOJO_WINDOW_WINDOW_DRAG_H_
#define BITSDOJO_WINDOW_WINDOW_DRAG_H_

#include <windows.h>

namespace bitsdojo_window {

// Starts the system move loop on `window` as if its caption had been pressed at the cursor.
// The press is posted: the move loop runs modally until the button is released, and the
// caller (a channel reply) must not wait for that.
void StartWindowDrag(HWND window);

}  // namespace bitsdojo_window

#endif  // BITSDOJO_WINDOW_WINDOW_DRAG_H_
