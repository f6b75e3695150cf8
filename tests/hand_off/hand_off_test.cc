// Two real copies of Orvik.exe under one Wine server: the first is driven through its engine's
// driver port, the second is started the way the shell or a launcher would start it.
#include "hand_off.h"

#include <flutter/encodable_value.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "hand_off/driven_copy.h"
#include "hand_off/foreground_lock.h"
#include "hand_off/look_alike_window.h"
#include "hand_off/suspended_process.h"
#include "support/wait_until.h"
#include "win32_window.h"

namespace orvik_test {
namespace {

constexpr std::chrono::seconds kNothingMoreWait(1);
// What a copy needs, after giving up on a hand-off, to start its engine.
constexpr std::chrono::seconds kOwnStartMargin(10);

// Which of two windows comes first in the Z order; null when neither is found.
HWND UpperOf(HWND a, HWND b) {
  for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
    if (window == a || window == b) return window;
  }
  return nullptr;
}

class HandOffTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FindWindowW(nullptr, L"Orvik"), nullptr) << "another copy is still running";
    first_ = StartDrivenOrvik();
    ASSERT_NE(first_, nullptr);
    first_window_ = first_->MainWindow();
    ASSERT_NE(first_window_, nullptr);
    ASSERT_EQ(FindWindowW(nullptr, L"Orvik"), first_window_);
  }

  void TearDown() override {
    // Killed whatever the test did, so that no copy is left for the next one to find.
    if (first_ && first_->process) {
      EXPECT_TRUE(KillAndWaitForWindowsGone(*first_->process));
    }
  }

  // Starts a second copy with |arguments| and returns its exit code (nullopt if it keeps
  // running). Its engine would connect to |second_driver|, which it never should.
  std::optional<DWORD> RunSecond(const std::vector<std::wstring>& arguments,
                                 bool* connected_engine) {
    ProcessOptions options;
    options.arguments = arguments;
    StartedCopy second = StartCopy(BundleOrvikPath(), options);
    if (!second.process) return std::nullopt;
    std::optional<DWORD> exit_code = second.process->WaitForExit(kProcessTimeout);
    *connected_engine = second.driver->HasPendingConnection();
    return exit_code;
  }

  std::unique_ptr<DrivenOrvik> first_;
  HWND first_window_ = nullptr;
};

TEST_F(HandOffTest, ASecondStartHandsItsLinkOrOptionToTheRunningCopyAndExits) {
  struct Case {
    std::vector<std::wstring> arguments;
    std::string delivered;
  };
  const Case cases[] = {
      {{L"orvik://open?id=7"}, "orvik://open?id=7"},
      {{L"orvik://\u00fcber/\u4e2d\u6587"},
       "orvik://\xc3\xbc"
       "ber/\xe4\xb8\xad\xe6\x96\x87"},
      {{L"--pid=42"}, "--pid=42"},
      {{L"plain", L"--extension-id=x y", L"orvik://later"}, "--extension-id=x y"},
  };
  for (const Case& c : cases) {
    bool connected = true;
    EXPECT_EQ(RunSecond(c.arguments, &connected), std::optional<DWORD>(0))
        << "case #" << (&c - cases);
    EXPECT_FALSE(connected) << "the second copy started an engine, case #" << (&c - cases);
    EXPECT_EQ(WaitForOpenedLinks(*first_->driver, 1, kProcessTimeout),
              std::vector<std::string>{c.delivered})
        << "case #" << (&c - cases);
  }
  // Exactly one call per hand-off.
  EXPECT_TRUE(WaitForOpenedLinks(*first_->driver, 1, kNothingMoreWait).empty());
  EXPECT_EQ(FindWindowW(nullptr, L"Orvik"), first_window_);
  EXPECT_TRUE(first_->process->IsRunning());
}

// The test plays the second start, under the foreground lock: the allowance names the running
// copy's process alone, not every process.
TEST_F(HandOffTest, TheSecondStartAllowsOnlyTheRunningCopyToTakeTheForeground) {
  auto shown = first_->driver->Command("showMainWindow", {}, kProcessTimeout);
  ASSERT_TRUE(shown && shown->ok);
  ForegroundLock lock(/*started_by_foreground_process=*/true);
  ASSERT_TRUE(HandOffArgument(first_window_, "orvik://open?id=8"));
  EXPECT_TRUE(lock.Allows(first_->process->pid()));
  EXPECT_FALSE(lock.Allows(GetCurrentProcessId()));
  EXPECT_EQ(WaitForOpenedLinks(*first_->driver, 1, kProcessTimeout),
            std::vector<std::string>{"orvik://open?id=8"});
}

TEST_F(HandOffTest, AMinimisedRunningCopyIsRestoredAndBroughtToTheFront) {
  auto shown = first_->driver->Command("showMainWindow", {}, kProcessTimeout);
  ASSERT_TRUE(shown && shown->ok);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(first_window_) != FALSE; }));
  // A window of this process on top and in the foreground, which the hand-off must beat.
  HWND other = CreateWindowExW(0, L"STATIC", L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                               200, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(first_window_, SW_MINIMIZE);
  ASSERT_TRUE(WaitUntil([&] { return IsIconic(first_window_) != FALSE; }));
  SetForegroundWindow(other);
  BringWindowToTop(other);
  PumpMessages();
  ASSERT_EQ(UpperOf(first_window_, other), other);

  bool connected = true;
  EXPECT_EQ(RunSecond({L"orvik://open?id=7"}, &connected), std::optional<DWORD>(0));
  EXPECT_EQ(WaitForOpenedLinks(*first_->driver, 1, kProcessTimeout),
            std::vector<std::string>{"orvik://open?id=7"});
  PumpMessages();
  EXPECT_FALSE(IsIconic(first_window_));
  EXPECT_TRUE(IsWindowVisible(first_window_));
  EXPECT_EQ(GetForegroundWindow(), first_window_);
  EXPECT_EQ(UpperOf(first_window_, other), first_window_);
  DestroyWindow(other);
}

// The running copy answers the hand-off as soon as it has the link: restoring its minimised window
// runs the Dart side's work in WM_SIZE, which here takes longer than the sender waits. The link
// still arrives exactly once, the second start exits without an engine, and no other copy runs.
TEST_F(HandOffTest, ABusyRunningCopyTakesTheLinkOnceAndNoOtherCopyRuns) {
  auto shown = first_->driver->Command("showMainWindow", {}, kProcessTimeout);
  ASSERT_TRUE(shown && shown->ok);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(first_window_) != FALSE; }));
  ShowWindow(first_window_, SW_MINIMIZE);
  ASSERT_TRUE(WaitUntil([&] { return IsIconic(first_window_) != FALSE; }));
  const auto busy = std::chrono::duration_cast<std::chrono::milliseconds>(kHandOffTimeout) +
                    std::chrono::seconds(3);
  auto slow =
      first_->driver->Command("slowResize",
                              {{flutter::EncodableValue("ms"),
                                flutter::EncodableValue(static_cast<int64_t>(busy.count()))}},
                              kProcessTimeout);
  ASSERT_TRUE(slow && slow->ok);

  ProcessOptions options;
  options.arguments = {L"orvik://busy"};
  StartedCopy second = StartCopy(BundleOrvikPath(), options);
  ASSERT_NE(second.process, nullptr);
  std::optional<DWORD> exit_code = second.process->WaitForExit(kProcessTimeout);
  EXPECT_EQ(exit_code, std::optional<DWORD>(0));
  EXPECT_FALSE(second.driver->HasPendingConnection()) << "the second start ran an engine";
  if (!exit_code) second.process->Kill();
  EXPECT_EQ(WaitForOpenedLinks(*first_->driver, 1, kProcessTimeout),
            std::vector<std::string>{"orvik://busy"});
  EXPECT_TRUE(WaitForOpenedLinks(*first_->driver, 1, kNothingMoreWait).empty());
  EXPECT_EQ(FindWindowW(nullptr, L"Orvik"), first_window_);
  EXPECT_TRUE(WaitUntil([&] { return IsIconic(first_window_) == FALSE; }));
}

// While the running copy's main window is still held hidden (its start, before the Flutter side
// shows it), a hand-off delivers the link and brings nothing to the front: a hidden window in the
// foreground would take the keyboard from the user's window and show nothing.
TEST_F(HandOffTest, AHandOffDuringTheHiddenStartBringsNothingHiddenToTheFront) {
  ASSERT_FALSE(IsWindowVisible(first_window_));
  HWND other = CreateWindowExW(0, L"STATIC", L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                               200, nullptr, nullptr, nullptr, nullptr);
  SetForegroundWindow(other);
  PumpMessages();
  ASSERT_EQ(GetForegroundWindow(), other);

  bool connected = true;
  EXPECT_EQ(RunSecond({L"orvik://hidden"}, &connected), std::optional<DWORD>(0));
  EXPECT_EQ(WaitForOpenedLinks(*first_->driver, 1, kProcessTimeout),
            std::vector<std::string>{"orvik://hidden"});
  PumpMessages();
  EXPECT_FALSE(IsWindowVisible(first_window_));
  EXPECT_NE(GetForegroundWindow(), first_window_);

  // Shown by the Flutter side, it comes forward.
  auto shown = first_->driver->Command("showMainWindow", {}, kProcessTimeout);
  ASSERT_TRUE(shown && shown->ok);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(first_window_) != FALSE; }));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == first_window_; }));
  DestroyWindow(other);
}

TEST_F(HandOffTest, ASecondStartWithoutALinkOrOptionOpensAnIndependentWindow) {
  const std::vector<std::wstring> cases[] = {
      {},
      {L"plain", L"ORVIK://x", L"--PID=1", L"--extension-id"},
  };
  for (const std::vector<std::wstring>& arguments : cases) {
    std::unique_ptr<DrivenOrvik> second = StartDrivenOrvik(arguments);
    ASSERT_NE(second, nullptr);
    HWND second_window = second->MainWindow();
    EXPECT_NE(second_window, nullptr);
    EXPECT_NE(second_window, first_window_);
    DWORD owner = 0;
    GetWindowThreadProcessId(second_window, &owner);
    EXPECT_EQ(owner, second->process->pid());
    second->process->Kill();
    EXPECT_TRUE(second->process->WaitForExit(kProcessTimeout).has_value());
  }
  EXPECT_TRUE(first_->process->IsRunning());
  EXPECT_TRUE(WaitForOpenedLinks(*first_->driver, 1, kNothingMoreWait).empty());
}

TEST_F(HandOffTest, AFlutterSideWindowTitledOrvikDoesNotTakeTheLink) {
  auto created = first_->driver->Command(
      "createWindow", {{flutter::EncodableValue("title"), flutter::EncodableValue("Orvik")}},
      kProcessTimeout);
  ASSERT_TRUE(created && created->ok);
  HWND flutter_side =
      reinterpret_cast<HWND>(IntValue(MapValue(created->result, "windowHwnd")).value_or(0));
  ASSERT_NE(flutter_side, nullptr);
  ASSERT_NE(flutter_side, first_window_);
  // The window that a look-up by title alone would take.
  ASSERT_EQ(FindWindowW(nullptr, L"Orvik"), flutter_side);

  bool connected = true;
  EXPECT_EQ(RunSecond({L"orvik://open?id=7"}, &connected), std::optional<DWORD>(0));
  EXPECT_FALSE(connected) << "the second copy started an engine";
  EXPECT_EQ(WaitForOpenedLinks(*first_->driver, 1, kProcessTimeout),
            std::vector<std::string>{"orvik://open?id=7"});
}

TEST_F(HandOffTest, AStoppedRunningCopyLetsTheSecondStartOpenItsOwnWindowWithTheLink) {
  SuspendedProcess stopped(first_->process->handle());
  ASSERT_TRUE(stopped.suspended());
  DWORD_PTR answer = 0;
  ASSERT_EQ(SendMessageTimeoutW(first_window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100, &answer), 0)
      << "the running copy still answers";

  ProcessOptions options;
  options.arguments = {L"orvik://open?id=7"};
  StartedCopy second = StartCopy(BundleOrvikPath(), options);
  // Counted from the second start: one hand-off time-out, then a start of its own.
  EXPECT_EQ(WaitForHelloArguments(second, kHandOffTimeout + kOwnStartMargin),
            std::optional<std::vector<std::string>>({"orvik://open?id=7"}));
  if (second.process) {
    second.process->Kill();
    EXPECT_TRUE(second.process->WaitForExit(kProcessTimeout).has_value());
  }
}

TEST(LookAlikeWindowTest, ASecondStartLeavesLookAlikesAloneAndOpensItsOwnWindowWithTheLink) {
  struct Case {
    LookAlikeWindow::Options window;
    std::vector<std::string> received;
  };
  const std::string link = "orvik://open?id=7";
  const Case cases[] = {
      {{L"OrvikLookAlikeWindow", L"Orvik"}, {}},
      {{kMainWindowClassName, L"orvik"}, {}},
      {{kMainWindowClassName, L"ORVIK"}, {}},
      // The right window, but one that declines the record.
      {{kMainWindowClassName, L"Orvik", /*copy_data_answer=*/0}, {link + '\0'}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(FindWindowW(nullptr, L"Orvik"), nullptr);
    ProcessOptions options;
    options.arguments = {L"orvik://open?id=7"};
    StartedCopy second;
    {
      LookAlikeWindow window(c.window);
      ASSERT_NE(window.handle(), nullptr);
      second = StartCopy(BundleOrvikPath(), options);
      ASSERT_NE(second.process, nullptr);
      // The look-alikes answer 1 to a record: a copy that sent one there would exit instead.
      EXPECT_EQ(WaitForHelloArguments(second), std::optional<std::vector<std::string>>({link}))
          << "case #" << (&c - cases);
      EXPECT_EQ(window.received(), c.received) << "case #" << (&c - cases);
    }
    EXPECT_TRUE(KillAndWaitForWindowsGone(*second.process));
  }
}

struct LoneStartCase {
  std::wstring command_line_arguments;
  std::vector<std::string> arguments;
};

TEST(LoneStartTest, ALinkWithNoRunningCopyOpensNormallyWithTheLinkAmongItsArguments) {
  const LoneStartCase cases[] = {
      {L"orvik://open?id=7", {"orvik://open?id=7"}},
      // Only a launcher can pass an unpaired surrogate; it stands as an empty argument.
      {L"a \xd800 orvik:x", {"a", "", "orvik:x"}},
      {L"\"x\xdc00y\" --pid=5", {"", "--pid=5"}},
  };
  for (const LoneStartCase& c : cases) {
    ASSERT_EQ(FindWindowW(nullptr, L"Orvik"), nullptr);
    ProcessOptions options;
    options.command_line = QuoteArgument(BundleOrvikPath()) + L" " + c.command_line_arguments;
    StartedCopy copy = StartCopy(BundleOrvikPath(), options);
    ASSERT_NE(copy.process, nullptr);
    EXPECT_EQ(WaitForHelloArguments(copy), std::optional<std::vector<std::string>>(c.arguments))
        << "case #" << (&c - cases);
    EXPECT_TRUE(WaitUntil([] { return FindWindowW(nullptr, L"Orvik") != nullptr; }));
    EXPECT_TRUE(KillAndWaitForWindowsGone(*copy.process));
  }
}

}  // namespace
}  // namespace orvik_test
