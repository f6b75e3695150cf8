#include <flutter_windows.h>

namespace {

// shcore is absent before Windows 8.1, so it is looked up at run time.
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;

GetDpiForMonitorFunction LoadGetDpiForMonitor() {
  static GetDpiForMonitorFunction function = [] {
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    return shcore ? reinterpret_cast<GetDpiForMonitorFunction>(
                        reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                  : nullptr;
  }();
  return function;
}

// Without per-monitor DPI (before Windows 8.1): the DPI of the window's device context.
UINT DeviceContextDpi(HWND window) {
  HDC dc = GetDC(window);
  UINT dpi = dc ? static_cast<UINT>(GetDeviceCaps(dc, LOGPIXELSX)) : 0;
  if (dc) ReleaseDC(window, dc);
  return dpi;
}

}  // namespace

// As the engine answers: a monitor's effective DPI (the primary monitor's for none), 96 when that
// cannot be read.
UINT FlutterDesktopGetDpiForMonitor(HMONITOR monitor) {
  GetDpiForMonitorFunction get_dpi = LoadGetDpiForMonitor();
  if (!get_dpi) return 96;
  if (!monitor) monitor = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  UINT dpi_x = 0;
  UINT dpi_y = 0;
  return SUCCEEDED(get_dpi(monitor, kEffectiveDpi, &dpi_x, &dpi_y)) ? dpi_x : 96;
}

// As the engine answers: a window's DPI is GetDpiForWindow's answer (Windows 10 1607 on), which
// is 0 for a handle that is no window; without it, or for no window, its monitor's.
UINT FlutterDesktopGetDpiForHWND(HWND hwnd) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static GetDpiForWindowFunction get_dpi_for_window = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (hwnd && get_dpi_for_window) return get_dpi_for_window(hwnd);
  if (!LoadGetDpiForMonitor()) return DeviceContextDpi(hwnd);
  return FlutterDesktopGetDpiForMonitor(hwnd ? MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY)
                                             : nullptr);
}
