/*
 * Overwrites two system DPI functions in memory and answers them from two maps: the DPI set for
 * each monitor, and the DPI each top-level window was last told. SetMonitorDpi and a hook on
 * handled window messages both lead to Tell, which updates the window's entry and then sends the
 * DPI messages. Tell lets go of model_mutex before sending, because a window procedure that asks
 * for its DPI takes it again.
 */
#include "support/monitor_dpi.h"

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace orvik_test {

namespace {

std::mutex model_mutex;
std::map<HMONITOR, UINT> monitor_dpis;
std::map<HWND, UINT> window_dpis;
HHOOK after_message_hook = nullptr;

UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  // 96 stands in when there is no screen DC or it reports no DPI, so Tell never divides by zero on
  // this account.
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT DpiOfMonitor(HMONITOR monitor) {
  std::lock_guard<std::mutex> lock(model_mutex);
  auto found = monitor_dpis.find(monitor);
  return found == monitor_dpis.end() ? SystemDpi() : found->second;
}

HRESULT WINAPI DpiForMonitor(HMONITOR monitor, int, UINT* dpi_x, UINT* dpi_y) {
  if (!monitor || !dpi_x || !dpi_y) return E_INVALIDARG;
  *dpi_x = *dpi_y = DpiOfMonitor(monitor);
  return S_OK;
}

UINT WINAPI DpiForWindow(HWND window) {
  HWND root = GetAncestor(window, GA_ROOT);
  if (!root) return 0;
  {
    std::lock_guard<std::mutex> lock(model_mutex);
    auto found = window_dpis.find(root);
    if (found != window_dpis.end()) return found->second;
  }
  // DpiOfMonitor takes model_mutex itself and std::mutex is not recursive, so the lookup's lock
  // has ended by here. If another thread added the window in between, emplace keeps that entry and
  // returns it.
  const UINT dpi = DpiOfMonitor(MonitorFromWindow(root, MONITOR_DEFAULTTONEAREST));
  std::lock_guard<std::mutex> lock(model_mutex);
  return window_dpis.emplace(root, dpi).first->second;
}

// Nothing calls the functions taken over, so their first bytes become an absolute jump.
void JumpTo(void* function, void* replacement) {
  // The 8-byte address goes in at offset 2 and the two-byte jump at offset 10, which fills the 12
  // bytes and ties this to x64.
  unsigned char code[12] = {0x48, 0xB8};  // mov rax, replacement
  std::memcpy(code + 2, &replacement, sizeof(replacement));
  code[10] = 0xFF;  // jmp rax
  code[11] = 0xE0;
  DWORD protection = 0;
  VirtualProtect(function, sizeof(code), PAGE_EXECUTE_READWRITE, &protection);
  std::memcpy(function, code, sizeof(code));
  VirtualProtect(function, sizeof(code), protection, &protection);
  FlushInstructionCache(GetCurrentProcess(), function, sizeof(code));
}

void TakeOverOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    JumpTo(reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")),
           reinterpret_cast<void*>(&DpiForWindow));
    JumpTo(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")),
           reinterpret_cast<void*>(&DpiForMonitor));
  });
}

BOOL CALLBACK SendToChild(HWND child, LPARAM message) {
  SendMessageW(child, static_cast<UINT>(message), 0, 0);
  return TRUE;
}

// What Windows sends a per-monitor-aware (v2) window whose DPI changes.
void Tell(HWND window, UINT dpi) {
  const UINT old_dpi = DpiForWindow(window);
  RECT rect = {};
  if (old_dpi == dpi || !GetWindowRect(window, &rect)) return;
  {
    // Stored before anything is sent: handlers then read the new DPI, and a move they make on the
    // same monitor finds nothing changed and ends the recursion.
    std::lock_guard<std::mutex> lock(model_mutex);
    window_dpis[window] = dpi;
  }
  // From 96 to 144, a window with left 100 and width 800 gets the width 800 * 144 / 96 = 1200, so
  // its right edge is 1300.
  RECT suggested = {
      rect.left, rect.top,
      rect.left + MulDiv(rect.right - rect.left, static_cast<int>(dpi), static_cast<int>(old_dpi)),
      rect.top + MulDiv(rect.bottom - rect.top, static_cast<int>(dpi), static_cast<int>(old_dpi))};
  EnumChildWindows(window, SendToChild, WM_DPICHANGED_BEFOREPARENT);
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  EnumChildWindows(window, SendToChild, WM_DPICHANGED_AFTERPARENT);
}

bool IsTopLevel(HWND window) { return GetAncestor(window, GA_PARENT) == GetDesktopWindow(); }

LRESULT CALLBACK AfterMessage(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION) {
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
    if (sent->message == WM_WINDOWPOSCHANGED && IsTopLevel(sent->hwnd)) {
      // The hook runs after the window procedure, so the window is already at its new place. For a
      // window without an entry, Tell records the monitor's DPI and sends nothing.
      Tell(sent->hwnd, DpiOfMonitor(MonitorFromWindow(sent->hwnd, MONITOR_DEFAULTTONEAREST)));
    } else if (sent->message == WM_NCDESTROY) {
      // Windows reuses handles, so an entry left behind would give a later window the DPI of a
      // destroyed one.
      std::lock_guard<std::mutex> lock(model_mutex);
      window_dpis.erase(sent->hwnd);
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

}  // namespace

MonitorDpi::MonitorDpi() {
  TakeOverOnce();
  after_message_hook =
      SetWindowsHookExW(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId());
}

MonitorDpi::~MonitorDpi() {
  // The keys are copied because SetMonitorDpi writes to the map and runs window procedures, which
  // must not happen during the iteration.
  std::vector<HMONITOR> monitors;
  for (const auto& [monitor, dpi] : monitor_dpis) monitors.push_back(monitor);
  for (HMONITOR monitor : monitors) SetMonitorDpi(monitor, SystemDpi());
  UnhookWindowsHookEx(after_message_hook);
  after_message_hook = nullptr;
  std::lock_guard<std::mutex> lock(model_mutex);
  monitor_dpis.clear();
  window_dpis.clear();
}

void MonitorDpi::SetMonitorDpi(HMONITOR monitor, UINT dpi) {
  {
    std::lock_guard<std::mutex> lock(model_mutex);
    monitor_dpis[monitor] = dpi;
  }
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
  // Handlers run by Tell can destroy windows collected earlier, hence the IsWindow check on each
  // turn.
  for (HWND window : windows) {
    if (IsWindow(window) && MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST) == monitor) {
      Tell(window, dpi);
    }
  }
}

}  // namespace orvik_test
