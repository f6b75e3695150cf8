#include "hand_off.h"

bool HandOffArgument(HWND target, const std::string& argument) {
  COPYDATASTRUCT record = {};
  record.dwData = kHandOffTag;
  // The terminator travels too; the receiver drops the last byte.
  record.cbData = static_cast<DWORD>(argument.size() + 1);
  record.lpData = const_cast<char*>(argument.c_str());
  // Sent, not posted: the record must outlive the receiver's handling of it. With a time-out, so
  // that a copy that has stopped pumping messages cannot hold this start for good.
  DWORD_PTR answer = 0;
  LRESULT sent =
      SendMessageTimeoutW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record),
                          SMTO_ABORTIFHUNG, static_cast<UINT>(kHandOffTimeout.count()), &answer);
  // The host answers 1 when it took the record; anything else is a window that did not.
  if (!sent || answer != 1) {
    return false;
  }
  if (IsIconic(target)) {
    ShowWindow(target, SW_RESTORE);
  }
  SetForegroundWindow(target);
  return true;
}
