#ifndef FLUTTER_STANDIN_ENGINE_WINDOW_DESCRIPTION_H_
#define FLUTTER_STANDIN_ENGINE_WINDOW_DESCRIPTION_H_

#include <flutter/encodable_value.h>
#include <windows.h>

#include <cstdint>
#include <map>

namespace flutter_standin {

// Every top-level window of this process in Z order, the hidden ones included, each as a map:
// "hwnd", "className", "title", "rect" ([left, top, right, bottom] in screen pixels), "visible",
// "maximized", "minimized", "owner" (0 for none) and "viewId" (null unless |view_windows| names
// the window).
flutter::EncodableList DescribeProcessWindows(const std::map<HWND, int64_t>& view_windows);

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_WINDOW_DESCRIPTION_H_
