#ifndef ORVIK_TESTS_HAND_OFF_DRIVEN_COPY_H_
#define ORVIK_TESTS_HAND_OFF_DRIVEN_COPY_H_

#include <windows.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/orvik_launcher.h"

namespace orvik_test {

// A copy of Orvik.exe started with its own driver, whose engine may or may not come up.
struct StartedCopy {
  std::unique_ptr<DriverServer> driver;
  std::unique_ptr<ChildProcess> process;
};

// Starts |executable| with |options| plus the driver variable; does not wait for anything. The
// Windows error of a failed start goes to |error| when given.
StartedCopy StartCopy(const std::wstring& executable, ProcessOptions options,
                      DWORD* error = nullptr);

// Waits for the engine's hello and returns its "arguments"; nullopt when it does not come within
// |timeout|. Dispatches this thread's messages meanwhile, so that its windows answer the copy.
std::optional<std::vector<std::string>> WaitForHelloArguments(
    StartedCopy& copy, std::chrono::milliseconds timeout = kProcessTimeout);

// The "openUrl" links the driver's Dart side got on "orvik/deep_link" within |timeout|, waiting
// until |count| have come (anything else on the channel appears as "<unexpected>"). It listens
// on the channel first, as the app does once it has started.
std::vector<std::string> WaitForOpenedLinks(DriverServer& driver, size_t count,
                                            std::chrono::milliseconds timeout);

// Kills |process| and waits until no top-level window titled "Orvik" is left.
bool KillAndWaitForWindowsGone(ChildProcess& process);

}  // namespace orvik_test

#endif  // ORVIK_TESTS_HAND_OFF_DRIVEN_COPY_H_
