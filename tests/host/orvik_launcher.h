#ifndef ORVIK_TESTS_HOST_ORVIK_LAUNCHER_H_
#define ORVIK_TESTS_HOST_ORVIK_LAUNCHER_H_

#include <windows.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/driver_server.h"

namespace orvik_test {

constexpr std::chrono::seconds kProcessTimeout(20);

// A running Orvik.exe of the bundle whose engine is connected to this test's driver.
struct DrivenOrvik {
  std::unique_ptr<DriverServer> driver;
  std::unique_ptr<ChildProcess> process;
  flutter::EncodableValue hello;  // the map of the "hello" frame

  // The top-level window of view 0, from the engine's "views" command.
  HWND MainWindow();
  // Counters of the engine ("forcedRedraws", "fontReloads").
  int64_t Stat(const char* name);
};

// Starts Orvik.exe from |folder| (the bundle when empty) with |arguments| and waits for its
// engine's hello. Null, with a test failure recorded, when that does not happen in time.
std::unique_ptr<DrivenOrvik> StartDrivenOrvik(const std::vector<std::wstring>& arguments = {},
                                              const std::wstring& folder = L"");

// The same for the program at |executable_path|, such as a renamed copy of Orvik.exe. With an
// |output_path|, the program's standard output and error go to that file.
std::unique_ptr<DrivenOrvik> StartDrivenProgram(const std::wstring& executable_path,
                                                const std::vector<std::wstring>& arguments = {},
                                                const std::wstring& output_path = L"");

std::wstring BundleOrvikPath();

}  // namespace orvik_test

#endif  // ORVIK_TESTS_HOST_ORVIK_LAUNCHER_H_
