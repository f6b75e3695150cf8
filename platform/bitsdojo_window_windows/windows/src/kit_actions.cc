#include "kit_actions.h"

#include <objbase.h>

#include "app_window.h"

namespace bitsdojo_window {

// The package's calloc is package:ffi's, which takes memory from CoTaskMemAlloc on Windows; what
// it posts is freed with the allocator that made it.
void RunKitAction(HWND window, WPARAM action, LPARAM record) {
  switch (action) {
    case kBdwSetWindowPos: {
      auto* param = reinterpret_cast<SWPParam*>(record);
      SetWindowPos(window, nullptr, param->x, param->y, param->cx, param->cy, param->uFlags);
      CoTaskMemFree(param);
      break;
    }
    case kBdwSetWindowText: {
      auto* param = reinterpret_cast<SWTParam*>(record);
      SetWindowTextW(window, param->text);
      CoTaskMemFree(const_cast<LPWSTR>(param->text));
      CoTaskMemFree(param);
      break;
    }
    case kBdwForceChildRefresh:
      ForceChildRefresh();
      break;
    default:
      break;
  }
}

}  // namespace bitsdojo_window
