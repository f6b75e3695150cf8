// desktop_holder.exe: holds the desktop of a test pass for as long as the pass runs.
//
// Wine closes a desktop about a second after its last program leaves it, and the next program
// starts a new one (a new explorer.exe). A program that starts while the old desktop closes, or
// that gives up waiting for a new one on a loaded machine, gets no display driver for its whole
// life: a 1024x768 screen on which every window creation fails. A Windows session's desktop lives
// as long as the session; this program, a user of the desktop that never leaves, makes Wine's do
// the same. Once it has made a window here, which only a display driver can do, it prints
// "ready: a WxH desktop" with the size of the whole desktop in pixels (scripts/wine-env.sh compares
// it with the X screen's), then serves its messages (a broadcast waits for every top-level window)
// until it is ended. Its window is never shown, so it never takes the activation or the focus.
#include <windows.h>

#include <cstdio>

int wmain() {
  // Pixels, at any DPI.
  SetProcessDPIAware();
  constexpr wchar_t kClassName[] = L"OrvikDesktopHolder";
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = kClassName;
  if (!RegisterClassW(&window_class)) {
    std::fprintf(stderr, "desktop_holder: RegisterClassW failed (error %lu)\n", GetLastError());
    return 1;
  }
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, L"", WS_POPUP, 0,
                                0, 1, 1, nullptr, nullptr, window_class.hInstance, nullptr);
  if (!window) {
    std::fprintf(stderr,
                 "desktop_holder: no window can be made on this desktop (error %lu); it reads "
                 "%dx%d\n",
                 GetLastError(), GetSystemMetrics(SM_CXVIRTUALSCREEN),
                 GetSystemMetrics(SM_CYVIRTUALSCREEN));
    return 1;
  }
  std::printf("ready: a %dx%d desktop\n", GetSystemMetrics(SM_CXVIRTUALSCREEN),
              GetSystemMetrics(SM_CYVIRTUALSCREEN));
  std::fflush(stdout);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
