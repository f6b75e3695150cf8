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

UINT ScreenDpi() {
  HDC dc = GetDC(nullptr);
  int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 0;
  if (dc) ReleaseDC(nullptr, dc);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

}  // namespace

UINT FlutterDesktopGetDpiForMonitor(HMONITOR monitor) {
  GetDpiForMonitorFunction get_dpi = LoadGetDpiForMonitor();
  UINT dpi_x = 0;
  UINT dpi_y = 0;
  if (monitor && get_dpi && SUCCEEDED(get_dpi(monitor, kEffectiveDpi, &dpi_x, &dpi_y)) && dpi_x)
    return dpi_x;
  return ScreenDpi();
}

UINT FlutterDesktopGetDpiForHWND(HWND hwnd) {
  // A per-monitor-aware window's DPI is the one it was last told, which GetDpiForWindow answers
  // (Windows 10 1607 on); before that, or for no window, its monitor's.
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static GetDpiForWindowFunction get_dpi_for_window = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (hwnd && get_dpi_for_window) {
    UINT dpi = get_dpi_for_window(hwnd);
    if (dpi) return dpi;
  }
  HMONITOR monitor = hwnd ? MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST)
                          : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  return FlutterDesktopGetDpiForMonitor(monitor);
}
