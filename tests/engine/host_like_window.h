#ifndef ORVIK_TESTS_ENGINE_HOST_LIKE_WINDOW_H_
#define ORVIK_TESTS_ENGINE_HOST_LIKE_WINDOW_H_

#include <flutter_windows.h>

#include <utility>
#include <vector>

namespace orvik_test {

// A top-level window that offers every message to the engine first, as a host window does, and
// records the closes that reach its own handling. Given content, it keeps it filling its client
// area, as a host window does with its Flutter view (a minimised window has none).
class HostLikeWindow {
 public:
  explicit HostLikeWindow(FlutterDesktopViewControllerRef controller) : controller_(controller) {
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = WndProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"OrvikExitTestWindow";
    RegisterClassW(&window_class);
    hwnd_ = CreateWindowExW(0, L"OrvikExitTestWindow", L"exit test", WS_OVERLAPPEDWINDOW, 0, 0, 300,
                            200, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  }
  ~HostLikeWindow() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  HWND hwnd() const { return hwnd_; }
  void SetContent(HWND content) {
    content_ = content;
    SetParent(content, hwnd_);
    FillWithContent();
  }
  bool alive() const { return IsWindow(hwnd_) != FALSE; }
  std::vector<std::pair<WPARAM, LPARAM>> closes;

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<HostLikeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && self->controller_ && message != WM_NCCREATE) {
      LRESULT result = 0;
      if (FlutterDesktopViewControllerHandleTopLevelWindowProc(self->controller_, hwnd, message,
                                                               wparam, lparam, &result))
        return result;
    }
    if (self && message == WM_CLOSE) self->closes.emplace_back(wparam, lparam);
    if (self && message == WM_SIZE) self->FillWithContent();
    if (self && message == WM_NCDESTROY) self->controller_ = nullptr;
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }

  void FillWithContent() {
    if (!content_) return;
    RECT client;
    GetClientRect(hwnd_, &client);
    MoveWindow(content_, 0, 0, client.right - client.left, client.bottom - client.top, TRUE);
  }

  FlutterDesktopViewControllerRef controller_;
  HWND hwnd_ = nullptr;
  HWND content_ = nullptr;
};

}  // namespace orvik_test

#endif  // ORVIK_TESTS_ENGINE_HOST_LIKE_WINDOW_H_
