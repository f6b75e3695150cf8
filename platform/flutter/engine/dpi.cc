/*
 * Answers DPI queries for a monitor or a window. A window resolves to its nearest monitor, the
 * monitor is asked through shcore when that can be loaded, and if no value comes back the DPI of
 * the whole screen stands in.
 */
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

// Without a screen DC, or with a reading of 0, the result is 96, the unscaled Windows DPI, so
// callers never get 0.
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
  HMONITOR monitor = MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST);
  return FlutterDesktopGetDpiForMonitor(monitor);
}
