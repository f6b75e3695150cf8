#ifndef ORVIK_TESTS_WINDOW_CONTROL_TEST_WINDOW_H_
#define ORVIK_TESTS_WINDOW_CONTROL_TEST_WINDOW_H_

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace window_control_test {

struct Message {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};

// What a window procedure of a test window saw.
struct WindowLog {
  std::vector<Message> messages;
  // The values requested through SetWindowLongPtr, as WM_STYLECHANGING reports them (before the
  // system adjusts them): GWL_STYLE or GWL_EXSTYLE, and the new value.
  std::vector<std::pair<LONG_PTR, DWORD>> style_requests;

  int Count(UINT message) const;
  std::vector<WPARAM> WParamsOf(UINT message) const;
  void Clear();
};

// How a test window's procedure behaves, besides recording.
struct WindowBehaviour {
  // Every message goes through HandleFrameMessage first, as the top-level window delegate passes
  // it on.
  bool frame_handling = false;
  // Answered with 0 instead of the default procedure: keeps the system's modal move and size
  // loops, which under Wine only end on a real button-up, from starting.
  std::vector<UINT> swallowed;
  // Runs when a message arrives, before anything else.
  std::function<void(UINT message, WPARAM wparam, LPARAM lparam)> on_message;
};

struct WindowSpec {
  std::wstring title = L"window control test";
  DWORD style = WS_OVERLAPPEDWINDOW;
  DWORD ex_style = 0;
  RECT rect = {100, 100, 500, 400};
  bool with_content = true;
  WindowBehaviour behaviour;
};

// A top-level window of a recording class, with (optionally) one recording child window filling
// its client area as the Flutter view does. Destroyed with the object.
class TestWindow {
 public:
  // The log and behaviour of one window, kept in its user data.
  struct Recorder;

  explicit TestWindow(const WindowSpec& setup);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  HWND content() const { return content_; }
  WindowLog& log();
  WindowLog& content_log();
  WindowBehaviour& behaviour();
  WindowBehaviour& content_behaviour();

  // A further recording child window, created after the others (so not the first child).
  HWND AddContent();
  WindowLog& LogOf(HWND child);

  RECT Rect() const;
  RECT ClientRect() const;

 private:
  Recorder* NewRecorder(const WindowBehaviour& behaviour);
  HWND CreateContent();

  std::vector<std::unique_ptr<Recorder>> recorders_;
  HWND hwnd_ = nullptr;
  HWND content_ = nullptr;
};

// A visible overlapped window at {150, 120, 750, 570} whose messages go through
// HandleFrameMessage, given the system frame or custom chrome (no system title bar).
std::unique_ptr<TestWindow> FramedWindow(bool custom_chrome);

// The window procedure of the recording classes, for comparisons.
WNDPROC RecordingWindowProc();

// A plain top-level window of another class, to hold the foreground.
HWND CreateBystander();

// The information of the monitor nearest to |window|.
MONITORINFO MonitorOf(HWND window);

bool RectEquals(const RECT& a, const RECT& b);
std::string Describe(const RECT& rect);

}  // namespace window_control_test

#endif  // ORVIK_TESTS_WINDOW_CONTROL_TEST_WINDOW_H_
