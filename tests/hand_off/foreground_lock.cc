#include "foreground_lock.h"

namespace orvik_test {

namespace {

ForegroundLock* active_lock = nullptr;

}  // namespace

ForegroundLock::ForegroundLock(bool started_by_foreground_process)
    : started_by_foreground_process_(started_by_foreground_process), replaced_(foreground_calls) {
  active_lock = this;
  foreground_calls = {&SetForeground, &AllowSetForeground};
}

ForegroundLock::~ForegroundLock() {
  foreground_calls = replaced_;
  active_lock = nullptr;
}

bool ForegroundLock::Allows(DWORD process) const {
  return allowed_.count(process) != 0 || allowed_.count(ASFW_ANY) != 0;
}

bool ForegroundLock::MaySetForeground() const {
  HWND foreground = GetForegroundWindow();
  DWORD owner = 0;
  if (foreground) GetWindowThreadProcessId(foreground, &owner);
  return !foreground || owner == GetCurrentProcessId() || started_by_foreground_process_ ||
         Allows(GetCurrentProcessId());
}

BOOL WINAPI ForegroundLock::SetForeground(HWND window) {
  if (!active_lock->MaySetForeground()) return FALSE;
  return active_lock->replaced_.set_foreground_window(window);
}

BOOL WINAPI ForegroundLock::AllowSetForeground(DWORD process) {
  if (!active_lock->MaySetForeground()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  active_lock->allowed_.insert(process);
  return TRUE;
}

}  // namespace orvik_test
