#include "top_level_window.h"

namespace flutter_standin {
namespace {

constexpr wchar_t kClassName[] = L"FLUTTER_STANDIN_TOP_LEVEL_WINDOW";

// WM_GETMINMAXINFO arrives before WM_NCCREATE, so the hooks cannot travel in the create
// parameters alone; the window being created on this thread picks them up from here.
thread_local TopLevelWindowHooks* creating_hooks = nullptr;

TopLevelWindowHooks* HooksOf(HWND hwnd) {
  auto* hooks = reinterpret_cast<TopLevelWindowHooks*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!hooks && creating_hooks) {
    hooks = creating_hooks;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(hooks));
  }
  return hooks;
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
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
