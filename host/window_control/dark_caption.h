#ifndef HOST_WINDOW_CONTROL_DARK_CAPTION_H_
#define HOST_WINDOW_CONTROL_DARK_CAPTION_H_

#include <windows.h>

// Gives |window| the dark caption palette: dark mode, border, caption and text colours and round
// corners. Failures are ignored, except that a border colour the system refuses is replaced by
// no border colour.
void ApplyDarkCaption(HWND window);

#endif  // HOST_WINDOW_CONTROL_DARK_CAPTION_H_
