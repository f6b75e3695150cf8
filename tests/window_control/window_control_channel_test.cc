// "lark_pane/window_control" as the Flutter side meets it: the dispatch, the error replies and
// the effect of each kind of row, on the host's real main window and secondary Flutter windows.
#include "window_control/window_control_channel.h"

#include <flutter/method_result_functions.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel_fixture.h"
#include "support/wait_until.h"
#include "window_control/fullscreen.h"
#include "window_control/held_windows.h"
#include "window_control/top_level_window_delegate.h"
#include "window_control/window_chrome.h"
#include "window_control/window_control_state.h"

namespace window_control_test {
namespace {

using flutter::EncodableList;
using flutter::EncodableValue;

// The text shared by the calls that need only a target window. Calls that take a pair of windows
// have messages of their own.
const char kNoTarget[] = "Target window is unavailable.";

// Argument shapes that name no window.
std::vector<std::pair<std::string, EncodableValue>> UnresolvableTargets() {
  // Each entry pairs a label for failure messages with the arguments. Several come close to a
  // valid id: 1.0 and "1" could both be converted to 1, but only an integer value counts. The last
  // has the right key and kind and fails only because no view has the id 999.
  return {
      {"none", EncodableValue()},
      {"a list", EncodableValue(EncodableList{EncodableValue(int64_t{1})})},
      {"an integer", EncodableValue(int32_t{1})},
      {"a string", EncodableValue(std::string("1"))},
      {"no targetViewId", Arguments({{"viewId", EncodableValue(int32_t{1})}})},
      {"a double", Arguments({{"targetViewId", EncodableValue(1.0)}})},
      {"digits", Arguments({{"targetViewId", EncodableValue(std::string("1"))}})},
      {"null", Arguments({{"targetViewId", EncodableValue()}})},
      {"an unknown view", Arguments({{"targetViewId", EncodableValue(int64_t{999})}})},
  };
}

// Method names match exactly. The list varies the case, adds a trailing space, and tries the empty
// name and plausible names that the table doesn't have.
TEST_F(ChannelTest, NamesOutsideTheTableAreNotImplemented) {
  for (const char* method : {"", "FocusCurrentWindow", "focusCurrentWindow ", "focuscurrentwindow",
                             "closeWindow", "refreshWindows"}) {
    EXPECT_EQ(Call(method), kNotImplementedReply) << "\"" << method << "\"";
  }
}

// Twelve methods times nine argument shapes make 108 calls, and each must give the same error. The
// bystander is a live window that none of them names, so a handler that fell back to some other
// window would be caught by its changed rectangle, style or visibility.
TEST_F(ChannelTest, EveryTargetRowRepliesTheTargetErrorAndChangesNothing) {
  int64_t view = OpenWindow("bystander");
  HWND bystander = WindowOf(view);
  RECT before = {};
  GetWindowRect(bystander, &before);
  LONG_PTR style = GetWindowLongPtrW(bystander, GWL_STYLE);
  const char* rows[] = {"closeWindowByViewId",
                        "minimizeWindowByViewId",
                        "maximizeWindowByViewId",
                        "unmaximizeWindowByViewId",
                        "centerWindowRestoreBoundsByViewId",
                        "isWindowMaximizedByViewId",
                        "setWindowFullscreenByViewId",
                        "isWindowFullscreenByViewId",
                        "startWindowDragByViewId",
                        "centerWindowOnCurrentScreen",
                        "activateWindowByViewId",
                        "configureWindowChromeByViewId"};
  for (const char* row : rows) {
    for (const auto& [shape, arguments] : UnresolvableTargets()) {
      EXPECT_EQ(Call(row, arguments), UnavailableReply(kNoTarget)) << row << " with " << shape;
    }
  }
  // An operation may only post its message, as the close does. Its effect would show up only once
  // the queue has been pumped, so the checks come after this.
  orvik_test::PumpMessages();
  RECT after = {};
  GetWindowRect(bystander, &after);
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_EQ(GetWindowLongPtrW(bystander, GWL_STYLE), style);
  EXPECT_TRUE(IsWindowVisible(bystander));
  // Empty maps show that no call recorded fullscreen or chrome state, not even for a window other
  // than the bystander.
  EXPECT_TRUE(fullscreen_states.empty());
  EXPECT_TRUE(custom_chrome_windows.empty());
}

TEST_F(ChannelTest, WithoutTheMainWindowEveryCallIsUnavailable) {
  // The handler reads the host's handle at every call; a host without one answers this way
  // whatever the name.
  Win32Window gone;
  // The unknown name belongs here: the window check comes before the name lookup, so even this one
  // gets the unavailable error and not the "not implemented" reply.
  for (const char* method : {"focusCurrentWindow", "isWindowMaximizedByViewId", "noSuchMethod"}) {
    std::string code;
    std::string message;
    // All three callbacks count into the same variable, so a second reply of any kind, or none at
    // all, fails the check for exactly one.
    int replies = 0;
    auto result = std::make_unique<flutter::MethodResultFunctions<EncodableValue>>(
        [&replies](const EncodableValue*) { ++replies; },
        [&](const std::string& error_code, const std::string& error_message,
            const EncodableValue*) {
          ++replies;
          code = error_code;
          message = error_message;
        },
        [&replies] { ++replies; });
    // The handler is called directly, since it needs a host without a window and the fixture's own
    // host has one.
    HandleWindowControlCall(&gone, flutter::MethodCall<EncodableValue>(method, nullptr),
                            std::move(result));
    EXPECT_EQ(replies, 1) << method;
    EXPECT_EQ(code, "UNAVAILABLE") << method;
    EXPECT_EQ(message, "Window handle is unavailable.") << method;
  }
}

// Flutter's standard codec sends an integer as 32 or 64 bits depending on its size, so the same id
// can arrive as either kind. The window is changed through one kind and queried through both,
// which shows that they reach the same window.
TEST_F(ChannelTest, IdsOfEitherIntegerKindSelectTheSameWindow) {
  int64_t view = OpenWindow("either kind");
  HWND window = WindowOf(view);
  EXPECT_EQ(Call("isWindowMaximizedByViewId",
                 Arguments({{"targetViewId", EncodableValue(static_cast<int32_t>(view))}})),
            kFalseReply);
  EXPECT_EQ(Call("maximizeWindowByViewId", Arguments({{"targetViewId", EncodableValue(view)}})),
            kNullReply);
  EXPECT_TRUE(IsZoomed(window));
  EXPECT_EQ(Call("isWindowMaximizedByViewId",
                 Arguments({{"targetViewId", EncodableValue(static_cast<int32_t>(view))}})),
            kTrueReply);
  EXPECT_EQ(Call("isWindowMaximizedByViewId", Arguments({{"targetViewId", EncodableValue(view)}})),
            kTrueReply);
  EXPECT_EQ(Call("unmaximizeWindowByViewId", Arguments({{"targetViewId", EncodableValue(view)}})),
            kNullReply);
  EXPECT_FALSE(IsZoomed(window));
  EXPECT_EQ(Call("minimizeWindowByViewId", Arguments({{"targetViewId", EncodableValue(view)}})),
            kNullReply);
  EXPECT_TRUE(IsIconic(window));
}

// A value other than the boolean true means leave, and leaving is not an error. Each such shape is
// tried twice: first on a window that isn't fullscreen, where nothing may change, then on one that
// is.
TEST_F(ChannelTest, OnlyTheBooleanTrueEntersFullscreen) {
  HWND main = window_->Handle();
  const std::pair<const char*, EncodableValue> leaving[] = {
      {"no arguments", EncodableValue()},
      {"the integer 1", Arguments({{"fullscreen", EncodableValue(int32_t{1})}})},
      {"null", Arguments({{"fullscreen", EncodableValue()}})},
      {"a string", Arguments({{"fullscreen", EncodableValue(std::string("true"))}})},
  };
  for (const auto& [name, arguments] : leaving) {
    EXPECT_EQ(Call("setCurrentWindowFullscreen", arguments), kNullReply) << name;
    EXPECT_EQ(Call("isCurrentWindowFullscreen"), kFalseReply) << name;
  }
  EXPECT_EQ(Call("setCurrentWindowFullscreen", Arguments({{"fullscreen", EncodableValue(true)}})),
            kNullReply);
  EXPECT_EQ(Call("isCurrentWindowFullscreen"), kTrueReply);
  // The mask covers all the caption and sizing bits, so zero means that the whole frame is gone
  // and not just part of it.
  EXPECT_EQ(GetWindowLongPtrW(main, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
  for (const auto& [name, arguments] : leaving) {
    EXPECT_EQ(Call("setCurrentWindowFullscreen", arguments), kNullReply) << name;
    EXPECT_EQ(Call("isCurrentWindowFullscreen"), kFalseReply) << name;
    // Enters again so that the next shape also starts from fullscreen. After the last one the
    // window stays fullscreen.
    EXPECT_EQ(Call("setCurrentWindowFullscreen", Arguments({{"fullscreen", EncodableValue(true)}})),
              kNullReply);
  }
}

// Destroying the window while its own call is being answered is what posting avoids. The test sees
// the reply first, with the window still there, and the window disappears only during the wait.
TEST_F(ChannelTest, TheCloseIsPostedSoTheReplyComesFirst) {
  int64_t view = OpenWindow("to close");
  HWND window = WindowOf(view);
  // Makes sure the window was registered, so that its absence after the close means it was
  // removed.
  ASSERT_TRUE(known_windows.count(window));
  EXPECT_EQ(Call("closeWindowByViewId", Arguments({{"targetViewId", EncodableValue(view)}})),
            kNullReply);
  EXPECT_TRUE(IsWindow(window)) << "closed before the reply";
  EXPECT_TRUE(orvik_test::WaitUntil([window] { return !IsWindow(window); }));
  EXPECT_FALSE(known_windows.count(window));
  // The view is gone with its window: its id names nothing any more.
  EXPECT_EQ(Call("isWindowMaximizedByViewId", Arguments({{"targetViewId", EncodableValue(view)}})),
            UnavailableReply(kNoTarget));
}

// Three calls fail first: without a parent, with an unknown parent and without a target. They
// share one message, and the target must not have moved after them. Only then does the complete
// pair succeed.
TEST_F(ChannelTest, CentringOnAParentNeedsBothWindows) {
  int64_t target_view = OpenWindow("target", 300, 200);
  int64_t parent_view = OpenWindow("parent", 700, 500);
  HWND target = WindowOf(target_view);
  HWND parent = WindowOf(parent_view);
  // Moves the parent without resizing it, so the zero width and height are ignored. Its centre
  // then depends on this position and not on where the system happened to place it.
  SetWindowPos(parent, nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT before = {};
  GetWindowRect(target, &before);
  const char kMessage[] = "Target or parent window is unavailable.";
  EXPECT_EQ(Call("centerWindowOnParentByViewId",
                 Arguments({{"targetViewId", EncodableValue(target_view)}})),
            UnavailableReply(kMessage));
  EXPECT_EQ(Call("centerWindowOnParentByViewId",
                 Arguments({{"targetViewId", EncodableValue(target_view)},
                            {"parentViewId", EncodableValue(int64_t{999})}})),
            UnavailableReply(kMessage));
  EXPECT_EQ(Call("centerWindowOnParentByViewId",
                 Arguments({{"parentViewId", EncodableValue(parent_view)}})),
            UnavailableReply(kMessage));
  RECT after = {};
  GetWindowRect(target, &after);
  EXPECT_TRUE(EqualRect(&before, &after));

  EXPECT_EQ(Call("centerWindowOnParentByViewId",
                 Arguments({{"targetViewId", EncodableValue(target_view)},
                            {"parentViewId", EncodableValue(parent_view)}})),
            kNullReply);
  RECT parent_rect = {};
  GetWindowRect(parent, &parent_rect);
  GetWindowRect(target, &after);
  // Centred means equal margins on opposite sides. With outer sizes of 700 by 500 and 300 by 200,
  // that is 200 on the left and right and 150 at the top and bottom.
  EXPECT_EQ(after.left - parent_rect.left, parent_rect.right - after.right);
  EXPECT_EQ(after.top - parent_rect.top, parent_rect.bottom - after.bottom);
}

// Follows one child through refused and accepted bindings. `GW_OWNER` is read after the refusals
// too, because an error reply alone wouldn't show that the owner was left as it was.
TEST_F(ChannelTest, BindingMakesTheParentTheOwnerAndRefusesLoops) {
  int64_t child_view = OpenWindow("child");
  int64_t parent_view = OpenWindow("parent");
  int64_t other_view = OpenWindow("other");
  HWND child = WindowOf(child_view);
  HWND parent = WindowOf(parent_view);
  const char kMessage[] = "Child or parent window is unavailable.";
  auto bind = [this](int64_t child_id, int64_t parent_id) {
    return Call("bindChildWindowToParentByViewId",
                Arguments({{"childViewId", EncodableValue(child_id)},
                           {"parentViewId", EncodableValue(parent_id)}}));
  };
  EXPECT_EQ(Call("bindChildWindowToParentByViewId",
                 Arguments({{"parentViewId", EncodableValue(parent_view)}})),
            UnavailableReply(kMessage));
  EXPECT_EQ(Call("bindChildWindowToParentByViewId",
                 Arguments({{"childViewId", EncodableValue(child_view)}})),
            UnavailableReply(kMessage));
  // Both keys are present here, but 999 names no view, which gives the same error as a missing
  // key.
  EXPECT_EQ(bind(child_view, 999), UnavailableReply(kMessage));
  EXPECT_EQ(GetWindow(child, GW_OWNER), nullptr);

  // Activation stays where it is.
  SetForegroundWindow(WindowOf(other_view));
  EXPECT_EQ(bind(child_view, parent_view), kNullReply);
  EXPECT_EQ(GetWindow(child, GW_OWNER), parent);
  EXPECT_EQ(GetForegroundWindow(), WindowOf(other_view));

  // A window cannot own itself, nor own its owner: the owner chain would never end.
  EXPECT_EQ(bind(child_view, child_view), UnavailableReply(kMessage));
  // The child is already owned by the parent, so this binding would close a loop of two windows.
  // The two checks below show that neither link changed.
  EXPECT_EQ(bind(parent_view, child_view), UnavailableReply(kMessage));
  EXPECT_EQ(GetWindow(child, GW_OWNER), parent);
  EXPECT_EQ(GetWindow(parent, GW_OWNER), nullptr);
  // Binding again to another parent is allowed.
  EXPECT_EQ(bind(child_view, other_view), kNullReply);
  // The new owner replaces the old one, with no unbinding in between.
  EXPECT_EQ(GetWindow(child, GW_OWNER), WindowOf(other_view));
}

// The first call gives the window custom chrome, so that the second, which names only the target,
// has something to undo. Options left out take their defaults and don't keep the values of the
// earlier call.
TEST_F(ChannelTest, ChromeWithoutOptionsIsTheResizableSystemFrame) {
  int64_t view = OpenWindow("chrome");
  HWND window = WindowOf(view);
  EXPECT_EQ(Call("configureWindowChromeByViewId",
                 Arguments({{"targetViewId", EncodableValue(view)},
                            {"showSystemTitleBar", EncodableValue(false)},
                            {"fixedSize", EncodableValue(true)}})),
            kNullReply);
  // Without this entry the check that it is gone later would prove nothing.
  ASSERT_TRUE(custom_chrome_windows.count(window));
  EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & (WS_CAPTION | WS_MAXIMIZEBOX), 0);

  EXPECT_EQ(
      Call("configureWindowChromeByViewId", Arguments({{"targetViewId", EncodableValue(view)}})),
      kNullReply);
  EXPECT_FALSE(custom_chrome_windows.count(window));
  LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  // `WS_CAPTION` is made of two bits, so the result is compared with the full mask. A plain truth
  // test would pass with only one of them set.
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(style & WS_THICKFRAME);
  EXPECT_TRUE(style & WS_MAXIMIZEBOX);
}

// Preparing touches no window; it only stores options for the next one, so the test reads the
// pending state directly.
TEST_F(ChannelTest, PreparingReadsItsOptionsWithTheirDefaults) {
  EXPECT_EQ(
      Call("prepareNextWindowChrome", Arguments({{"showSystemTitleBar", EncodableValue(false)},
                                                 {"fixedSize", EncodableValue(int32_t{1})}})),
      kNullReply);
  ASSERT_TRUE(pending_chrome.has_value());
  EXPECT_FALSE(pending_chrome->show_system_title_bar);
  // The integer 1 is not a boolean, so the option falls back to its default, false.
  EXPECT_FALSE(pending_chrome->fixed_size);
  // A second preparation replaces the first, defaults included.
  EXPECT_EQ(Call("prepareNextWindowChrome"), kNullReply);
  ASSERT_TRUE(pending_chrome.has_value());
  EXPECT_FALSE(pending_chrome->fixed_size);
  EXPECT_FALSE(pending_chrome->disable_maximize_button);
  EXPECT_TRUE(pending_chrome->show_system_title_bar);
  EXPECT_FALSE(pending_chrome->dark_window_title_bar);

  // Unlike the calls that act on a parent, this one accepts an id that names no view: the reply is
  // null and the next spawn is still marked as pending.
  EXPECT_EQ(Call("prepareNextWindowSpawnOnParentByViewId",
                 Arguments({{"parentViewId", EncodableValue(int64_t{999})}})),
            kNullReply);
  EXPECT_TRUE(spawn_pending);
  // Cleared by hand, so that the next call has to set the flag itself.
  spawn_pending = false;
  EXPECT_EQ(Call("prepareNextWindowSpawnOnCurrentScreen", EncodableValue(std::string("x"))),
            kNullReply);
  EXPECT_TRUE(spawn_pending);
}

// The steps build on each other: every call starts from the state the one before it left, and the
// close comes last because it takes the main window away.
TEST_F(ChannelTest, CurrentWindowRowsActOnTheMainWindow) {
  HWND main = window_->Handle();
  EXPECT_EQ(main_window, main);
  EXPECT_EQ(Call("isCurrentWindowMaximized"), kFalseReply);
  EXPECT_EQ(Call("maximizeCurrentWindow"), kNullReply);
  EXPECT_TRUE(IsZoomed(main));
  EXPECT_EQ(Call("isCurrentWindowMaximized"), kTrueReply);
  EXPECT_EQ(Call("unmaximizeCurrentWindow"), kNullReply);
  EXPECT_FALSE(IsZoomed(main));
  EXPECT_EQ(Call("minimizeCurrentWindow"), kNullReply);
  EXPECT_TRUE(IsIconic(main));
  // The window is still minimised from the step above, so focusing has to restore it as well as
  // bring it to the foreground.
  EXPECT_EQ(Call("focusCurrentWindow"), kNullReply);
  EXPECT_FALSE(IsIconic(main));
  EXPECT_EQ(GetForegroundWindow(), main);
  // Keyboard focus must land on the child window that holds the content, not on the top-level
  // frame.
  EXPECT_EQ(GetFocus(), GetWindow(main, GW_CHILD));
  EXPECT_EQ(Call("centerCurrentWindowRestoreBounds"), kNullReply);
  EXPECT_EQ(Call("closeCurrentWindow"), kNullReply);
  EXPECT_TRUE(orvik_test::WaitUntil([this] { return window_->Handle() == nullptr; }));
  engine_ = nullptr;  // gone with the window
}

}  // namespace
}  // namespace window_control_test
