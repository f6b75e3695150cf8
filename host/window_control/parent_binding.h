#ifndef HOST_WINDOW_CONTROL_PARENT_BINDING_H_
#define HOST_WINDOW_CONTROL_PARENT_BINDING_H_

#include <windows.h>

// Makes |parent| the owner of |child|, so that the child always stays above it, and brings the
// child to the top without moving, sizing or activating it. False, with nothing changed, when the
// binding would make a window its own owner, directly or through the owners of |parent|.
bool BindChildWindowToParent(HWND child, HWND parent);

// True when the foreground window is |window| or one of its child windows.
bool IsForegroundWithin(HWND window);

#endif  // HOST_WINDOW_CONTROL_PARENT_BINDING_H_
