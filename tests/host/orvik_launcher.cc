#include "host/orvik_launcher.h"

#include <gtest/gtest.h>

namespace orvik_test {

std::wstring BundleOrvikPath() { return BundleFolder() + L"\\Orvik.exe"; }

std::unique_ptr<DrivenOrvik> StartDrivenOrvik(const std::vector<std::wstring>& arguments,
                                              const std::wstring& folder) {
  std::wstring exe_folder = folder.empty() ? BundleFolder() : folder;
  return StartDrivenProgram(exe_folder + L"\\Orvik.exe", arguments);
}

std::unique_ptr<DrivenOrvik> StartDrivenProgram(const std::wstring& executable_path,
                                                const std::vector<std::wstring>& arguments,
                                                const std::wstring& output_path) {
  auto orvik = std::make_unique<DrivenOrvik>();
  orvik->driver = std::make_unique<DriverServer>();
  EXPECT_TRUE(orvik->driver->listening());

  ProcessOptions options;
  options.arguments = arguments;
  options.output_path = output_path;
  options.environment = {{L"FLUTTER_STANDIN_DRIVER", orvik->driver->WideAddress()}};
  orvik->process = ChildProcess::Start(executable_path, options);
  EXPECT_NE(orvik->process, nullptr);
  if (!orvik->process || !orvik->driver->Accept(kProcessTimeout)) {
    ADD_FAILURE() << "Orvik.exe did not connect to the driver";
    return nullptr;
  }
  std::optional<Frame> hello = orvik->driver->WaitForFrame(
      [](const Frame& frame) { return DriverServer::IsFrame(frame, "hello"); }, kProcessTimeout);
  if (!hello || hello->size() < 2) {
    ADD_FAILURE() << "no hello frame";
    return nullptr;
  }
  orvik->hello = (*hello)[1];
  return orvik;
}

HWND DrivenOrvik::MainWindow() {
  auto outcome = driver->Command("views", {}, kProcessTimeout);
  if (!outcome || !outcome->ok) {
    return nullptr;
  }
  const auto* views = std::get_if<flutter::EncodableList>(&outcome->result);
  if (!views) {
    return nullptr;
  }
  for (const flutter::EncodableValue& view : *views) {
    // An id that cannot be read is an empty optional, which never equals 0, so such a view is
    // passed over.
    if (IntValue(MapValue(view, "viewId")) == 0) {
      return reinterpret_cast<HWND>(IntValue(MapValue(view, "windowHwnd")).value_or(0));
    }
  }
  return nullptr;
}

int64_t DrivenOrvik::Stat(const char* name) {
  auto outcome = driver->Command("stats", {}, kProcessTimeout);
  if (!outcome || !outcome->ok) {
    return -1;
  }
  return IntValue(MapValue(outcome->result, name)).value_or(-1);
}

}  // namespace orvik_test
