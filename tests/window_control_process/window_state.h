#ifndef ORVIK_TESTS_WINDOW_CONTROL_PROCESS_WINDOW_STATE_H_
#define ORVIK_TESTS_WINDOW_CONTROL_PROCESS_WINDOW_STATE_H_

#include <windows.h>

#include <ostream>

// What a test reads of another process's windows, with plain Win32 calls.
namespace orvik_test {

// A rectangle that GoogleTest can compare and print.
struct Box {
  LONG left = 0, top = 0, right = 0, bottom = 0;

  LONG width() const { return right - left; }
  LONG height() const { return bottom - top; }
  bool operator==(const Box& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
  bool operator!=(const Box& other) const { return !(*this == other); }
};
std::ostream& operator<<(std::ostream& out, const Box& box);

Box BoxOf(const RECT& rect);
Box WindowBox(HWND window);
Box ClientBox(HWND window);  // the client area's size, at the origin
Box WorkAreaOf(HWND window);
Box MonitorBoxOf(HWND window);
Box NormalBox(HWND window);  // the restored rectangle of the window's placement

// A box of |width| by |height| centred in |area|, halves truncated toward zero.
Box CentredIn(const Box& area, LONG width, LONG height);
// |screen_box| in the workspace coordinates in which a placement holds a top-level window's
// restored rectangle: relative to the work area of the primary monitor of the test bed.
Box InWorkspace(const Box& screen_box);
// Whether Wine shows a window at the restored rectangle that Windows would show: Wine reads the
// placement in screen coordinates, so only while the work area starts at the monitor's corner.
bool WinePlacesLikeWindows();

LONG_PTR StyleOf(HWND window);
LONG_PTR ExStyleOf(HWND window);
// The window that has the keyboard focus on |window|'s thread.
HWND FocusOf(HWND window);
// Which of two windows is higher in the Z order; null when neither is found.
HWND UpperOf(HWND a, HWND b);

// A snapshot of what the window-control methods change on a window.
struct WindowFacts {
  bool exists = false;
  bool visible = false;
  bool minimised = false;
  bool maximised = false;
  Box rect;
  LONG_PTR style = 0;
  LONG_PTR ex_style = 0;
  HWND owner = nullptr;

  bool operator==(const WindowFacts& other) const;
};
std::ostream& operator<<(std::ostream& out, const WindowFacts& facts);
WindowFacts FactsOf(HWND window);

}  // namespace orvik_test

#endif  // ORVIK_TESTS_WINDOW_CONTROL_PROCESS_WINDOW_STATE_H_
