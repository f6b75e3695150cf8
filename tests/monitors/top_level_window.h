#ifndef ORVIK_TESTS_MONITORS_TOP_LEVEL_WINDOW_H_
#define ORVIK_TESTS_MONITORS_TOP_LEVEL_WINDOW_H_

#include <windows.h>

#include <memory>
#include <type_traits>

namespace orvik_test {

RECT WindowRect(HWND window);

struct WindowDestroyer {
  void operator()(HWND window) const { DestroyWindow(window); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

// A visible, overlapped top-level window of |window_class| (registered by the caller) with the
// outer rectangle |rect|.
UniqueWindow ShowTopLevelWindow(const wchar_t* window_class, const RECT& rect);

}  // namespace orvik_test

#endif  // ORVIK_TESTS_MONITORS_TOP_LEVEL_WINDOW_H_
