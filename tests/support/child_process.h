#ifndef ORVIK_TESTS_SUPPORT_CHILD_PROCESS_H_
#define ORVIK_TESTS_SUPPORT_CHILD_PROCESS_H_

#include <windows.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvik_test {

struct ProcessOptions {
  // Each quoted as the C runtime and CommandLineToArgvW split them back.
  std::vector<std::wstring> arguments;
  // When not empty, the exact command line (program name included), used instead of
  // |arguments|; anything CreateProcessW accepts, lone surrogates too.
  std::wstring command_line;
  // Added to this process's environment, replacing variables of the same name.
  std::vector<std::pair<std::wstring, std::wstring>> environment;
  // Empty: this process's working directory.
  std::wstring working_directory;
  // When set, the child's standard output and error are written to this file.
  std::wstring output_path;
};

// A child process started with CreateProcessW. Killed on destruction if still running, so that a
// failing test leaves nothing behind.
class ChildProcess {
 public:
  // Null on failure, with the Windows error in |error| when given.
  static std::unique_ptr<ChildProcess> Start(const std::wstring& executable_path,
                                             const ProcessOptions& options, DWORD* error = nullptr);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  DWORD pid() const { return pid_; }
  HANDLE handle() const { return process_; }
  bool IsRunning() const;

  // The exit code, or nullopt when the process still runs at the deadline.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout);
  void Kill(UINT exit_code = 1);

 private:
  ChildProcess(HANDLE process, DWORD pid) : process_(process), pid_(pid) {}

  HANDLE process_;
  DWORD pid_;
};

// Quotes one argument so that the C runtime parses it back unchanged.
std::wstring QuoteArgument(const std::wstring& argument);

// The folder of the running executable (tests-bin of the build folder for tests and benchmarks).
std::wstring ExecutableFolder();

// The bundle as the build installs it (runner/<Config>, beside the folder of the tests): Orvik.exe,
// its DLLs and the data folder.
std::wstring BundleFolder();

// The whole file as bytes in a string; empty when it cannot be read.
std::string ReadFileBytes(const std::wstring& path);

}  // namespace orvik_test

#endif  // ORVIK_TESTS_SUPPORT_CHILD_PROCESS_H_
