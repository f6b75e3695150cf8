#ifndef ORVIK_TESTS_HAND_OFF_FOREGROUND_LOCK_H_
#define ORVIK_TESTS_HAND_OFF_FOREGROUND_LOCK_H_

#include <windows.h>

#include <set>

#include "window_control/foreground_calls.h"

namespace orvik_test {

// Windows' foreground lock in place of the host's foreground calls while it lives (Wine lets
// every call through), as SetForegroundWindow's documentation gives it: a process may set the
// foreground window when it is the foreground process (it owns the foreground window, or there is
// none), was started by it, or was allowed by a process that may (AllowSetForegroundWindow, for
// it or ASFW_ANY). A call from any other process fails and changes nothing, and an allowance from
// a process that may not set the foreground itself fails with ERROR_ACCESS_DENIED.
class ForegroundLock {
 public:
  // |started_by_foreground_process|: this process was started by the foreground process, as a
  // copy the user starts from the shell is.
  explicit ForegroundLock(bool started_by_foreground_process);
  ~ForegroundLock();
  ForegroundLock(const ForegroundLock&) = delete;
  ForegroundLock& operator=(const ForegroundLock&) = delete;

  // Whether |process| has been allowed to set the foreground window.
  bool Allows(DWORD process) const;

 private:
  static BOOL WINAPI SetForeground(HWND window);
  static BOOL WINAPI AllowSetForeground(DWORD process);
  bool MaySetForeground() const;

  const bool started_by_foreground_process_;
  std::set<DWORD> allowed_;
  ForegroundCalls replaced_;
};

}  // namespace orvik_test

#endif  // ORVIK_TESTS_HAND_OFF_FOREGROUND_LOCK_H_
