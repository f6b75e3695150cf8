#include "hand_off.h"

#include <cwchar>
#include <iterator>

#include "win32_window.h"
#include "window_control/foreground_calls.h"

namespace {

BOOL CALLBACK TakeIfRunningCopy(HWND window, LPARAM found) {
  // One character more than the names looked for, so that a longer name, cut off, cannot match.
  wchar_t class_name[std::size(kMainWindowClassName) + 1] = {};
  wchar_t title[std::size(kMainWindowTitle) + 1] = {};
  GetClassNameW(window, class_name, static_cast<int>(std::size(class_name)));
  // Read without a message for a window of another process, so a hung copy cannot stall this.
  GetWindowTextW(window, title, static_cast<int>(std::size(title)));
  if (std::wcscmp(class_name, kMainWindowClassName) != 0 ||
      std::wcscmp(title, kMainWindowTitle) != 0) {
    return TRUE;
  }
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

}  // namespace

HWND FindRunningCopy() {
  // Not FindWindowW: it takes any class (a Flutter-side window of the running copy may carry the
  // same title) and ignores letter case, and it also finds message-only windows.
  HWND found = nullptr;
  EnumWindows(TakeIfRunningCopy, reinterpret_cast<LPARAM>(&found));
  return found;
}

bool HandOffArgument(HWND target, const std::string& argument) {
  COPYDATASTRUCT record = {};
  record.dwData = kHandOffTag;
  // The terminator travels too; the receiver drops the last byte.
  record.cbData = static_cast<DWORD>(argument.size() + 1);
  record.lpData = const_cast<char*>(argument.c_str());
  // Windows lets only the foreground process, or one it allowed, set the foreground window: this
  // start, which the user just made, lets the running copy bring its own window forward.
  DWORD running_copy = 0;
  if (GetWindowThreadProcessId(target, &running_copy)) {
    foreground_calls.allow_set_foreground_window(running_copy);
  }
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
  // A running copy still starting keeps its window hidden: nothing to bring forward.
  if (!IsWindowVisible(target)) return true;
  // Not waited for: the running copy's window thread may be busy with the Dart side's work.
  if (IsIconic(target)) {
    ShowWindowAsync(target, SW_RESTORE);
  }
  foreground_calls.set_foreground_window(target);
  return true;
}
