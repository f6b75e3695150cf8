#ifndef HOST_WINDOW_CONTROL_FRAME_MESSAGES_H_
#define HOST_WINDOW_CONTROL_FRAME_MESSAGES_H_

#include <windows.h>

// Fills the maximised position and size of |info| so that a window maximised on the monitor
// |monitor| covers its work area |work| (screen coordinates), and limits the tracking size to the
// same size.
void SetMaximizedToWorkArea(const RECT& monitor, const RECT& work, MINMAXINFO* info);

// The frame handling of one message of a top-level window. Secondary windows keep the dark
// caption and their content subclass; custom-chrome windows (the main window only when it was
// given custom chrome itself) get a client area covering the whole window, maximise onto the
// work area and report their resize borders. True when the message is handled, with |result|.
bool HandleFrameMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);

#endif  // HOST_WINDOW_CONTROL_FRAME_MESSAGES_H_
