// A new window announced by the Flutter side: it takes the prepared frame before it is ever
// visible and stays hidden until it is placed or shown by one of the releasing operations.
#include <gtest/gtest.h>

#include "support/wait_until.h"
#include "window_control_process/orvik_windows_fixture.h"

namespace orvik_test {
namespace {

using flutter::EncodableValue;

// A show that is not one of the window-control operations, as any other code would ask for.
void PlainShow(HWND window) { ShowWindow(window, SW_SHOW); }

// Compares sizes only, since ClientBox sits at the origin and WindowBox at the window's place on
// screen. Equal sizes mean no frame takes space from the client area; a failure prints both boxes.
testing::AssertionResult FillsWindow(HWND window) {
  if (ClientBox(window).width() == WindowBox(window).width() &&
      ClientBox(window).height() == WindowBox(window).height()) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << "window " << WindowBox(window) << ", client " << ClientBox(window);
}

class WindowSpawnTest : public OrvikWindowsTest {
 protected:
  // Prepares the next window with |chrome|, holds it and creates it.
  std::optional<SecondaryWindow> Spawn(const EncodableValue& chrome,
                                       const char* spawn = "prepareNextWindowSpawnOnCurrentScreen",
                                       const EncodableValue& spawn_arguments = EncodableValue()) {
    // Both requests come before NewWindow because they apply to the next window created. EXPECT
    // rather than ASSERT lets this helper, which returns a value, go on, so callers check the
    // returned optional themselves.
    EXPECT_EQ(Reply("prepareNextWindowChrome", chrome), kNullReply);
    EXPECT_EQ(Reply(spawn, spawn_arguments), kNullReply);
    return NewWindow("spawned", 480, 320);
  }
};

TEST_F(WindowSpawnTest, ACustomFrameWindowStaysHiddenUntilCentredOnTheCurrentScreen) {
  ASSERT_EQ(Reply("focusCurrentWindow"), kNullReply);
  auto window = Spawn(Arguments({{"showSystemTitleBar", EncodableValue(false)}}));
  ASSERT_TRUE(window);
  EXPECT_FALSE(IsWindowVisible(window->window));
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so zero here means that both are
  // gone. The sizing frame must remain all the same.
  EXPECT_EQ(StyleOf(window->window) & WS_CAPTION, 0);
  EXPECT_EQ(StyleOf(window->window) & WS_THICKFRAME, WS_THICKFRAME);
  EXPECT_TRUE(FillsWindow(window->window));

  PlainShow(window->window);
  EXPECT_FALSE(IsWindowVisible(window->window)) << "a held window was shown";
  // Taken before the move, so the expected box uses the window's real size. For instance, 480 by
  // 320 centred in a work area of 1920 by 1040 at the origin has its left at 720 and its top at
  // 360.
  const Box size = WindowBox(window->window);

  EXPECT_EQ(Reply("centerWindowOnCurrentScreen", Target(window->view_id)), kNullReply);
  EXPECT_EQ(WindowBox(window->window),
            CentredIn(WorkAreaOf(main_window()), size.width(), size.height()));
  // Released, not shown: the next show request shows it.
  EXPECT_FALSE(IsWindowVisible(window->window));
  // The same call that had no effect while the window was held; only the centring in between makes
  // the difference.
  PlainShow(window->window);
  EXPECT_TRUE(IsWindowVisible(window->window));
  EXPECT_EQ(StyleOf(window->window) & WS_CAPTION, 0);
}

TEST_F(WindowSpawnTest, ActivatingAHeldWindowShowsItAtOnce) {
  auto window = Spawn(Arguments({{"showSystemTitleBar", EncodableValue(false)}}));
  ASSERT_TRUE(window);
  ASSERT_FALSE(IsWindowVisible(window->window));

  EXPECT_EQ(Reply("activateWindowByViewId", Target(window->view_id)), kNullReply);
  EXPECT_TRUE(IsWindowVisible(window->window));
  EXPECT_EQ(GetForegroundWindow(), window->window);
  // The keyboard focus must be on the Flutter view, not on the top-level window that contains it.
  EXPECT_EQ(FocusOf(window->window), window->view);
  EXPECT_EQ(StyleOf(window->window) & WS_CAPTION, 0);
}

TEST_F(WindowSpawnTest, ASpawnOnAParentIsPlacedOnThatParentWithTheSystemFrameItWasGiven) {
  // The parent named at preparation is ignored, even one that does not exist.
  auto window =
      Spawn(Arguments({{"fixedSize", EncodableValue(true)}}),
            "prepareNextWindowSpawnOnParentByViewId", Arguments({{"parentViewId", ViewId(8080)}}));
  ASSERT_TRUE(window);
  EXPECT_FALSE(IsWindowVisible(window->window));
  const LONG_PTR style = StyleOf(window->window);
  // Compared with the whole mask, because a non-zero result could come from just one of its two
  // bits.
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  // A fixed size takes away both ways to resize, the sizing border and the maximise box, while the
  // caption stays.
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
  EXPECT_FALSE(FillsWindow(window->window));
  const Box size = WindowBox(window->window);

  EXPECT_EQ(
      Reply("centerWindowOnParentByViewId",
            Arguments({{"targetViewId", ViewId(window->view_id)}, {"parentViewId", ViewId(0)}})),
      kNullReply);
  // View 0 is the main window, and the centre is that of its window rectangle, not of the work
  // area as in the test for the current screen.
  EXPECT_EQ(WindowBox(window->window),
            CentredIn(WindowBox(main_window()), size.width(), size.height()));
  EXPECT_FALSE(IsWindowVisible(window->window));
  PlainShow(window->window);
  EXPECT_TRUE(IsWindowVisible(window->window));
}

TEST_F(WindowSpawnTest, TheShowStateOperationsReleaseAndShowAHeldWindow) {
  struct Case {
    const char* method;
    bool minimised;
    bool maximised;
  };
  const Case cases[] = {{"maximizeWindowByViewId", false, true},
                        {"minimizeWindowByViewId", true, false},
                        {"unmaximizeWindowByViewId", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // Each case needs a window of its own, since the operation under test ends the hold.
    auto window = Spawn(Arguments({{"showSystemTitleBar", EncodableValue(false)}}));
    ASSERT_TRUE(window);
    ASSERT_FALSE(IsWindowVisible(window->window));
    EXPECT_EQ(Reply(c.method, Target(window->view_id)), kNullReply);
    EXPECT_TRUE(IsWindowVisible(window->window));
    // IsIconic and IsZoomed return a BOOL, whose true value need not be 1, so it is turned into a
    // bool before the comparison.
    EXPECT_EQ(IsIconic(window->window) != FALSE, c.minimised);
    EXPECT_EQ(IsZoomed(window->window) != FALSE, c.maximised);
    if (c.maximised) {
      EXPECT_EQ(WindowBox(window->window), WorkAreaOf(window->window));
    }
  }
}

TEST_F(WindowSpawnTest, PreparedChromeAloneShowsTheNewWindowAtOnce) {
  ASSERT_EQ(
      Reply("prepareNextWindowChrome", Arguments({{"showSystemTitleBar", EncodableValue(false)}})),
      kNullReply);
  // Created without Spawn, so no hold was requested and the window is visible at once.
  auto window = NewWindow("not held", 480, 320);
  ASSERT_TRUE(window);
  EXPECT_TRUE(IsWindowVisible(window->window));
  EXPECT_EQ(StyleOf(window->window) & WS_CAPTION, 0);
  EXPECT_TRUE(FillsWindow(window->window));
  // Consumed: the next window keeps the engine's own frame.
  auto next = NewWindow("plain", 480, 320);
  ASSERT_TRUE(next);
  EXPECT_TRUE(IsWindowVisible(next->window));
  EXPECT_EQ(StyleOf(next->window) & WS_CAPTION, WS_CAPTION);
  // A caption alone would not prove that no chrome was applied, as the fixed-size spawn above has
  // chrome and a caption too.
  EXPECT_EQ(StyleOf(next->window) & WS_CLIPCHILDREN, 0) << "the next window was given chrome";
}

TEST_F(WindowSpawnTest, DestroyingAHeldWindowLetsTheNextSpawnBeHeld) {
  auto first = Spawn(Arguments({{"showSystemTitleBar", EncodableValue(false)}}));
  ASSERT_TRUE(first);
  ASSERT_FALSE(IsWindowVisible(first->window));
  ASSERT_TRUE(session_->DestroyFlutterWindow(first->view_id));
  // Confirms that the held window is really gone before the next spawn, so that the second hold
  // cannot overlap with the first.
  EXPECT_FALSE(IsWindow(first->window));

  auto second = Spawn(Arguments({{"showSystemTitleBar", EncodableValue(false)}}));
  ASSERT_TRUE(second);
  EXPECT_FALSE(IsWindowVisible(second->window));
  // Shows that the second window is not only held but can also be released in the usual way.
  EXPECT_EQ(Reply("activateWindowByViewId", Target(second->view_id)), kNullReply);
  EXPECT_TRUE(IsWindowVisible(second->window));
}

}  // namespace
}  // namespace orvik_test
