// Closing Orvik while its Dart side listens on "flutter/platform": the engine asks that side
// first, and Orvik ends (with exit code 0) only when it agrees, when another window of the
// process is open, or when the Dart side quits the application itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/orvik_launcher.h"

namespace orvik_test {
namespace {

using flutter::EncodableMap;
using flutter::EncodableValue;
using Bytes = std::vector<uint8_t>;

constexpr char kPlatform[] = "flutter/platform";
constexpr char kRequest[] = R"({"method":"System.requestAppExit","args":{"type":"cancelable"}})";
// Waiting for something that must not happen uses up the whole timeout, hence a shorter one than
// kProcessTimeout.
constexpr auto kNoRequestWait = std::chrono::milliseconds(500);

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The payload is compared byte for byte, so a different key order or added spacing in the JSON
// would not match. The size check also lets NextRequest read the reply id from the fourth element.
bool IsExitRequest(const Frame& frame) {
  return DriverServer::IsFrame(frame, "message") && frame.size() == 4 &&
         frame[1] == EncodableValue(kPlatform) && frame[2] == EncodableValue(Text(kRequest));
}

// Starts a separate Orvik process for each test, with its main window shown and the test acting as
// the Dart side that answers exit requests.
class AppExitProcessTest : public testing::Test {
 protected:
  void SetUp() override {
    orvik_ = StartDrivenOrvik();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use orvik_ and
    // main_window_ without checking them for null.
    ASSERT_NE(orvik_, nullptr);
    main_window_ = orvik_->MainWindow();
    ASSERT_NE(main_window_, nullptr);
    // The tests rely on this listener, since the exit requests they wait for arrive on this
    // channel.
    ASSERT_TRUE(Driver().Listen(kPlatform, kProcessTimeout).has_value());
    auto shown = Driver().Command("showMainWindow", {}, kProcessTimeout);
    ASSERT_TRUE(shown && shown->ok);
  }

  DriverServer& Driver() { return *orvik_->driver; }

  // The reply id of the next exit request; nullopt when none comes within |timeout|.
  std::optional<int64_t> NextRequest(std::chrono::milliseconds timeout = kProcessTimeout) {
    std::optional<Frame> frame = Driver().WaitForFrame(IsExitRequest, timeout);
    if (!frame) return std::nullopt;
    return IntValue(&(*frame)[3]);
  }

  bool StillRunning() {
    // A round trip through the engine: Orvik's GUI thread has handled what came before.
    auto stats = Driver().Command("stats", {}, kProcessTimeout);
    return stats && stats->ok && orvik_->process->IsRunning() && IsWindow(main_window_);
  }

  // Sends the Dart side's own quit request and returns the reply. For ("required", 7) the message
  // is {"method":"System.exitApplication","args":{"type":"required","exitCode":7}}.
  std::optional<Bytes> ExitApplication(const std::string& type, int exit_code) {
    return Driver().Send(kPlatform,
                         Text(R"({"method":"System.exitApplication","args":{"type":")" + type +
                              R"(","exitCode":)" + std::to_string(exit_code) + "}}"),
                         kProcessTimeout);
  }

  std::unique_ptr<DrivenOrvik> orvik_;
  HWND main_window_ = nullptr;
};

TEST_F(AppExitProcessTest, TheUsersCloseAsksAndOnlyAnExitAnswerEndsOrvik) {
  PostMessageW(main_window_, WM_CLOSE, 0, 0);
  std::optional<int64_t> refused = NextRequest();
  ASSERT_TRUE(refused.has_value());
  ASSERT_TRUE(Driver().Reply(*refused, Text(R"([{"response":"cancel"}])")));
  EXPECT_TRUE(StillRunning());
  // The channels still answer.
  EXPECT_EQ(Driver().Send("lark_pane/system_keep_alive", Bytes{0x07, 0x03, 'n', 'o', 'p', 0x00},
                          kProcessTimeout),
            Bytes{});

  // This second request is never answered: Orvik must stay open meanwhile, and the third close
  // must still produce a request of its own.
  PostMessageW(main_window_, WM_CLOSE, 0, 0);
  std::optional<int64_t> unanswered = NextRequest();
  ASSERT_TRUE(unanswered.has_value());
  EXPECT_TRUE(StillRunning());

  PostMessageW(main_window_, WM_CLOSE, 0, 0);
  std::optional<int64_t> agreed = NextRequest();
  ASSERT_TRUE(agreed.has_value());
  ASSERT_TRUE(Driver().Reply(*agreed, Text(R"([{"response":"exit"}])")));
  // The comparison fails for a nonzero exit code and also for an empty optional.
  EXPECT_EQ(orvik_->process->WaitForExit(kProcessTimeout), std::optional<DWORD>(0));
}

TEST_F(AppExitProcessTest, WithAFlutterWindowOpenTheCloseGoesThroughUnasked) {
  auto created = Driver().Command("createWindow",
                                  {{EncodableValue("width"), EncodableValue(300)},
                                   {EncodableValue("height"), EncodableValue(200)},
                                   {EncodableValue("title"), EncodableValue("second")}},
                                  kProcessTimeout);
  ASSERT_TRUE(created && created->ok);
  PostMessageW(main_window_, WM_CLOSE, 0, 0);
  EXPECT_EQ(orvik_->process->WaitForExit(kProcessTimeout), std::optional<DWORD>(0));
  // Nothing answered a request in this test, so the exit above did not depend on an answer; this
  // also checks that none was asked for.
  EXPECT_FALSE(NextRequest(kNoRequestWait).has_value());
}

TEST_F(AppExitProcessTest, CloseCurrentWindowAsksAsTheUsersCloseDoes) {
  // A method call in the standard codec's encoding: 0x07 marks a string and 0x12 is its length,
  // the 18 characters of "closeCurrentWindow". The 0x00 appended after the name encodes null
  // arguments.
  Bytes call = {0x07, 0x12};
  const std::string method = "closeCurrentWindow";
  call.insert(call.end(), method.begin(), method.end());
  call.push_back(0x00);
  // The reply is a success envelope (0x00) holding null (0x00). It arrives before the exit request
  // is answered, so the call does not wait for the Dart side's decision.
  EXPECT_EQ(Driver().Send("lark_pane/window_control", call, kProcessTimeout), (Bytes{0x00, 0x00}));
  std::optional<int64_t> request = NextRequest();
  ASSERT_TRUE(request.has_value());
  EXPECT_TRUE(StillRunning());
  ASSERT_TRUE(Driver().Reply(*request, Text(R"([{"response":"exit"}])")));
  EXPECT_EQ(orvik_->process->WaitForExit(kProcessTimeout), std::optional<DWORD>(0));
}

TEST_F(AppExitProcessTest, ExitApplicationEndsOrvikWithExitCodeZero) {
  // A cancelable quit is answered "cancel" at once, and the actual question follows as a separate
  // exit request. Refusing that one keeps Orvik running.
  EXPECT_EQ(ExitApplication("cancelable", 4), Text(R"([{"response":"cancel"}])"));
  std::optional<int64_t> request = NextRequest();
  ASSERT_TRUE(request.has_value());
  ASSERT_TRUE(Driver().Reply(*request, Text(R"([{"response":"cancel"}])")));
  EXPECT_TRUE(StillRunning());
  // A required quit is answered "exit", and the process then ends without the test agreeing to any
  // further request.
  EXPECT_EQ(ExitApplication("required", 7), Text(R"([{"response":"exit"}])"));
  // The quit code is the app's wish; Orvik reports 0 for every run that got this far.
  EXPECT_EQ(orvik_->process->WaitForExit(kProcessTimeout), std::optional<DWORD>(0));
}

// Windows asks each window whether the session may end, then tells it that it ends. From then on
// it may end the process at any moment, at the latest once the time it gives applications has
// passed (WaitToKillAppTimeout, 5 s by default), with a code of its own.
TEST_F(AppExitProcessTest, ALogOffEndsOrvikAsTheUsersCloseDoesWithExitCodeZero) {
  constexpr auto kWaitToKillAppTimeout = std::chrono::milliseconds(5000);
  constexpr UINT kEndedBySession = 0x40010004;  // DBG_TERMINATE_PROCESS
  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(main_window_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                  SMTO_ABORTIFHUNG, 5000, &answer));
  EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
  EXPECT_FALSE(NextRequest(kNoRequestWait).has_value()) << "the Dart side cannot refuse a log-off";
  EXPECT_TRUE(StillRunning());

  SendMessageTimeoutW(main_window_, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                      &answer);
  std::optional<DWORD> exit_code = orvik_->process->WaitForExit(kWaitToKillAppTimeout);
  if (!exit_code) {
    orvik_->process->Kill(kEndedBySession);
    exit_code = orvik_->process->WaitForExit(kProcessTimeout);
  }
  EXPECT_EQ(exit_code, std::optional<DWORD>(0));
}

}  // namespace
}  // namespace orvik_test
