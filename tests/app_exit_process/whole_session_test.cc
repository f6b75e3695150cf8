// A whole session of the real Orvik.exe: started, used as an app uses it (window calls, a link
// handed over by a second start, keep-awake) and ended, by the user's close or by the Dart side
// asking to exit. Each ends with exit code 0 and nothing on standard output or error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hand_off/driven_copy.h"
#include "host/orvik_launcher.h"
#include "support/window_call_bytes.h"

namespace orvik_test {
namespace {

constexpr char kKeepAliveChannel[] = "lark_pane/system_keep_alive";

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::wstring OutputPath(const char* name) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + L"orvik-session-" + std::wstring(name, name + strlen(name)) +
         L".txt";
}

// The calls an app makes in a session; each must be answered with success.
void UseOrvik(DrivenOrvik& orvik, HWND main_window) {
  for (const char* method : {"maximizeCurrentWindow", "unmaximizeCurrentWindow",
                             "minimizeCurrentWindow", "focusCurrentWindow"}) {
    EXPECT_EQ(orvik.driver->Send(kWindowControlChannel, CallBytes(method), kProcessTimeout),
              kNullReply)
        << method;
  }
  EXPECT_FALSE(IsIconic(main_window));
  std::optional<Bytes> awake =
      orvik.driver->Send(kKeepAliveChannel, CallBytes("startKeepAlive"), kProcessTimeout);
  ASSERT_TRUE(awake.has_value());
  EXPECT_FALSE(awake->empty());

  ProcessOptions options;
  options.arguments = {L"orvik://session"};
  StartedCopy second = StartCopy(BundleOrvikPath(), options);
  ASSERT_NE(second.process, nullptr);
  EXPECT_EQ(second.process->WaitForExit(kProcessTimeout), std::optional<DWORD>(0));
  EXPECT_EQ(WaitForOpenedLinks(*orvik.driver, 1, kProcessTimeout),
            std::vector<std::string>{"orvik://session"});
}

TEST(WholeSessionTest, AUsedOrvikEndsWithExitCodeZeroAndNothingReported) {
  struct Ending {
    const char* name;
    bool dart_side_asks;
  };
  for (const Ending& ending : {Ending{"closed", false}, Ending{"exit-asked", true}}) {
    SCOPED_TRACE(ending.name);
    ASSERT_EQ(FindWindowW(nullptr, L"Orvik"), nullptr) << "another copy is still running";
    const std::wstring output = OutputPath(ending.name);
    std::unique_ptr<DrivenOrvik> orvik = StartDrivenProgram(BundleOrvikPath(), {}, output);
    ASSERT_NE(orvik, nullptr);
    HWND main_window = orvik->MainWindow();
    ASSERT_NE(main_window, nullptr);
    auto shown = orvik->driver->Command("showMainWindow", {}, kProcessTimeout);
    ASSERT_TRUE(shown && shown->ok);

    UseOrvik(*orvik, main_window);

    if (ending.dart_side_asks) {
      ASSERT_TRUE(orvik->driver->Listen("flutter/platform", kProcessTimeout).has_value());
      EXPECT_EQ(orvik->driver->Send(
                    "flutter/platform",
                    Text(R"({"method":"System.exitApplication","args":{"type":"required",)"
                         R"("exitCode":0}})"),
                    kProcessTimeout),
                Text(R"([{"response":"exit"}])"));
    } else {
      PostMessageW(main_window, WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(orvik->process->WaitForExit(kProcessTimeout), std::optional<DWORD>(0));
    EXPECT_EQ(ReadFileBytes(output), "");
    DeleteFileW(output.c_str());
  }
}

}  // namespace
}  // namespace orvik_test
