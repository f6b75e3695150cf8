// test_launcher.exe PROGRAM [ARGUMENTS...]: runs a test program with this launcher's standard
// handles and its command line as it stands, waits for it, and writes its whole exit code (an
// NTSTATUS such as 0xC0000005 when it died of an exception) to the file named by
// ORVIK_TEST_EXIT_FILE, where "running" stands meanwhile. Under Wine, the shell only ever sees
// the low byte of an exit code. Exits with the program's code.
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "support/process_start.h"

namespace {

// The command line after this launcher's own name, read as CommandLineToArgvW reads the first
// element: quoted, to the closing quote; else to the first blank.
const wchar_t* AfterProgramName(const wchar_t* command_line) {
  const wchar_t* at = command_line;
  if (*at == L'"') {
    ++at;
    while (*at && *at != L'"') ++at;
    if (*at) ++at;
  } else {
    while (*at && *at != L' ' && *at != L'\t') ++at;
  }
  while (*at == L' ' || *at == L'\t') ++at;
  return at;
}

void WriteState(const char* text) {
  wchar_t path[MAX_PATH];
  DWORD length = GetEnvironmentVariableW(L"ORVIK_TEST_EXIT_FILE", path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  FILE* file = _wfopen(path, L"w");
  if (!file) return;
  std::fputs(text, file);
  std::fclose(file);
}

}  // namespace

int wmain() {
  // CreateProcessW may write into the command line it is given.
  static wchar_t command_line[32768];
  wcsncpy(command_line, AfterProgramName(GetCommandLineW()), 32767);
  if (!*command_line) {
    std::fprintf(stderr, "test_launcher: no program to run\n");
    return 2;
  }
  WriteState("running\n");
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!orvik_test::CreateProcessKeepingLostStarts(nullptr, command_line, TRUE, 0, nullptr, nullptr,
                                                  &startup, &process)) {
    std::fprintf(stderr, "test_launcher: could not start the program (error %lu)\n",
                 GetLastError());
    return 2;
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  char text[16];
  std::snprintf(text, sizeof(text), "0x%08lX\n", code);
  WriteState(text);
  return static_cast<int>(code);
}
