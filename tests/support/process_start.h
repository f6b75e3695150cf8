#ifndef ORVIK_TESTS_SUPPORT_PROCESS_START_H_
#define ORVIK_TESTS_SUPPORT_PROCESS_START_H_

#include <windows.h>

namespace orvik_test {

// CreateProcessW with its own arguments, for the test programs and the test launcher. Wine loses
// about one new process in several thousand before it runs: CreateProcessW then fails with
// ERROR_INTERNAL_ERROR, and nothing of the program has run, so it is started again (three
// attempts in all). Any other failure is the answer. Leaves GetLastError() as the last attempt
// set it.
inline BOOL CreateProcessKeepingLostStarts(const wchar_t* application, wchar_t* command_line,
                                           BOOL inherit_handles, DWORD flags, void* environment,
                                           const wchar_t* directory, STARTUPINFOW* startup,
                                           PROCESS_INFORMATION* info) {
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessW(application, command_line, nullptr, nullptr, inherit_handles, flags,
                       environment, directory, startup, info)) {
      return TRUE;
    }
    if (attempt == 3 || GetLastError() != ERROR_INTERNAL_ERROR) return FALSE;
  }
}

}  // namespace orvik_test

#endif  // ORVIK_TESTS_SUPPORT_PROCESS_START_H_
