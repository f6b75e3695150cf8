/*
 * Ties a native top-level window to a C++ object and keeps one hosted child stretched over its
 * client area. Create registers the shared window class if needed and hands the object to
 * CreateWindowExW; StaticWindowProc stores that pointer with the native window at WM_NCCREATE and
 * routes later messages to HandleMessage. Destruction, whether begun by the object or by the
 * system, passes through Destroy, which must therefore tolerate being entered again. The count of
 * live objects, not of native windows, decides when the class goes.
 */
#include "win32_window.h"

#include <flutter_windows.h>

#include <mutex>

#include "resources/resource.h"
#include "window_geometry.h"

namespace {

// Live Win32Window objects; the class is unregistered when the last one is destroyed.
int live_window_count = 0;

HBRUSH BackgroundBrush() {
  static std::once_flag once;
  static HBRUSH brush = nullptr;
  std::call_once(once, [] { brush = CreateSolidBrush(RGB(38, 38, 38)); });
  return brush;
}

// Registers the window class on first use and again after it was unregistered.
class WindowClassRegistrar {
 public:
  static WindowClassRegistrar* GetInstance() {
    static WindowClassRegistrar* instance = new WindowClassRegistrar();
    return instance;
  }

  const wchar_t* GetWindowClass() {
    if (!class_registered_) {
      WNDCLASSW window_class = {};
      window_class.style = CS_HREDRAW | CS_VREDRAW;
      window_class.lpfnWndProc = Win32Window::StaticWindowProc;
      window_class.hInstance = GetModuleHandleW(nullptr);
      window_class.hIcon = LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
      window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      window_class.hbrBackground = BackgroundBrush();
      window_class.lpszClassName = kMainWindowClassName;
      RegisterClassW(&window_class);
      class_registered_ = true;
    }
    return kMainWindowClassName;
  }

  void UnregisterWindowClass() {
    UnregisterClassW(kMainWindowClassName, nullptr);
    class_registered_ = false;
  }

 private:
  WindowClassRegistrar() = default;
  bool class_registered_ = false;
};

// Scales the non-client area with the monitor's DPI where the system offers it.
void EnableFullDpiSupportIfAvailable(HWND window) {
  HMODULE user32 = LoadLibraryA("User32.dll");
  if (!user32) {
    return;
  }
  using EnableNonClientDpiScaling = BOOL(WINAPI*)(HWND);
  // Looked up at run time, so the program still starts where user32 lacks this export.
  auto enable = reinterpret_cast<EnableNonClientDpiScaling>(
      reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable) {
    enable(window);
  }
  // Balances LoadLibraryA; user32 itself stays loaded, since the program's own window calls use
  // it.
  FreeLibrary(user32);
}

void FillWithContent(HWND window, HWND content) {
  RECT frame;
  GetClientRect(window, &frame);
  MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
             TRUE);
}

}  // namespace

Win32Window::Win32Window() { ++live_window_count; }

// The count drops first, so that Destroy sees zero for the last object and unregisters the class.
// Overrides in subclasses are already out of reach here: Destroy runs this class's OnTeardown.
Win32Window::~Win32Window() {
  --live_window_count;
  Destroy();
}

bool Win32Window::Create(const std::wstring& title, const Point& origin, const Size& size) {
  Destroy();
  const wchar_t* window_class = WindowClassRegistrar::GetInstance()->GetWindowClass();

  // The nearest monitor is taken even when the origin lies on none, so there is a DPI to scale by.
  HMONITOR monitor = MonitorFromPoint({origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
  double scale_factor = ScaleFactorForDpi(FlutterDesktopGetDpiForMonitor(monitor));

  HWND window = CreateWindowExW(
      0, window_class, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
      ScaleByFactor(origin.x, scale_factor), ScaleByFactor(origin.y, scale_factor),
      ScaleByFactor(size.width, scale_factor), ScaleByFactor(size.height, scale_factor), nullptr,
      nullptr, GetModuleHandleW(nullptr), this);
  if (!window) {
    return false;
  }
  // A refusal leaves the native window standing until Destroy runs.
  return OnCreated();
}

LRESULT CALLBACK Win32Window::StaticWindowProc(HWND window, UINT message, WPARAM wparam,
                                               LPARAM lparam) noexcept {
  if (message == WM_NCCREATE) {
    auto* create_struct = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<Win32Window*>(create_struct->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // Non-client scaling has to be switched on during WM_NCCREATE; later is too late for this
    // window.
    EnableFullDpiSupportIfAvailable(window);
    self->window_handle_ = window;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  // Null for messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO; they get the
  // default handling.
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self) {
    return self->HandleMessage(window, message, wparam, lparam);
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam,
                                   LPARAM lparam) noexcept {
  switch (message) {
    case WM_DESTROY:
      // Cleared before Destroy, which would otherwise call DestroyWindow on a window already being
      // destroyed.
      window_handle_ = nullptr;
      Destroy();
      if (exit_on_close_) {
        PostQuitMessage(0);
      }
      return 0;
    case WM_DPICHANGED: {
      // Windows supplies a rectangle already sized for the new DPI, so nothing is scaled here.
      auto* suggested = reinterpret_cast<RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE:
      if (content_handle_) {
        FillWithContent(window_handle_, content_handle_);
      }
      return 0;
    case WM_ACTIVATE:
      // The low word is WA_INACTIVE (0) on deactivation; the high word only tells whether the
      // window is minimized.
      if (LOWORD(wparam) != 0 && content_handle_) {
        SetFocus(content_handle_);
      }
      return 0;
  }
  return DefWindowProcW(window_handle_, message, wparam, lparam);
}

// DestroyWindow sends WM_DESTROY before it returns, so one call on a live window enters this
// method twice: the inner run finds a null handle and skips DestroyWindow, yet OnTeardown runs
// both times.
void Win32Window::Destroy() {
  OnTeardown();
  content_handle_ = nullptr;
  if (window_handle_) {
    DestroyWindow(window_handle_);
    window_handle_ = nullptr;
  }
  if (live_window_count == 0) {
    WindowClassRegistrar::GetInstance()->UnregisterWindowClass();
  }
}

void Win32Window::AttachContent(HWND content) {
  content_handle_ = content;
  SetParent(content, window_handle_);
  FillWithContent(window_handle_, content);
  SetFocus(content);
}

RECT Win32Window::ClientArea() const {
  RECT frame = {};
  GetClientRect(window_handle_, &frame);
  return frame;
}

bool Win32Window::OnCreated() { return true; }

void Win32Window::OnTeardown() {}
