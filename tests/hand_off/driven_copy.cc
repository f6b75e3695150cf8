/*
 * Starts a copy of the program with a driver server of its own and reads what its engine reports
 * over that connection. StartCopy comes first, as it gives the child the server's address;
 * WaitForHelloArguments then accepts the connection and takes the arguments from the first report.
 * WaitForOpenedLinks needs a connected driver and decodes the messages of one channel. Both waits
 * spend a single time budget, measured against a steady-clock deadline.
 */
#include "hand_off/driven_copy.h"

#include <flutter/standard_method_codec.h>

#include <algorithm>

#include "support/wait_until.h"

namespace orvik_test {

StartedCopy StartCopy(const std::wstring& executable, ProcessOptions options, DWORD* error) {
  StartedCopy copy;
  // The server has to exist before the process starts, because the child's environment carries its
  // address. If the start fails, process is null while driver is still set.
  copy.driver = std::make_unique<DriverServer>();
  options.environment.push_back({L"FLUTTER_STANDIN_DRIVER", copy.driver->WideAddress()});
  copy.process = ChildProcess::Start(executable, options, error);
  return copy;
}

std::optional<std::vector<std::string>> WaitForHelloArguments(StartedCopy& copy,
                                                              std::chrono::milliseconds timeout) {
  if (!copy.process) return std::nullopt;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  // What remains of the budget, never negative: with 5000 ms allowed and 1200 ms spent it gives
  // 3800, and past the deadline 0.
  auto left = [deadline] {
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now()));
  };
  // Also stops when the process has exited, so a copy that quits early does not use up the
  // timeout. The result is ignored because Accept decides.
  WaitUntil([&] { return copy.driver->HasPendingConnection() || !copy.process->IsRunning(); },
            timeout);
  if (!copy.driver->Accept(left())) return std::nullopt;
  std::optional<Frame> hello = copy.driver->WaitForFrame(
      [](const Frame& frame) { return DriverServer::IsFrame(frame, "hello"); }, left());
  if (!hello || hello->size() < 2) return std::nullopt;
  const auto* list = std::get_if<flutter::EncodableList>(MapValue((*hello)[1], "arguments"));
  if (!list) return std::nullopt;
  std::vector<std::string> arguments;
  for (const flutter::EncodableValue& value : *list) {
    const auto* text = std::get_if<std::string>(&value);
    // A placeholder keeps the later arguments in their positions.
    arguments.push_back(text ? *text : "<not a string>");
  }
  return arguments;
}

namespace {

bool IsDeepLinkMessage(const Frame& frame) {
  // The size check is what lets DecodeOpenUrl read frame[2] directly.
  if (!DriverServer::IsFrame(frame, "message") || frame.size() < 3) return false;
  const auto* channel = std::get_if<std::string>(&frame[1]);
  return channel && *channel == "orvik/deep_link";
}

std::string DecodeOpenUrl(const Frame& frame) {
  const auto* bytes = std::get_if<std::vector<uint8_t>>(&frame[2]);
  if (!bytes) return "<unexpected>";
  auto call = flutter::StandardMethodCodec::GetInstance().DecodeMethodCall(*bytes);
  const std::string* link =
      call && call->arguments() ? std::get_if<std::string>(call->arguments()) : nullptr;
  return call && call->method_name() == "openUrl" && link ? *link : "<unexpected>";
}

}  // namespace

std::vector<std::string> WaitForOpenedLinks(DriverServer& driver, size_t count,
                                            std::chrono::milliseconds timeout) {
  // As a started app does: links handed off before wait in the channel's buffer.
  driver.Listen("orvik/deep_link", timeout);
  std::vector<std::string> links;
  // Set after Listen, so the time spent there is not counted.
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (links.size() < count) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Running out of time is no error: the links received so far are returned.
    if (left.count() <= 0) break;
    std::optional<Frame> frame = driver.WaitForFrame(IsDeepLinkMessage, left);
    if (!frame) break;
    links.push_back(DecodeOpenUrl(*frame));
  }
  return links;
}

bool KillAndWaitForWindowsGone(ChildProcess& process) {
  process.Kill();
  process.WaitForExit(kProcessTimeout);
  // Looks at the windows of all processes, so another window with this title also keeps it
  // waiting.
  return WaitUntil([] { return FindWindowW(nullptr, L"Orvik") == nullptr; }, kProcessTimeout);
}

}  // namespace orvik_test
