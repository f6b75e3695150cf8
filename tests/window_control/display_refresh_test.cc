// The display refresh on the host's own main window: what it repairs, the redraws and their
// timer, and the activation it gives back after a wake.
#include "window_control/display_refresh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "channel_fixture.h"
#include "support/refresh_burst.h"
#include "support/wait_until.h"
#include "test_window.h"
#include "window_control/window_chrome.h"
#include "window_control/window_control_state.h"

namespace window_control_test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// All four fields are compared, so an expected message must match in its parameters too.
struct Sent {
  HWND window;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  bool operator==(const Sent& other) const {
    return window == other.window && message == other.message && wparam == other.wparam &&
           lparam == other.lparam;
  }
};

// Every message a window procedure of this thread is called with, while it lives.
class SentMessages {
 public:
  // WH_CALLWNDPROC reports a sent message before the window procedure runs, so nested sends are
  // listed in the order they begin. The hook covers the current thread alone.
  SentMessages() {
    active_ = this;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &Record, nullptr, GetCurrentThreadId());
  }
  ~SentMessages() {
    UnhookWindowsHookEx(hook_);
    active_ = nullptr;
  }
  std::vector<Sent> To(HWND window) const {
    std::vector<Sent> messages;
    for (const Sent& sent : all) {
      if (sent.window == window) messages.push_back(sent);
    }
    return messages;
  }
  bool Any(HWND window, UINT message) const {
    return std::any_of(all.begin(), all.end(),
                       [&](const Sent& s) { return s.window == window && s.message == message; });
  }
  std::vector<Sent> all;

 private:
  static LRESULT CALLBACK Record(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HC_ACTION && active_) {
      auto* message = reinterpret_cast<CWPSTRUCT*>(lparam);
      active_->all.push_back({message->hwnd, message->message, message->wParam, message->lParam});
    }
    // The message has to travel on to other hooks; the first argument is ignored by Windows.
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }
  // The hook callback takes no user pointer, so it finds its recorder here. That allows one
  // SentMessages at a time.
  static SentMessages* active_;
  HHOOK hook_;
};
SentMessages* SentMessages::active_ = nullptr;

// Whether |expected| appears in |messages| in this order, other messages in between allowed.
bool InOrder(const std::vector<Sent>& messages, const std::vector<Sent>& expected) {
  // Index of the next expected message. With A, B expected, the messages A, X, B move it 0 to 1,
  // leave it, then move it to 2, which is a match. An expected message listed twice must also
  // occur twice.
  size_t next = 0;
  for (const Sent& sent : messages) {
    if (next < expected.size() && sent == expected[next]) ++next;
  }
  return next == expected.size();
}

// WM_TIMER ids that reached the engine's top-level window delegates.
std::vector<WPARAM> engine_timers;
bool RecordTimers(HWND, UINT message, WPARAM wparam, LPARAM, void*, LRESULT*) {
  if (message == WM_TIMER) engine_timers.push_back(wparam);
  // Returning false leaves the message unhandled, so recording does not change what happens to it.
  return false;
}

class DisplayRefreshTest : public ChannelTest {
 protected:
  void SetUp() override {
    ChannelTest::SetUp();
    main_ = window_->Handle();
    content_ = GetWindow(main_, GW_CHILD);
    // Both variables are global and outlive a test. A count left above 0 would make the next
    // test's first refresh look like a busy one, which replays no activation.
    refresh_countdown = 0;
    was_foreground = false;
    other_ = CreateBystander();
  }
  void TearDown() override {
    DestroyWindow(other_);
    refresh_countdown = 0;
    was_foreground = false;
    ChannelTest::TearDown();
  }
  // The count runs on for the life of the engine, so tests compare it with an earlier reading.
  int Redraws() { return flutter_standin::ForcedRedrawCount(engine_); }
  // A failed ASSERT_EQ marks the test as failed but returns from this helper only.
  void Front(HWND window) {
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    ASSERT_EQ(GetForegroundWindow(), window);
  }
  void Power(WPARAM event) { SendMessageW(main_, WM_POWERBROADCAST, event, 0); }

  HWND main_ = nullptr;
  HWND content_ = nullptr;
  HWND other_ = nullptr;
};

TEST_F(DisplayRefreshTest, OneRedrawAtOnceAndFourFromTheTimer) {
  engine_timers.clear();
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(
      FlutterDesktopEngineGetPluginRegistrar(engine_, "Timers"), RecordTimers, nullptr);
  int before = Redraws();
  Clock::time_point start = Clock::now();
  SendMessageW(main_, WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  EXPECT_EQ(Redraws(), before + 1);
  EXPECT_EQ(refresh_countdown, 4);

  // The redraw at once, then the timer's.
  std::vector<int64_t> times = {0};
  int seen = before + 1;
  orvik_test::WaitUntil(
      [&] {
        // A time is noted when the poll sees a new count. Four ticks in about 1000 ms should give
        // entries near 250, 500, 750 and 1000 after the initial 0, five in all.
        if (Redraws() != seen) {
          seen = Redraws();
          times.push_back(std::chrono::duration_cast<milliseconds>(Clock::now() - start).count());
        }
        return times.size() == 5;
      },
      milliseconds(3000));
  EXPECT_TRUE(orvik_test::IsRefreshBurst(times, 40));
  // The fourth tick stopped the timer and ended the count.
  EXPECT_EQ(refresh_countdown, 0);
  // KillTimer fails for a timer that does not exist, so FALSE shows that it was already stopped.
  EXPECT_FALSE(KillTimer(main_, kRefreshTimerId));
  // The refresh timer never reaches the engine; another timer of the window does.
  EXPECT_TRUE(engine_timers.empty());
  // Without this, the empty list above could also mean that the delegate was never called.
  SendMessageW(main_, WM_TIMER, 7, 0);
  EXPECT_EQ(engine_timers, std::vector<WPARAM>{7});
}

TEST_F(DisplayRefreshTest, ASecondChangeRefreshesWithoutReplayAndStartsTheCountAgain) {
  Front(main_);
  // With the main window in front and this flag set, only the running refresh is left as a reason
  // for not replaying the activation.
  was_foreground = true;
  SendMessageW(main_, WM_DISPLAYCHANGE, 32, 0);
  ASSERT_TRUE(orvik_test::WaitUntil([&] { return refresh_countdown > 0 && refresh_countdown < 4; },
                                    milliseconds(3000)))
      << "a tick of the first refresh, with more to come";
  int before = Redraws();
  {
    SentMessages sent;
    SendMessageW(main_, WM_DWMCOMPOSITIONCHANGED, 0, 0);
    EXPECT_FALSE(sent.Any(main_, WM_ACTIVATEAPP)) << "a busy refresh replays no activation";
  }
  Clock::time_point second = Clock::now();
  EXPECT_EQ(Redraws(), before + 1);
  EXPECT_EQ(refresh_countdown, 4);
  ASSERT_TRUE(orvik_test::WaitUntil([&] { return refresh_countdown == 0; }, milliseconds(3000)));
  // Four ticks from the second change on: never early, possibly late on a loaded machine.
  const auto elapsed = std::chrono::duration_cast<milliseconds>(Clock::now() - second).count();
  // The clock is read after the message has been handled, when the timer is already running, so
  // the measured time may fall a little short of 1000 ms.
  EXPECT_GE(elapsed, 1000 - 20);
  // Half a tick of slack: a fifth tick would come at about 1250 ms.
  EXPECT_LT(elapsed, 1000 + 125);
  // One redraw at once and four from the timer; the ticks left over from the first refresh add
  // none.
  EXPECT_EQ(Redraws(), before + 5);
  EXPECT_FALSE(was_foreground) << "cleared when the timer ends";
}

TEST_F(DisplayRefreshTest, AWakeGivesTheMainWindowBackItsActivation) {
  Front(main_);
  // The suspend event notes whether the main window is in front; the resume event acts on that
  // note.
  Power(PBT_APMSUSPEND);
  ASSERT_TRUE(was_foreground);
  Front(other_);
  // Recording starts after the other window came forward, so the messages of that switch are not
  // taken for the replay.
  SentMessages sent;
  Power(PBT_APMRESUMEAUTOMATIC);
  EXPECT_EQ(GetForegroundWindow(), main_);
  EXPECT_EQ(GetFocus(), content_);
  // The first four messages take activation and focus away, the last four give them back. They go
  // to two windows, so the order is checked over all recorded messages and not per window.
  std::vector<Sent> replay = {
      {main_, WM_ACTIVATEAPP, FALSE, static_cast<LPARAM>(GetCurrentThreadId())},
      {main_, WM_ACTIVATE, WA_INACTIVE, 0},
      {main_, WM_NCACTIVATE, FALSE, 0},
      {content_, WM_KILLFOCUS, 0, 0},
      {main_, WM_NCACTIVATE, TRUE, 0},
      {main_, WM_ACTIVATEAPP, TRUE, 0},
      {main_, WM_ACTIVATE, WA_CLICKACTIVE, 0},
      {content_, WM_SETFOCUS, 0, 0},
  };
  EXPECT_TRUE(InOrder(sent.all, replay));
}

TEST_F(DisplayRefreshTest, AWakeWithAnotherWindowInFrontBeforeTheSleepLeavesItThere) {
  Front(other_);
  Power(PBT_APMSUSPEND);
  ASSERT_FALSE(was_foreground);
  SentMessages sent;
  Power(PBT_APMRESUMESUSPEND);
  EXPECT_EQ(GetForegroundWindow(), other_);
  EXPECT_FALSE(sent.Any(main_, WM_ACTIVATEAPP));
  EXPECT_EQ(refresh_countdown, 4) << "refreshed all the same";
}

TEST_F(DisplayRefreshTest, MinimisedWindowsAreNeitherRestoredNorRepainted) {
  int64_t view = OpenWindow("minimised");
  HWND minimised = WindowOf(view);
  ShowWindow(minimised, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(minimised));
  // Both recorders start after the window was opened and minimised, so they hold only what the
  // refresh does.
  DwmRecorder dwm;
  SentMessages sent;
  StartDisplayRefresh(main_, nullptr);
  EXPECT_TRUE(IsIconic(minimised));
  EXPECT_TRUE(sent.To(minimised).empty());
  EXPECT_TRUE(dwm.CallsFor(minimised).empty());
  // Shows that the refresh really ran; otherwise the empty lists above would prove nothing.
  EXPECT_EQ(dwm.CallsFor(main_), DarkCaptionCalls());
}

TEST_F(DisplayRefreshTest, EveryKnownAndCustomChromeWindowIsRefreshed) {
  int64_t view = OpenWindow("known");
  HWND known = WindowOf(view);
  // A custom-chrome window that the engine's delegate never saw.
  TestWindow unseen(WindowSpec{});
  // Entered directly in the map, so the refresh can find this window only through its
  // custom-chrome entry.
  custom_chrome_windows[unseen.hwnd()] = WindowChromeOptions{false, false, false, false};
  DwmRecorder dwm;
  StartDisplayRefresh(main_, nullptr);
  EXPECT_EQ(dwm.CallsFor(main_), DarkCaptionCalls());
  EXPECT_EQ(dwm.CallsFor(known), DarkCaptionCalls());
  EXPECT_EQ(dwm.CallsFor(unseen.hwnd()), DarkCaptionCalls());
  // The map is global, and the entry would otherwise outlast the window.
  custom_chrome_windows.erase(unseen.hwnd());
}

TEST_F(DisplayRefreshTest, ARefreshForAGoneWindowRefreshesTheOthersAndStartsNoTimer) {
  HWND gone = CreateBystander();
  DestroyWindow(gone);
  DwmRecorder dwm;
  int before = Redraws();
  StartDisplayRefresh(gone, nullptr);
  EXPECT_EQ(dwm.CallsFor(main_), DarkCaptionCalls());
  // With no timer to run it down, a count above 0 would stay and make later refreshes look busy.
  EXPECT_EQ(refresh_countdown, 0);
  EXPECT_EQ(Redraws(), before) << "no controller, no redraw";
}

}  // namespace
}  // namespace window_control_test
