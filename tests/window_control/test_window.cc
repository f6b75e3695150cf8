/*
 * Creates real Win32 windows for the tests and records the messages they get. A top-level window
 * and its content children share one window procedure, which finds each window's recorder through
 * its user data, runs the test's hook, logs the message and then picks who answers it. The test
 * window object owns the recorders, while the windows hold only raw pointers to them. Creation
 * order matters, because logs and behaviours are looked up by recorder index.
 */
#include "test_window.h"

#include <algorithm>

#include "window_control/frame_messages.h"
#include "window_control/window_chrome.h"

namespace window_control_test {
namespace {

constexpr wchar_t kTopLevelClass[] = L"ORVIK_WINDOW_CONTROL_TEST";
constexpr wchar_t kContentClass[] = L"ORVIK_WINDOW_CONTROL_TEST_CONTENT";

}  // namespace

// Held through unique_ptr, so its address stays the same when recorders_ grows; the window's user
// data relies on that.
struct TestWindow::Recorder {
  WindowLog log;
  WindowBehaviour behaviour;
};

namespace {

// The order decides who answers: the frame handler first, then the DPI step, then the swallowed
// list, and DefWindowProcW last. A swallowed message that the frame handler consumes therefore
// returns the handler's result, not 0.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* recorder = reinterpret_cast<TestWindow::Recorder*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Windows sends some messages, such as WM_GETMINMAXINFO, before WM_NCCREATE. No recorder is
  // attached yet, so they get default handling and are not logged.
  if (!recorder) return DefWindowProcW(hwnd, message, wparam, lparam);
  // The object may go before the window: nothing is recorded after the window's last message.
  if (message == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  // The hook runs before the message is logged, so messages it causes by calling into the window
  // appear in the log ahead of this one.
  if (recorder->behaviour.on_message) recorder->behaviour.on_message(message, wparam, lparam);
  recorder->log.messages.push_back({message, wparam, lparam});
  if (message == WM_STYLECHANGING) {
    auto* change = reinterpret_cast<STYLESTRUCT*>(lparam);
    // The STYLESTRUCT is valid only during this message, so the requested style is copied out now.
    // The wparam tells whether it is GWL_STYLE or GWL_EXSTYLE.
    recorder->log.style_requests.emplace_back(static_cast<LONG_PTR>(wparam), change->styleNew);
  }
  if (recorder->behaviour.frame_handling) {
    LRESULT result = 0;
    if (HandleFrameMessage(hwnd, message, wparam, lparam, &result)) return result;
  }
  // As the app's own windows do, a top-level one takes the rectangle Windows suggests for its
  // new DPI.
  if (message == WM_DPICHANGED && lparam) {
    const auto* suggested = reinterpret_cast<const RECT*>(lparam);
    SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
  }
  const std::vector<UINT>& swallowed = recorder->behaviour.swallowed;
  if (std::find(swallowed.begin(), swallowed.end(), message) != swallowed.end()) return 0;
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

void RegisterClassesOnce() {
  // The static's initialiser runs once per process, so later windows reuse the registered classes.
  static bool registered = [] {
    for (const wchar_t* name : {kTopLevelClass, kContentClass}) {
      WNDCLASSEXW window_class = {};
      window_class.cbSize = sizeof(window_class);
      window_class.lpfnWndProc = RecordingProc;
      window_class.hInstance = GetModuleHandleW(nullptr);
      window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      window_class.lpszClassName = name;
      RegisterClassExW(&window_class);
    }
    return true;
  }();
  (void)registered;
}

}  // namespace

int WindowLog::Count(UINT message) const {
  return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                        [&](const Message& m) { return m.message == message; }));
}

// Values come back in the order the messages were logged, duplicates included.
std::vector<WPARAM> WindowLog::WParamsOf(UINT message) const {
  std::vector<WPARAM> values;
  for (const Message& m : messages) {
    if (m.message == message) values.push_back(m.wparam);
  }
  return values;
}

void WindowLog::Clear() {
  messages.clear();
  style_requests.clear();
}

TestWindow::TestWindow(const WindowSpec& setup) {
  RegisterClassesOnce();
  const RECT& r = setup.rect;
  // NewRecorder runs before the window exists, so creation messages are recorded and the top-level
  // window gets index 0. During those messages hwnd_ is not yet set.
  hwnd_ = CreateWindowExW(setup.ex_style, kTopLevelClass, setup.title.c_str(), setup.style, r.left,
                          r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                          GetModuleHandleW(nullptr), NewRecorder(setup.behaviour));
  if (setup.with_content) content_ = CreateContent();
}

TestWindow::~TestWindow() {
  // A test may already have destroyed the window. Members outlive this body, so the recorders are
  // still there for the messages DestroyWindow sends.
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

TestWindow::Recorder* TestWindow::NewRecorder(const WindowBehaviour& behaviour) {
  recorders_.push_back(std::make_unique<Recorder>());
  recorders_.back()->behaviour = behaviour;
  return recorders_.back().get();
}

HWND TestWindow::CreateContent() {
  // A client rectangle starts at 0, 0, so right and bottom are its width and height.
  RECT client = ClientRect();
  return CreateWindowExW(0, kContentClass, L"content", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                         client.bottom, hwnd_, nullptr, GetModuleHandleW(nullptr),
                         NewRecorder(WindowBehaviour()));
}

HWND TestWindow::AddContent() { return CreateContent(); }

WindowLog& TestWindow::log() { return recorders_[0]->log; }
// Index 1 is the first content window created, so one must exist before this is called.
WindowLog& TestWindow::content_log() { return recorders_[1]->log; }
WindowBehaviour& TestWindow::behaviour() { return recorders_[0]->behaviour; }
WindowBehaviour& TestWindow::content_behaviour() { return recorders_[1]->behaviour; }

WindowLog& TestWindow::LogOf(HWND child) {
  // Children keep their recorder in the user data until they are destroyed.
  return reinterpret_cast<Recorder*>(GetWindowLongPtrW(child, GWLP_USERDATA))->log;
}

RECT TestWindow::Rect() const {
  RECT rect = {};
  GetWindowRect(hwnd_, &rect);
  return rect;
}

RECT TestWindow::ClientRect() const {
  RECT rect = {};
  GetClientRect(hwnd_, &rect);
  return rect;
}

std::unique_ptr<TestWindow> FramedWindow(bool custom_chrome) {
  WindowSpec setup;
  setup.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  setup.rect = {150, 120, 750, 570};
  // Set before creation, so the frame handler already sees the creation messages that follow
  // WM_NCCREATE. The rectangle above makes the window 600 by 450.
  setup.behaviour.frame_handling = true;
  auto window = std::make_unique<TestWindow>(setup);
  WindowChromeOptions options;
  options.show_system_title_bar = !custom_chrome;
  ApplyWindowChrome(window->hwnd(), options);
  return window;
}

WNDPROC RecordingWindowProc() { return RecordingProc; }

// Uses the system's STATIC class, so nothing is recorded for it. The caller destroys it.
HWND CreateBystander() {
  return CreateWindowExW(0, L"STATIC", L"bystander", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                         100, nullptr, nullptr, nullptr, nullptr);
}

MONITORINFO MonitorOf(HWND window) {
  MONITORINFO monitor = {};
  // GetMonitorInfoW fails unless cbSize is set first.
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor;
}

bool RectEquals(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// Edges, not a size: left, top, right, bottom, as in "(150, 120, 750, 570)".
std::string Describe(const RECT& rect) {
  std::string text = "(";
  text.append(std::to_string(rect.left)).append(", ").append(std::to_string(rect.top));
  text.append(", ").append(std::to_string(rect.right)).append(", ");
  return text.append(std::to_string(rect.bottom)).append(")");
}

}  // namespace window_control_test
