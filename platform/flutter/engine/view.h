#ifndef FLUTTER_STANDIN_ENGINE_VIEW_H_
#define FLUTTER_STANDIN_ENGINE_VIEW_H_

#include <flutter_windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "window_state_event.h"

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
  // Told when the view's window shows (any size but 0x0), hides (0x0), gains or loses the
  // keyboard focus. What happened before an observer was set is told to it at once, as the
  // engine's view window keeps it until the engine is attached.
  void SetStateObserver(std::function<void(HWND, flutter_standin::WindowStateEvent)> observer);
  // Told, inside the view's WM_SIZE, when its surface changes to another size that is not 0x0:
  // the engine then waits for a frame of the new size.
  void SetResizeObserver(std::function<void()> observer) { resize_observer_ = std::move(observer); }

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void Paint();
  void OnStateEvent(flutter_standin::WindowStateEvent event);
  void OnSize(int width, int height);

  int64_t id_;
  HWND hwnd_ = nullptr;
  std::deque<std::wstring> traffic_;
  bool restored_ = false;
  bool focused_ = false;
  std::function<void(HWND, flutter_standin::WindowStateEvent)> state_observer_;
  std::function<void()> resize_observer_;
  int surface_width_ = 0;
  int surface_height_ = 0;
};

#endif  // FLUTTER_STANDIN_ENGINE_VIEW_H_
