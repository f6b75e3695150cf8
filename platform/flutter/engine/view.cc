/*
 * Draws a view's id and recent channel lines in a child window, and turns that window's size and
 * focus messages into calls to two observers. The window carries a pointer to its object in
 * GWLP_USERDATA, set at WM_NCCREATE, and WndProc uses it to reach the object. Either side may end
 * first, so the pointer and hwnd_ are cleared on whichever path comes first.
 */
#include "view.h"

#include <string>

namespace {

constexpr wchar_t kViewClassName[] = L"FLUTTERVIEW";
constexpr size_t kTrafficLines = 8;
constexpr COLORREF kBackground = RGB(0x1E, 0x1F, 0x22);
constexpr COLORREF kText = RGB(0xC8, 0xCC, 0xD4);

void RegisterViewClassOnce(WNDPROC window_proc) {
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  window_class.hInstance = GetModuleHandleW(nullptr);
  if (GetClassInfoExW(window_class.hInstance, kViewClassName, &window_class)) return;
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = window_proc;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = kViewClassName;
  RegisterClassExW(&window_class);
}

}  // namespace

// Messages sent during CreateWindowExW already reach this object while hwnd_ is still null, so
// their state is recorded but not reported.
FlutterDesktopView::FlutterDesktopView(int64_t id, HWND parent, int width, int height) : id_(id) {
  RegisterViewClassOnce(&FlutterDesktopView::WndProc);
  // The class's own procedure, not one set after creation, so that whoever subclasses the view
  // while it is created (the custom-frame kit does) stays in its chain.
  hwnd_ = CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                          width, height, parent, nullptr, GetModuleHandleW(nullptr), this);
}

FlutterDesktopView::~FlutterDesktopView() {
  if (!hwnd_) return;
  // Detaches the object first, so the messages DestroyWindow sends go to DefWindowProcW and no
  // observer hears of them.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

void FlutterDesktopView::SetStateObserver(
    std::function<void(HWND, flutter_standin::WindowStateEvent)> observer) {
  state_observer_ = std::move(observer);
  // Replays the current state, not the past events: a view shown and focused gives kShow, then
  // kFocus; a hidden one gives nothing.
  if (!hwnd_ || !state_observer_) return;
  if (restored_) state_observer_(hwnd_, flutter_standin::WindowStateEvent::kShow);
  if (focused_) state_observer_(hwnd_, flutter_standin::WindowStateEvent::kFocus);
}

void FlutterDesktopView::OnStateEvent(flutter_standin::WindowStateEvent event) {
  using flutter_standin::WindowStateEvent;
  switch (event) {
    case WindowStateEvent::kShow:
      restored_ = true;
      break;
    case WindowStateEvent::kHide:
      restored_ = false;
      // Hiding drops the focus too, so a later kShow alone does not bring it back.
      focused_ = false;
      break;
    case WindowStateEvent::kFocus:
      focused_ = true;
      break;
    case WindowStateEvent::kUnfocus:
      focused_ = false;
      break;
  }
  if (hwnd_ && state_observer_) state_observer_(hwnd_, event);
}

void FlutterDesktopView::OnSize(int width, int height) {
  // The last nonzero size survives a hide: 800x600, 0x0, 800x600 calls the observer at most once.
  if (width == 0 || height == 0 || (width == surface_width_ && height == surface_height_)) return;
  surface_width_ = width;
  surface_height_ = height;
  if (resize_observer_) resize_observer_();
}

void FlutterDesktopView::AddTrafficLine(const std::wstring& line) {
  traffic_.push_back(line);
  while (traffic_.size() > kTrafficLines) traffic_.pop_front();
  Redraw();
}

void FlutterDesktopView::Redraw() {
  // A null handle would make InvalidateRect repaint every window on the desktop.
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void FlutterDesktopView::Paint() {
  PAINTSTRUCT paint;
  // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
  HDC dc = BeginPaint(hwnd_, &paint);
  RECT client;
  GetClientRect(hwnd_, &client);
  HBRUSH brush = CreateSolidBrush(kBackground);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kText);
  HGDIOBJ old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  std::wstring text = L"Flutter view " + std::to_wstring(id_);
  // The id sits at y 12, the first traffic line at 30 and an eighth at 156.
  int y = 12;
  TextOutW(dc, 12, y, text.c_str(), static_cast<int>(text.size()));
  for (const std::wstring& line : traffic_) {
    y += 18;
    TextOutW(dc, 24, y, line.c_str(), static_cast<int>(line.size()));
  }
  SelectObject(dc, old_font);
  EndPaint(hwnd_, &paint);
}

LRESULT CALLBACK FlutterDesktopView::WndProc(HWND hwnd, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<FlutterDesktopView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self) {
    switch (message) {
      case WM_ERASEBKGND:
        // Claims the background is erased, since Paint fills the whole client area; this avoids
        // flicker.
        return 1;
      case WM_PAINT:
        self->Paint();
        return 0;
      case WM_SIZE:
        // The width is in the low word and the height in the high word, so only 0x0 hides: 800x0
        // still counts as shown, though OnSize ignores it.
        self->OnStateEvent(lparam == 0 ? flutter_standin::WindowStateEvent::kHide
                                       : flutter_standin::WindowStateEvent::kShow);
        self->OnSize(LOWORD(lparam), HIWORD(lparam));
        break;
      case WM_SETFOCUS:
        self->OnStateEvent(flutter_standin::WindowStateEvent::kFocus);
        break;
      case WM_KILLFOCUS:
        self->OnStateEvent(flutter_standin::WindowStateEvent::kUnfocus);
        break;
      case WM_NCDESTROY:
        // The parent took the view down with it; the engine still owns this object.
        self->hwnd_ = nullptr;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
      default:
        break;
    }
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}
