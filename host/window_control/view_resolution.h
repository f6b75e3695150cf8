#ifndef HOST_WINDOW_CONTROL_VIEW_RESOLUTION_H_
#define HOST_WINDOW_CONTROL_VIEW_RESOLUTION_H_

#include <flutter/encodable_value.h>
#include <windows.h>

#include <cstdint>

// The top-level window that contains the Flutter view |view_id|, looked up through
// window_control_registrar; the view's own window when it has no root. Null when the registrar
// is not set, the view does not exist or has no window. Visibility and existence of the window
// play no part.
HWND ResolveViewWindow(int64_t view_id);

// The window of the view named by "targetViewId" in |arguments|, or null.
HWND ResolveTargetWindow(const flutter::EncodableValue* arguments);

#endif  // HOST_WINDOW_CONTROL_VIEW_RESOLUTION_H_
