#include "top_level_window.h"

namespace flutter_standin {
namespace {

constexpr wchar_t kClassName[] = L"FLUTTER_STANDIN_TOP_LEVEL_WINDOW";

// The hooks travel in a thread-local rather than the create parameters: WM_GETMINMAXINFO comes
// before WM_NCCREATE, and both must pass by them.
thread_local TopLevelWindowHooks* creating_hooks = nullptr;

TopLevelWindowHooks* HooksOf(HWND hwnd) {
  return reinterpret_cast<TopLevelWindowHooks*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// As Flutter's host windows do, the window hands its messages to the engine only once
// WM_NCCREATE has run: what comes before and with it never reaches the delegates.
LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE && creating_hooks) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creating_hooks));
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }
  TopLevelWindowHooks* hooks = HooksOf(hwnd);
  if (hooks) {
    LRESULT result = 0;
    bool consumed = hooks->offer && hooks->offer(hwnd, message, wparam, lparam, &result);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      // A copy: the owner may free |hooks| while it hears of the destruction.
      auto destroyed = hooks->destroyed;
      if (destroyed) destroyed(hwnd);
    }
    if (consumed) return result;
    if (message == WM_SIZE) FitChildToClient(hwnd, GetWindow(hwnd, GW_CHILD));
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

void RegisterClassOnce() {
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  window_class.hInstance = GetModuleHandleW(nullptr);
  if (GetClassInfoExW(window_class.hInstance, kClassName, &window_class)) return;
  window_class.lpfnWndProc = WndProc;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = kClassName;
  RegisterClassExW(&window_class);
}

}  // namespace

HWND CreateTopLevelWindow(const std::wstring& title, int width, int height,
                          TopLevelWindowHooks* hooks) {
  RegisterClassOnce();
  TopLevelWindowHooks* previous = creating_hooks;
  creating_hooks = hooks;
  HWND hwnd = CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                              CW_USEDEFAULT, width, height, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  creating_hooks = previous;
  return hwnd;
}

void FitChildToClient(HWND top_level, HWND child) {
  if (!child) return;
  RECT client;
  GetClientRect(top_level, &client);
  MoveWindow(child, 0, 0, client.right - client.left, client.bottom - client.top, TRUE);
}

}  // namespace flutter_standin
