// New Flutter windows after "prepareNextWindowChrome" and the spawn-preparing methods: caught by
// the top-level window delegate, held hidden with their prepared frame until they are placed.
#include <gtest/gtest.h>

#include <vector>

#include "channel_fixture.h"
#include "support/wait_until.h"
#include "window_control/content_subclass.h"
#include "window_control/fullscreen.h"
#include "window_control/held_windows.h"
#include "window_control/top_level_window_delegate.h"
#include "window_control/window_chrome.h"
#include "window_control/window_control_state.h"

namespace window_control_test {
namespace {

using flutter::EncodableValue;

EncodableValue CustomChrome() { return Arguments({{"showSystemTitleBar", EncodableValue(false)}}); }

EncodableValue Target(int64_t view) { return Arguments({{"targetViewId", EncodableValue(view)}}); }

class SpawnPlacementTest : public ChannelTest {
 protected:
  void PrepareHeldCustomWindow() {
    ASSERT_EQ(Call("prepareNextWindowChrome", CustomChrome()), kNullReply);
    ASSERT_EQ(Call("prepareNextWindowSpawnOnCurrentScreen"), kNullReply);
  }
};

TEST_F(SpawnPlacementTest, ASpawnAloneWaitsForChromeToMakeAWindowEligible) {
  ASSERT_EQ(Call("prepareNextWindowSpawnOnCurrentScreen"), kNullReply);
  int64_t plain = OpenWindow("plain");
  EXPECT_TRUE(IsWindowVisible(WindowOf(plain)));
  EXPECT_TRUE(held_windows.empty());
  EXPECT_TRUE(spawn_pending);
  ASSERT_TRUE(flutter_standin::DestroyView(engine_, plain));

  ASSERT_EQ(Call("prepareNextWindowChrome"), kNullReply);
  int64_t held = OpenWindow("held");
  EXPECT_FALSE(IsWindowVisible(WindowOf(held)));
  EXPECT_TRUE(held_windows.count(WindowOf(held)));
  EXPECT_FALSE(spawn_pending);
  EXPECT_FALSE(pending_chrome.has_value());
}

TEST_F(SpawnPlacementTest, ChromeAloneFramesTheNextWindowWithoutHoldingIt) {
  ASSERT_EQ(Call("prepareNextWindowChrome", CustomChrome()), kNullReply);
  int64_t view = OpenWindow("framed");
  HWND window = WindowOf(view);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(custom_chrome_windows.count(window));
  EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_FALSE(pending_chrome.has_value());
  // The next window gets nothing.
  int64_t next = OpenWindow("next");
  EXPECT_FALSE(custom_chrome_windows.count(WindowOf(next)));
}

// What is prepared is for the next new window: a message to a window that was open before the
// prepare (the cursor moving over it) changes nothing of it, and the window made next takes it.
TEST_F(SpawnPlacementTest, AWindowOpenBeforeThePrepareTakesNothing) {
  int64_t open = OpenWindow("open");
  HWND open_window = WindowOf(open);
  ASSERT_TRUE(IsWindowVisible(open_window));
  PrepareHeldCustomWindow();
  for (UINT message : {WM_SETCURSOR, WM_MOUSEMOVE, WM_NCHITTEST}) {
    SendMessageW(open_window, message, reinterpret_cast<WPARAM>(open_window), 0);
  }
  orvik_test::PumpMessages();
  EXPECT_TRUE(IsWindowVisible(open_window));
  EXPECT_EQ(held_windows.count(open_window), 0u);
  EXPECT_EQ(custom_chrome_windows.count(open_window), 0u);
  EXPECT_NE(GetWindowLongPtrW(open_window, GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_TRUE(spawn_pending);
  EXPECT_TRUE(pending_chrome.has_value());

  HWND next = WindowOf(OpenWindow("next"));
  EXPECT_FALSE(IsWindowVisible(next));
  EXPECT_TRUE(held_windows.count(next));
  EXPECT_TRUE(custom_chrome_windows.count(next));
}

TEST_F(SpawnPlacementTest, ASpawnPreparedTwiceHoldsOneWindow) {
  ASSERT_EQ(Call("prepareNextWindowChrome"), kNullReply);
  ASSERT_EQ(Call("prepareNextWindowSpawnOnCurrentScreen"), kNullReply);
  ASSERT_EQ(Call("prepareNextWindowSpawnOnParentByViewId"), kNullReply);
  int64_t first = OpenWindow("first");
  int64_t second = OpenWindow("second");
  EXPECT_FALSE(IsWindowVisible(WindowOf(first)));
  EXPECT_TRUE(IsWindowVisible(WindowOf(second)));
  EXPECT_EQ(held_windows.size(), 1u);
}

TEST_F(SpawnPlacementTest, TheCustomFrameIsThereBeforeTheWindowIsEverVisible) {
  PrepareHeldCustomWindow();
  // A delegate registered after the host's sees each message once the host's has passed it on.
  struct Watch {
    HWND window = nullptr;
    int visible_with_caption = 0;
    int visible = 0;
  } watch;
  auto* registrar = FlutterDesktopEngineGetPluginRegistrar(engine_, "Watch");
  const FlutterDesktopWindowProcCallback delegate = [](HWND window, UINT, WPARAM, LPARAM,
                                                       void* user_data, LRESULT*) {
    auto* watch = static_cast<Watch*>(user_data);
    if (window == main_window || !IsWindowVisible(window)) return false;
    ++watch->visible;
    if (GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION) ++watch->visible_with_caption;
    return false;
  };
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(registrar, delegate, &watch);
  int64_t view = OpenWindow("custom");
  HWND window = WindowOf(view);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(Call("activateWindowByViewId", Target(view)), kNullReply);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_GT(watch.visible, 0);
  EXPECT_EQ(watch.visible_with_caption, 0);
  // Its content is subclassed for the resize borders.
  EXPECT_EQ(content_windows[window], flutter_standin::ViewWindow(engine_, view));
  // The engine's windows outlive |watch|: they go with the engine.
  FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate(registrar, delegate);
}

// Flutter's host windows hand the delegates nothing before and with WM_NCCREATE: the host first
// hears of a new window from the message after it, and still catches, holds and frames it.
TEST_F(SpawnPlacementTest, APreparedSpawnIsCaughtFromTheMessageAfterItsCreation) {
  PrepareHeldCustomWindow();
  struct FirstSeen {
    std::vector<UINT> messages;
    bool held_at_first = false;
  } seen;
  auto* registrar = FlutterDesktopEngineGetPluginRegistrar(engine_, "FirstSeen");
  const FlutterDesktopWindowProcCallback delegate = [](HWND window, UINT message, WPARAM, LPARAM,
                                                       void* user_data, LRESULT*) {
    auto* seen = static_cast<FirstSeen*>(user_data);
    if (window == main_window) return false;
    if (seen->messages.empty()) seen->held_at_first = held_windows.count(window) != 0;
    seen->messages.push_back(message);
    return false;
  };
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(registrar, delegate, &seen);
  int64_t view = OpenWindow("caught");
  HWND window = WindowOf(view);
  // The first message offered is WM_NCCALCSIZE (the engine's tests show it); the host's delegate
  // comes before this one and may consume some, so this one may first see a later message.
  ASSERT_FALSE(seen.messages.empty());
  for (UINT message : seen.messages) {
    EXPECT_NE(message, static_cast<UINT>(WM_NCCREATE));
  }
  EXPECT_TRUE(seen.held_at_first) << "held from the first message the host saw";
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(custom_chrome_windows.count(window));
  EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_EQ(Call("activateWindowByViewId", Target(view)), kNullReply);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION, 0);
  FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate(registrar, delegate);
}

TEST_F(SpawnPlacementTest, AHeldWindowShowsOnlyOnceItIsPlaced) {
  PrepareHeldCustomWindow();
  int64_t view = OpenWindow("placed");
  HWND window = WindowOf(view);
  ShowWindow(window, SW_SHOW);
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_FALSE(IsWindowVisible(window)) << "a plain show";

  // Centring places and releases it without showing it; the next show request does.
  EXPECT_EQ(Call("centerWindowOnCurrentScreen", Target(view)), kNullReply);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_FALSE(held_windows.count(window));
  ShowWindow(window, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(window));

  // Focus shows a held window at once.
  PrepareHeldCustomWindow();
  int64_t focused = OpenWindow("focused");
  ASSERT_FALSE(IsWindowVisible(WindowOf(focused)));
  EXPECT_EQ(Call("activateWindowByViewId", Target(focused)), kNullReply);
  EXPECT_TRUE(IsWindowVisible(WindowOf(focused)));
  EXPECT_EQ(GetForegroundWindow(), WindowOf(focused));
}

TEST_F(SpawnPlacementTest, TheMainWindowIsNeverCapturedNorFramed) {
  PrepareHeldCustomWindow();
  HWND main = window_->Handle();
  // Messages of the main window reach the delegate through the host's own window procedure.
  ShowWindow(main, SW_SHOW);
  SendMessageW(main, WM_APP + 3, 0, 0);
  SetWindowPos(main, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_TRUE(known_windows.count(main));
  EXPECT_FALSE(held_windows.count(main));
  EXPECT_FALSE(custom_chrome_windows.count(main));
  EXPECT_TRUE(pending_chrome.has_value());
  EXPECT_TRUE(spawn_pending);
  // The preparation is still there for the next Flutter window.
  int64_t view = OpenWindow("next");
  EXPECT_TRUE(held_windows.count(WindowOf(view)));
}

TEST_F(SpawnPlacementTest, ADestroyedHeldWindowLeavesEveryMap) {
  PrepareHeldCustomWindow();
  int64_t view = OpenWindow("destroyed");
  HWND window = WindowOf(view);
  HWND content = flutter_standin::ViewWindow(engine_, view);
  ASSERT_TRUE(held_windows.count(window));
  ASSERT_TRUE(custom_chrome_windows.count(window));
  ASSERT_TRUE(known_windows.count(window));
  ASSERT_TRUE(content_windows.count(window));
  ASSERT_EQ(Call("setWindowFullscreenByViewId", Arguments({{"targetViewId", EncodableValue(view)},
                                                           {"fullscreen", EncodableValue(true)}})),
            kNullReply);

  ASSERT_TRUE(flutter_standin::DestroyView(engine_, view));
  EXPECT_FALSE(held_windows.count(window));
  EXPECT_FALSE(custom_chrome_windows.count(window));
  EXPECT_FALSE(known_windows.count(window));
  EXPECT_FALSE(content_windows.count(window));
  EXPECT_FALSE(content_owners.count(content));
  EXPECT_FALSE(content_previous_procs.count(content));
  EXPECT_FALSE(fullscreen_states.count(window));

  // A later window can be captured.
  PrepareHeldCustomWindow();
  int64_t later = OpenWindow("later");
  EXPECT_TRUE(held_windows.count(WindowOf(later)));
}

// The windowing API as first released showed a window it made before the delegates saw any of
// its messages: a prepared spawn hides it at the first one, and it shows where it is placed.
class FirstReleaseSpawnTest : public SpawnPlacementTest {
 protected:
  void SetUp() override {
    SetEnvironmentVariableW(L"FLUTTER_STANDIN_WINDOWING", L"first-release");
    SpawnPlacementTest::SetUp();
    SetEnvironmentVariableW(L"FLUTTER_STANDIN_WINDOWING", nullptr);
  }
};

TEST_F(FirstReleaseSpawnTest, AWindowFirstSeenVisibleIsHiddenUntilPlaced) {
  PrepareHeldCustomWindow();
  int64_t view = OpenWindow("shown at once");
  HWND window = WindowOf(view);
  // Its first message to the delegates comes with the next change.
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(held_windows.count(window));
  EXPECT_TRUE(custom_chrome_windows.count(window));
  EXPECT_EQ(Call("centerWindowOnCurrentScreen", Target(view)), kNullReply);
  EXPECT_FALSE(IsWindowVisible(window)) << "placed, it waits for a show";
  ShowWindow(window, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(window));
}

}  // namespace
}  // namespace window_control_test
