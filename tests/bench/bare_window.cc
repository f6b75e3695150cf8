// The least a Win32 window program does: register a class, create and show a window, run the
// message loop. The start-up benchmark measures Orvik.exe beside it. Given --report, it writes
// on exit how long it took to reach its entry point, to create its window and to show it.
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "bench_timing.h"

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

double MillisecondsSince(LARGE_INTEGER start) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart;
}

void Report(double entry_ms, double window_ms, double show_ms) {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return;
  char text[128];
  int length = std::snprintf(text, sizeof(text), "entry %.3f\nwindow %.3f\nshow %.3f\n", entry_ms,
                             window_ms, show_ms);
  DWORD written = 0;
  WriteFile(output, text, static_cast<DWORD>(length), &written, nullptr);
}

}  // namespace

int APIENTRY wWinMain(_In_ HINSTANCE instance, _In_opt_ HINSTANCE, _In_ wchar_t* command_line,
                      _In_ int show) {
  double entry_ms = MillisecondsSinceCreation();
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  window_class.lpszClassName = L"BARE_WINDOW";
  RegisterClassExW(&window_class);
  HWND window =
      CreateWindowExW(0, L"BARE_WINDOW", L"Bare window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      CW_USEDEFAULT, 1330, 748, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  double window_ms = MillisecondsSince(start);
  QueryPerformanceCounter(&start);
  ShowWindow(window, show);
  UpdateWindow(window);
  double show_ms = MillisecondsSince(start);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (wcsstr(command_line, L"--report")) Report(entry_ms, window_ms, show_ms);
  return 0;
}
