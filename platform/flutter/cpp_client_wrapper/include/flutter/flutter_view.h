#ifndef FLUTTER_WRAPPER_FLUTTER_VIEW_H_
#define FLUTTER_WRAPPER_FLUTTER_VIEW_H_

#include <flutter_windows.h>

namespace flutter {

typedef int64_t FlutterViewId;

// A view of the engine: a child window that the host places in one of its windows.
class FlutterView {
 public:
  explicit FlutterView(FlutterDesktopViewRef view) : view_(view) {}
  virtual ~FlutterView() = default;

  FlutterView(const FlutterView&) = delete;
  FlutterView& operator=(const FlutterView&) = delete;

  HWND GetNativeWindow() { return FlutterDesktopViewGetHWND(view_); }

  // The DXGI adapter the view renders with, for the caller to release; null for none.
  IDXGIAdapter* GetGraphicsAdapter() { return FlutterDesktopViewGetGraphicsAdapter(view_); }

 private:
  FlutterDesktopViewRef view_;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_FLUTTER_VIEW_H_
