/*
 * Finds a top-level window by its title, Orvik, sends it one fixed link in a WM_COPYDATA message
 * and exits with 0, or with 1 when there is no such window.
 */
#include <windows.h>

#include <cstring>

int APIENTRY wWinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ wchar_t*, _In_ int) {
  static const char kLink[] = "orvik://bench";
  HWND running_copy = FindWindowW(nullptr, L"Orvik");
  if (!running_copy) {
    return 1;
  }
  COPYDATASTRUCT record = {};
  record.dwData = 0x4F5256494B;
  record.cbData = static_cast<DWORD>(std::strlen(kLink) + 1);
  record.lpData = const_cast<char*>(kLink);
  SendMessageW(running_copy, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
  return 0;
}
