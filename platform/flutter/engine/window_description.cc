/*
 * Lists the process's top-level windows as maps of encodable values. The handles are collected
 * first and described afterwards, so the work on each window happens outside the enumeration
 * callback. A window may vanish between the two steps; its entry is then still made, with whatever
 * the failing queries leave.
 */
#include "window_description.h"

#include <string>
#include <vector>

#include "string_conversion.h"

namespace flutter_standin {
namespace {

using flutter::EncodableList;
using flutter::EncodableMap;
using flutter::EncodableValue;

// Widens the handle to 64 bits on any build; a null handle, such as a missing owner, becomes 0.
int64_t HandleValue(HWND hwnd) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(hwnd)); }

BOOL CALLBACK CollectOwnWindow(HWND hwnd, LPARAM collected) {
  DWORD process_id = 0;
  GetWindowThreadProcessId(hwnd, &process_id);
  // EnumWindows visits other processes' windows too, so those are filtered out here.
  if (process_id == GetCurrentProcessId()) {
    reinterpret_cast<std::vector<HWND>*>(collected)->push_back(hwnd);
  }
  // TRUE keeps the enumeration going, also after a window that was skipped.
  return TRUE;
}

std::string WindowText(HWND hwnd) {
  int length = GetWindowTextLengthW(hwnd);
  // One extra character leaves room for the terminator. For "Main" the length is 4, the buffer
  // holds 5, and the copy returns 4, to which the text is then cut. A failed copy returns 0 and so
  // gives an empty title.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, &text[0], length + 1)));
  return WideToUtf8(text);
}

std::string ClassName(HWND hwnd) {
  // Zeroed, so that a failed query yields an empty name.
  wchar_t name[256] = {};
  GetClassNameW(hwnd, name, 256);
  return WideToUtf8(name);
}

EncodableMap Describe(HWND hwnd, const std::map<HWND, int64_t>& view_windows) {
  RECT rect = {};
  GetWindowRect(hwnd, &rect);
  // The lookup matches the top-level handle itself, so |view_windows| must be keyed by top-level
  // windows, not by the child windows the views draw in.
  auto view = view_windows.find(hwnd);
  return EncodableMap{
      {EncodableValue("hwnd"), EncodableValue(HandleValue(hwnd))},
      {EncodableValue("className"), EncodableValue(ClassName(hwnd))},
      {EncodableValue("title"), EncodableValue(WindowText(hwnd))},
      {EncodableValue("rect"),
       EncodableValue(EncodableList{EncodableValue(static_cast<int32_t>(rect.left)),
                                    EncodableValue(static_cast<int32_t>(rect.top)),
                                    EncodableValue(static_cast<int32_t>(rect.right)),
                                    EncodableValue(static_cast<int32_t>(rect.bottom))})},
      {EncodableValue("visible"), EncodableValue(IsWindowVisible(hwnd) != FALSE)},
      {EncodableValue("maximized"), EncodableValue(IsZoomed(hwnd) != FALSE)},
      {EncodableValue("minimized"), EncodableValue(IsIconic(hwnd) != FALSE)},
      {EncodableValue("owner"), EncodableValue(HandleValue(GetWindow(hwnd, GW_OWNER)))},
      {EncodableValue("viewId"),
       view == view_windows.end() ? EncodableValue() : EncodableValue(view->second)},
  };
}

}  // namespace

EncodableList DescribeProcessWindows(const std::map<HWND, int64_t>& view_windows) {
  std::vector<HWND> windows;
  EnumWindows(CollectOwnWindow, reinterpret_cast<LPARAM>(&windows));
  EncodableList described;
  for (HWND hwnd : windows) described.emplace_back(Describe(hwnd, view_windows));
  return described;
}

}  // namespace flutter_standin
