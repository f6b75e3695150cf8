#include "hand_off.h"

void HandOffArgument(HWND target, const std::string& argument) {
  COPYDATASTRUCT record = {};
  record.dwData = kHandOffTag;
  // The terminator travels too; the receiver drops the last byte.
  record.cbData = static_cast<DWORD>(argument.size() + 1);
  record.lpData = const_cast<char*>(argument.c_str());
  // Sent, not posted: the record must outlive the receiver's handling of it.
  SendMessageW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
  if (IsIconic(target)) {
    ShowWindow(target, SW_RESTORE);
  }
  SetForegroundWindow(target);
}
