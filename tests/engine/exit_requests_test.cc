// The engine's exit handling: a close of the process's last window becomes "System.requestAppExit"
// once the Dart side listens on "flutter/platform", and "System.exitApplication" from the Dart
// side ends the message loop or asks first.
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "host_like_window.h"
#include "support/wait_until.h"

namespace {

using Bytes = std::vector<uint8_t>;
using orvik_test::HostLikeWindow;

constexpr char kPlatform[] = "flutter/platform";
// Compared as exact text, so key order and spacing count as well as content.
constexpr char kRequest[] = R"({"method":"System.requestAppExit","args":{"type":"cancelable"}})";

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string TextOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Dispatches this thread's messages; returns the code of a quit message among them.
std::optional<int> PumpForQuit() {
  std::optional<int> quit;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // PeekMessageW returns nonzero for WM_QUIT too, unlike GetMessageW, so it has to be picked out
    // by hand. The loop carries on afterwards and empties the queue.
    if (message.message == WM_QUIT) {
      quit = static_cast<int>(message.wParam);
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return quit;
}

class ExitRequestTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Tests share this thread's queue, so a quit message left by an earlier one would be taken for
    // this test's result.
    PumpForQuit();
  }
  // The exit requests the Dart side got since the last call, each with its reply id.
  std::vector<int64_t> TakeRequests() {
    std::vector<int64_t> ids;
    for (const auto& message : flutter_standin::ReceivedMessages(engine_)) {
      // Messages on other channels are skipped here but dropped with the rest by the clearing
      // below.
      if (message.channel != kPlatform) continue;
      EXPECT_EQ(TextOf(message.bytes), kRequest);
      // An id of 0 would leave the tests nothing to answer.
      EXPECT_NE(message.reply_id, 0);
      ids.push_back(message.reply_id);
    }
    flutter_standin::ClearReceivedMessages(engine_);
    return ids;
  }
  // Plays the Dart side calling the host, and returns the host's immediate reply. An empty byte
  // vector is a reply too, and means "not implemented".
  std::optional<Bytes> Platform(const std::string& json) {
    return flutter_standin::SendToHost(engine_, kPlatform, Text(json));
  }
};

TEST_F(ExitRequestTest, TheLastWindowsCloseWaitsForTheDartSidesAnswer) {
  struct Case {
    const char* name;
    bool listen;
    std::optional<std::string> answer;  // nullopt: never answered
    bool closed;
  } cases[] = {
      {"nobody listens on flutter/platform", false, std::nullopt, true},
      {"exit", true, R"([{"response":"exit"}])", true},
      {"cancel", true, R"([{"response":"cancel"}])", false},
      {"never answered", true, std::nullopt, false},
      {"an error", true, R"(["error","message",null])", false},
      {"not implemented", true, "", false},
      {"not JSON", true, "exit", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh engine, because the listening of one would carry over into the next.
    // The base SetUp is called directly, since only the controller and engine have to be built
    // again.
    DestroyController();
    EngineTest::SetUp();
    if (c.listen) flutter_standin::Listen(engine_, kPlatform);
    HostLikeWindow window(controller_);
    ASSERT_TRUE(window.alive());
    // 7 and 9 are arbitrary marks that show below whether the close arrives with its parameters
    // intact.
    SendMessageW(window.hwnd(), WM_CLOSE, 7, 9);
    std::vector<int64_t> requests = TakeRequests();
    // Stops the test on a mismatch, because requests[0] is read below.
    ASSERT_EQ(requests.size(), c.listen ? 1u : 0u);
    if (c.listen) {
      EXPECT_TRUE(window.alive()) << "held back while the Dart side is asked";
      EXPECT_TRUE(window.closes.empty());
      if (c.answer) flutter_standin::ReplyToMessage(engine_, requests[0], Text(*c.answer));
    }
    // Pumping also lets through a close that was queued after the answer, so the window's state is
    // checked only afterwards. Closing the window must not end the loop by itself.
    EXPECT_FALSE(PumpForQuit().has_value());
    EXPECT_EQ(!window.alive(), c.closed);
    if (c.closed) {
      // The same message, once: it passed the engine untouched.
      EXPECT_EQ(window.closes, (std::vector<std::pair<WPARAM, LPARAM>>{{7, 9}}));
    }
    // After "exit" the close passes the engine a second time; it must not be asked about again, or
    // the window could never close.
    EXPECT_TRUE(TakeRequests().empty());
  }
}

// A window can be destroyed only by the thread that created it, so this thread runs a loop until
// the test posts WM_QUIT and then cleans up itself.
DWORD WINAPI RunOtherThreadWindow(void*) {
  HWND hwnd = CreateWindowExW(0, L"STATIC", L"other thread", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50,
                              nullptr, nullptr, nullptr, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  DestroyWindow(hwnd);
  return 0;
}

// Is called only if the thread has a window, so being called is the finding; FALSE ends the
// enumeration at the first one.
BOOL CALLBACK NoteWindow(HWND, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

TEST_F(ExitRequestTest, ACloseGoesThroughUnaskedWhileTheProcessHasAnotherWindow) {
  flutter_standin::Listen(engine_, kPlatform);
  // Counted as the engine counts: windows without a parent, of any thread of the process.
  struct Case {
    const char* name;
    DWORD style;
    // Passes the host window as the parent argument. Windows treats it as the owner of an
    // overlapped or popup window, but as the parent of a child window.
    bool owned;
    // Also the expected survival of the host window: a close that is asked about is held back, and
    // here nobody answers.
    bool asks;
  } cases[] = {
      {"a hidden top-level window", WS_OVERLAPPEDWINDOW, false, false},
      {"an owned overlapped window", WS_OVERLAPPEDWINDOW, true, false},
      {"an owned popup (its owner is its parent)", WS_POPUP, true, true},
      {"a child window", WS_CHILD, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostLikeWindow window(controller_);
    HWND other = CreateWindowExW(0, L"STATIC", L"other", c.style, 0, 0, 50, 50,
                                 c.owned ? window.hwnd() : nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    SendMessageW(window.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(TakeRequests().size(), c.asks ? 1u : 0u);
    EXPECT_EQ(window.alive(), c.asks);
    // If the close went through, the host window took its owned window with it, so the handle may
    // already be dead.
    if (IsWindow(other)) DestroyWindow(other);
  }

  HostLikeWindow window(controller_);
  DWORD thread_id = 0;
  HANDLE thread = CreateThread(nullptr, 0, RunOtherThreadWindow, nullptr, 0, &thread_id);
  ASSERT_NE(thread, nullptr);
  // The thread starts at its own pace; a close sent before its window exists would find no other
  // window and be asked about.
  ASSERT_TRUE(orvik_test::WaitUntil([thread_id] {
    bool found = false;
    EnumThreadWindows(thread_id, NoteWindow, reinterpret_cast<LPARAM>(&found));
    return found;
  }));
  SendMessageW(window.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(TakeRequests().empty()) << "a window of another thread";
  EXPECT_FALSE(window.alive());
  // Posting needs a message queue on the receiving thread, which it has, since its window was
  // found above.
  PostThreadMessageW(thread_id, WM_QUIT, 0, 0);
  // Waits for the thread's window to go, because it would count as another window of the process
  // in later tests.
  WaitForSingleObject(thread, 10000);
  CloseHandle(thread);
}

TEST_F(ExitRequestTest, ExitApplicationEndsTheLoopOrAsksFirst) {
  flutter_standin::Listen(engine_, kPlatform);
  EXPECT_EQ(
      Platform(R"({"method":"System.exitApplication","args":{"type":"required","exitCode":3}})"),
      Text(R"([{"response":"exit"}])"));
  // "required" asks nobody: the reply is "exit" and the quit message is queued at once with code
  // 3.
  EXPECT_EQ(PumpForQuit(), std::optional<int>(3));
  EXPECT_TRUE(TakeRequests().empty());

  // "cancelable" replies "cancel" at once, which only means not yet. The question goes out as a
  // separate request, and code 5 is kept until its answer arrives.
  EXPECT_EQ(
      Platform(R"({"method":"System.exitApplication","args":{"type":"cancelable","exitCode":5}})"),
      Text(R"([{"response":"cancel"}])"));
  std::vector<int64_t> requests = TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(PumpForQuit().has_value()) << "nothing before the answer";
  flutter_standin::ReplyToMessage(engine_, requests[0], Text(R"([{"response":"exit"}])"));
  EXPECT_EQ(PumpForQuit(), std::optional<int>(5));

  Platform(R"({"method":"System.exitApplication","args":{"type":"cancelable","exitCode":6}})");
  requests = TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  flutter_standin::ReplyToMessage(engine_, requests[0], Text(R"([{"response":"cancel"}])"));
  // The refusal drops code 6 together with the request.
  EXPECT_FALSE(PumpForQuit().has_value());
}

TEST_F(ExitRequestTest, AMalformedExitApplicationIsAnError) {
  // Missing keys, wrong types and out-of-range codes. 2147483648 is one above the largest 32-bit
  // integer; 4294967296 is 2 to the 32nd and would become 0 if it were cut to 32 bits.
  const char* cases[] = {
      R"({"method":"System.exitApplication","args":{"exitCode":0}})",
      R"({"method":"System.exitApplication","args":{"type":"required"}})",
      R"({"method":"System.exitApplication","args":{"type":1,"exitCode":0}})",
      R"({"method":"System.exitApplication","args":{"type":"required","exitCode":"0"}})",
      R"({"method":"System.exitApplication","args":{"type":"required","exitCode":1.5}})",
      R"({"method":"System.exitApplication","args":{"type":"required","exitCode":2147483648}})",
      R"({"method":"System.exitApplication","args":{"type":"required","exitCode":4294967296}})",
  };
  for (const char* call : cases) {
    SCOPED_TRACE(call);
    EXPECT_EQ(Platform(call),
              Text(R"(["ExitApplication error","Invalid application exit request",null])"));
  }
  // Checked once after the loop, since a quit message queued by one of the calls would still be
  // waiting.
  EXPECT_FALSE(PumpForQuit().has_value());
  // Not a method call, or a method the engine leaves alone: not implemented.
  for (const char* call :
       {"", "{", R"({"method":"System.exitApplication"} x)", R"({"args":1})", R"({"method":1})",
        R"({"method":"Clipboard.getData","args":"text/plain"})"}) {
    EXPECT_EQ(Platform(call), Bytes{}) << call;
  }
  // An exit code is any 32-bit integer; a type the engine does not know is "required".
  EXPECT_EQ(Platform(R"({"method":"System.exitApplication","args":{"type":"soon","exitCode":-1}})"),
            Text(R"([{"response":"exit"}])"));
  EXPECT_EQ(PumpForQuit(), std::optional<int>(-1));
}

// Only a success envelope holding {"response": "exit"} ends the loop; anything else the engine's
// handler of the answer ignores (null and non-object answers, on which it crashes, are in
// EngineMisuseTest).
TEST_F(ExitRequestTest, OnlyAnExitAnswerEndsTheLoop) {
  flutter_standin::Listen(engine_, kPlatform);
  // The near misses matter most: a two-element array that does hold "exit" is no success envelope,
  // and neither is the bare object without its array.
  const char* answers[] = {
      "",  // not implemented
      "x",
      R"([{"response":"cancel"}])",
      R"([{"response":1}])",
      R"([{}])",
      R"(["code","message",null])",
      R"([])",
      R"([{"response":"exit"},1])",
      R"({"response":"exit"})",
  };
  for (const char* answer : answers) {
    SCOPED_TRACE(answer);
    Platform(R"({"method":"System.exitApplication","args":{"type":"cancelable","exitCode":7}})");
    std::vector<int64_t> requests = TakeRequests();
    // One new request in each round also shows that an ignored answer does not block later ones.
    ASSERT_EQ(requests.size(), 1u);
    flutter_standin::ReplyToMessage(engine_, requests[0], Text(answer));
    EXPECT_FALSE(PumpForQuit().has_value());
  }
}

}  // namespace
