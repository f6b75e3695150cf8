#ifndef FLUTTER_STANDIN_ENGINE_VIEW_H_
#define FLUTTER_STANDIN_ENGINE_VIEW_H_

#include <flutter_windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>

// One Flutter view: a child window of class "FLUTTERVIEW" that shows its id and the last channel
// traffic, so that a person running the host sees it at work.
struct FlutterDesktopView {
 public:
  FlutterDesktopView(int64_t id, HWND parent, int width, int height);
  ~FlutterDesktopView();
  FlutterDesktopView(const FlutterDesktopView&) = delete;
  FlutterDesktopView& operator=(const FlutterDesktopView&) = delete;

  int64_t id() const { return id_; }
  // Null once the window is gone (its parent may take it down).
  HWND hwnd() const { return hwnd_; }

  void AddTrafficLine(const std::wstring& line);
  void Redraw();
  // Told when the view gains (true) or loses the keyboard focus.
  void SetFocusObserver(std::function<void(HWND, bool)> observer) {
    focus_observer_ = std::move(observer);
  }

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void Paint();

  int64_t id_;
  HWND hwnd_ = nullptr;
  std::deque<std::wstring> traffic_;
  std::function<void(HWND, bool)> focus_observer_;
};

#endif  // FLUTTER_STANDIN_ENGINE_VIEW_H_
