/*
 * Creates a window with a class name and title of the caller's choice and records the data of each
 * WM_COPYDATA it gets. The constructor passes the object to CreateWindowExW, Proc stores it in the
 * window's user data at WM_NCCREATE, and later messages find it there until WM_NCDESTROY clears
 * it.
 */
#include "hand_off/look_alike_window.h"

namespace orvik_test {

LookAlikeWindow::LookAlikeWindow(const Options& options)
    : copy_data_answer_(options.copy_data_answer) {
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = Proc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = options.class_name.c_str();
  // Fails harmlessly when an earlier window registered the name: the procedure is the same.
  RegisterClassW(&window_class);
  handle_ = CreateWindowExW(
      0, window_class.lpszClassName, options.title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
      options.message_only ? HWND_MESSAGE : nullptr, nullptr, window_class.hInstance, this);
}

LookAlikeWindow::~LookAlikeWindow() {
  if (handle_) DestroyWindow(handle_);
}

LRESULT CALLBACK LookAlikeWindow::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<LookAlikeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // The object is null for messages that come before WM_NCCREATE; those go to the default
  // procedure.
  if (message == WM_COPYDATA && self) {
    const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    // Uses the stated length, so null bytes are kept: "ab" plus a null, with cbData 3, is recorded
    // as three characters.
    self->received_.emplace_back(static_cast<const char*>(record->lpData), record->cbData);
    return self->copy_data_answer_;
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace orvik_test
