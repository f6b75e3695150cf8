#include "kit_package.h"

#include <objbase.h>

#include <cstring>

namespace flutter_standin {

namespace {

// The kit's message and records, as the package lays them out.
constexpr UINT kBdwAction = 0x7FFE;
constexpr WPARAM kBdwSetWindowPos = 1;
constexpr WPARAM kBdwSetWindowText = 2;
constexpr WPARAM kBdwForceChildRefresh = 3;

struct SWPParam {
  int x;
  int y;
  int cx;
  int cy;
  UINT uFlags;
};

struct SWTParam {
  LPCWSTR text;
};

// package:ffi's calloc, which takes its memory from CoTaskMemAlloc on Windows.
template <typename T>
T* Calloc(size_t count = 1) {
  void* memory = CoTaskMemAlloc(sizeof(T) * count);
  if (memory) std::memset(memory, 0, sizeof(T) * count);
  return static_cast<T*>(memory);
}

}  // namespace

std::optional<KitPackage> KitPackage::Find() {
  using ApiGetter = Api* (*)();
  auto getter = reinterpret_cast<ApiGetter>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), "bitsdojo_window_api")));
  if (!getter) return std::nullopt;
  Api* api = getter();
  return KitPackage(api->publicAPI);
}

bool KitPackage::ShowWhenReady() const {
  api_->setWindowCanBeShown(true);
  return Show();
}

bool KitPackage::Show() const {
  if (!PostSetWindowPos(0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW)) return false;
  return ForceChildRefresh();
}

bool KitPackage::Hide() const {
  HWND window = AppWindow();
  return window && SetWindowPos(window, nullptr, 0, 0, 0, 0,
                                SWP_NOSIZE | SWP_NOMOVE | SWP_HIDEWINDOW) != FALSE;
}

bool KitPackage::SetRect(int x, int y, int width, int height) const {
  return PostSetWindowPos(x, y, width, height, 0);
}

bool KitPackage::SetPosition(int x, int y) const {
  HWND window = AppWindow();
  return window && SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE) != FALSE;
}

bool KitPackage::SetTitle(const std::wstring& title) const {
  HWND window = AppWindow();
  if (!window) return false;
  auto* param = Calloc<SWTParam>();
  wchar_t* text = Calloc<wchar_t>(title.size() + 1);
  std::memcpy(text, title.c_str(), sizeof(wchar_t) * (title.size() + 1));
  param->text = text;
  // What the package posts is the kit's to free; a record that cannot be posted stays with it.
  if (PostMessageW(window, kBdwAction, kBdwSetWindowText, reinterpret_cast<LPARAM>(param))) {
    return true;
  }
  CoTaskMemFree(text);
  CoTaskMemFree(param);
  return false;
}

bool KitPackage::ForceChildRefresh() const {
  HWND window = AppWindow();
  return window && PostMessageW(window, kBdwAction, kBdwForceChildRefresh, 0) != FALSE;
}

bool KitPackage::PostSystemCommand(WPARAM command) const {
  HWND window = AppWindow();
  return window && PostMessageW(window, WM_SYSCOMMAND, command, 0) != FALSE;
}

bool KitPackage::PostSetWindowPos(int x, int y, int width, int height, UINT flags) const {
  HWND window = AppWindow();
  if (!window) return false;
  auto* param = Calloc<SWPParam>();
  *param = {x, y, width, height, flags};
  if (PostMessageW(window, kBdwAction, kBdwSetWindowPos, reinterpret_cast<LPARAM>(param))) {
    return true;
  }
  CoTaskMemFree(param);
  return false;
}

}  // namespace flutter_standin
