#include "hand_off/suspended_process.h"

namespace orvik_test {
namespace {

using ProcessCall = LONG(NTAPI*)(HANDLE);

// ntdll's process-wide suspend and resume: unlike SuspendThread on each thread, they also catch
// a thread that starts meanwhile. Not in the import libraries, hence looked up.
ProcessCall NtdllProcessCall(const char* name) {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll ? reinterpret_cast<ProcessCall>(reinterpret_cast<void*>(GetProcAddress(ntdll, name)))
               : nullptr;
}

}  // namespace

SuspendedProcess::SuspendedProcess(HANDLE process) : process_(process) {
  ProcessCall suspend = NtdllProcessCall("NtSuspendProcess");
  suspended_ = suspend && suspend(process_) >= 0;
}

SuspendedProcess::~SuspendedProcess() {
  ProcessCall resume = NtdllProcessCall("NtResumeProcess");
  if (suspended_ && resume) resume(process_);
}

}  // namespace orvik_test
