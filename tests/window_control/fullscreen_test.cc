#include "window_control/fullscreen.h"

#include <flutter_windows.h>
#include <gtest/gtest.h>

#include "support/monitor_dpi.h"
#include "support/test_bed.h"
#include "test_window.h"
#include "window_control/frame_messages.h"
#include "window_control/held_windows.h"
#include "window_control/window_chrome.h"
#include "window_control_fixture.h"

namespace window_control_test {
namespace {

// The whole monitor, including any taskbar, as opposed to rcWork, which leaves it out.
RECT MonitorRect(HWND window) { return MonitorOf(window).rcMonitor; }

LONG_PTR StyleOf(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }
LONG_PTR ExStyleOf(HWND window) { return GetWindowLongPtrW(window, GWL_EXSTYLE); }

// Keeps a second window in the foreground, so that a test can tell whether a fullscreen call moved
// the focus to the window it was given.
class FullscreenTest : public WindowControlTest {
 protected:
  void SetUp() override {
    WindowControlTest::SetUp();
    bystander_ = CreateBystander();
    SetForegroundWindow(bystander_);
  }
  void TearDown() override {
    // Destroyed before the base class tears down, in the reverse order of SetUp.
    DestroyWindow(bystander_);
    WindowControlTest::TearDown();
  }
  HWND bystander_ = nullptr;
};

TEST_F(FullscreenTest, EnteringTwiceAndLeavingOnceRestoresTheFirstSavedState) {
  WindowSpec setup;
  setup.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  // One extended style that fullscreen must strip, WS_EX_CLIENTEDGE, and one that it must leave
  // alone, WS_EX_ACCEPTFILES.
  setup.ex_style = WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES;
  setup.rect = {150, 120, 750, 570};
  TestWindow window(setup);
  HWND hwnd = window.hwnd();
  const RECT before = window.Rect();
  const LONG_PTR style = StyleOf(hwnd);
  const LONG_PTR ex_style = ExStyleOf(hwnd);
  // Creating a visible window may have activated it, so the bystander is put back in front;
  // otherwise the foreground check after leaving could pass without any focusing.
  SetForegroundWindow(bystander_);

  SetWindowFullscreen(hwnd, true);
  EXPECT_TRUE(IsWindowFullscreen(hwnd));
  RECT monitor = MonitorRect(hwnd);
  EXPECT_TRUE(RectEquals(window.Rect(), monitor)) << Describe(window.Rect());
  RECT client = window.ClientRect();
  // Client and monitor widths are equal only if no side frame is left.
  EXPECT_EQ(client.right, monitor.right - monitor.left);
  EXPECT_EQ(StyleOf(hwnd) & (WS_CAPTION | WS_THICKFRAME), 0);
  // Masks the two frame styles out of both sides, so that a change to another bit, such as
  // WS_VISIBLE, fails here.
  EXPECT_EQ(StyleOf(hwnd) & ~(WS_CAPTION | WS_THICKFRAME), style & ~(WS_CAPTION | WS_THICKFRAME));
  EXPECT_EQ(ExStyleOf(hwnd) & (WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE), 0);
  EXPECT_EQ(ExStyleOf(hwnd) & WS_EX_ACCEPTFILES, WS_EX_ACCEPTFILES);

  // A second request to enter, from the fullscreen state, must not save that state.
  SetWindowFullscreen(hwnd, true);
  EXPECT_TRUE(RectEquals(window.Rect(), monitor));

  SetWindowFullscreen(hwnd, false);
  EXPECT_FALSE(IsWindowFullscreen(hwnd));
  // Had the second request saved again, this would find the monitor's rectangle and the stripped
  // styles instead of the originals.
  EXPECT_TRUE(RectEquals(window.Rect(), before)) << Describe(window.Rect());
  EXPECT_EQ(StyleOf(hwnd), style);
  EXPECT_EQ(ExStyleOf(hwnd), ex_style);
  EXPECT_LT(window.ClientRect().right, before.right - before.left) << "the frame is back";
  EXPECT_EQ(GetForegroundWindow(), hwnd) << "leaving focuses";
  EXPECT_EQ(GetFocus(), window.content());

  // And it can enter again, saving afresh.
  SetWindowFullscreen(hwnd, true);
  EXPECT_TRUE(IsWindowFullscreen(hwnd));
  SetWindowFullscreen(hwnd, false);
  EXPECT_TRUE(RectEquals(window.Rect(), before));
}

TEST_F(FullscreenTest, AMaximisedWindowComesBackMaximisedWithItsNormalBounds) {
  WindowSpec setup;
  setup.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  setup.rect = {150, 120, 750, 570};
  TestWindow window(setup);
  ShowWindow(window.hwnd(), SW_MAXIMIZE);
  // Taken after maximising, so it includes WS_MAXIMIZE and the comparison after leaving covers
  // that bit too.
  const LONG_PTR style = StyleOf(window.hwnd());
  SetWindowFullscreen(window.hwnd(), true);
  EXPECT_TRUE(RectEquals(window.Rect(), MonitorRect(window.hwnd())));
  SetWindowFullscreen(window.hwnd(), false);
  EXPECT_TRUE(IsZoomed(window.hwnd()));
  EXPECT_EQ(StyleOf(window.hwnd()), style);
  // Wine leaves a window that is still maximised where it is when the placement asks for it to be
  // maximised again, so only the restore bounds are compared.
  ShowWindow(window.hwnd(), SW_RESTORE);
  // The normal bounds must survive both the maximising and the fullscreen trip: 150, 120, 750,
  // 570, not the monitor's rectangle.
  EXPECT_TRUE(RectEquals(window.Rect(), setup.rect)) << Describe(window.Rect());
}

// A minimised window comes up fullscreen; leaving gives back what it was before it was
// minimised. Minimised again while fullscreen, it comes back fullscreen from the taskbar.
TEST_F(FullscreenTest, AMinimisedWindowComesUpFullscreenAndLeavesToWhatItWasBefore) {
  struct Case {
    const char* name;
    int before_minimising;
  } cases[] = {{"normal", SW_SHOWNORMAL}, {"maximised", SW_MAXIMIZE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowSpec setup;
    setup.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    setup.rect = {150, 120, 750, 570};
    TestWindow window(setup);
    HWND hwnd = window.hwnd();
    ShowWindow(hwnd, c.before_minimising);
    ShowWindow(hwnd, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(hwnd));

    SetWindowFullscreen(hwnd, true);
    EXPECT_FALSE(IsIconic(hwnd));
    EXPECT_FALSE(IsZoomed(hwnd)) << "fullscreen, not maximised";
    EXPECT_TRUE(RectEquals(window.Rect(), MonitorRect(hwnd))) << Describe(window.Rect());

    ShowWindow(hwnd, SW_MINIMIZE);
    SetWindowFullscreen(hwnd, true);
    EXPECT_FALSE(IsIconic(hwnd)) << "asked again, it comes back up";
    ShowWindow(hwnd, SW_MINIMIZE);
    ShowWindow(hwnd, SW_RESTORE);
    EXPECT_TRUE(RectEquals(window.Rect(), MonitorRect(hwnd))) << Describe(window.Rect());
    EXPECT_TRUE(IsWindowFullscreen(hwnd));

    SetWindowFullscreen(hwnd, false);
    EXPECT_FALSE(IsIconic(hwnd));
    EXPECT_EQ(IsZoomed(hwnd) != FALSE, c.before_minimising == SW_MAXIMIZE);
    if (!IsZoomed(hwnd)) {
      EXPECT_TRUE(RectEquals(window.Rect(), setup.rect)) << Describe(window.Rect());
    }
  }
}

// With a taskbar the work area is smaller than the monitor: a custom-chrome window, which limits
// its size to the work area for maximising, must still cover the taskbar in fullscreen.
TEST_F(FullscreenTest, BothFramesCoverTheWholeMonitorAndComeBackAsTheyWere) {
  const orvik_test::TestBed& bed = orvik_test::CurrentTestBed();
  SCOPED_TRACE(bed.name);
  for (bool custom : {false, true}) {
    SCOPED_TRACE(custom ? "custom chrome" : "system frame");
    const std::unique_ptr<TestWindow> window = FramedWindow(custom);
    HWND hwnd = window->hwnd();
    const RECT before = window->Rect();
    const RECT client_before = window->ClientRect();
    const LONG_PTR style = StyleOf(hwnd);

    SetWindowFullscreen(hwnd, true);
    EXPECT_TRUE(RectEquals(window->Rect(), bed.monitor)) << Describe(window->Rect());
    if (custom) {
      // Its limit stays the work area's, which the fullscreen window is not held to.
      MINMAXINFO info = {};
      LRESULT result = 1;
      ASSERT_TRUE(
          HandleFrameMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), &result));
      EXPECT_EQ(info.ptMaxTrackSize.y, bed.work_area.bottom - bed.work_area.top);
      EXPECT_EQ(info.ptMaxSize.y, bed.work_area.bottom - bed.work_area.top);
    }
    EXPECT_TRUE(RectEquals(window->ClientRect(), {0, 0, bed.monitor.right, bed.monitor.bottom}))
        << Describe(window->ClientRect());
    RECT content = {};
    GetWindowRect(window->content(), &content);
    if (custom) {
      EXPECT_TRUE(RectEquals(content, bed.monitor)) << Describe(content);
    }

    SetWindowFullscreen(hwnd, false);
    EXPECT_TRUE(RectEquals(window->Rect(), before)) << Describe(window->Rect());
    EXPECT_TRUE(RectEquals(window->ClientRect(), client_before)) << Describe(window->ClientRect());
    EXPECT_EQ(StyleOf(hwnd), style);

    // Maximised, the custom window keeps to the work area again: the taskbar stays visible.
    if (custom) {
      ShowWindow(hwnd, SW_MAXIMIZE);
      EXPECT_TRUE(RectEquals(window->Rect(), bed.work_area)) << Describe(window->Rect());
    }
  }
}

// A scale chosen in Settings for the monitor: Windows suggests the window's own rectangle, larger,
// which the app's window takes.
TEST_F(FullscreenTest, AScaleChangeKeepsItFullscreenAndLeavingGivesBackItsPlaceAtTheNewScale) {
  orvik_test::MonitorDpi monitor_dpi;
  for (bool custom : {false, true}) {
    SCOPED_TRACE(custom ? "custom chrome" : "system frame");
    const std::unique_ptr<TestWindow> window = FramedWindow(custom);
    HWND hwnd = window->hwnd();
    const RECT before = window->Rect();
    const RECT monitor = MonitorRect(hwnd);
    const UINT dpi = FlutterDesktopGetDpiForHWND(hwnd);
    const UINT new_dpi = dpi * 3 / 2;

    SetWindowFullscreen(hwnd, true);
    monitor_dpi.SetMonitorDpi(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), new_dpi);
    ASSERT_EQ(FlutterDesktopGetDpiForHWND(hwnd), new_dpi);
    EXPECT_TRUE(IsWindowFullscreen(hwnd));
    EXPECT_TRUE(RectEquals(window->Rect(), monitor)) << Describe(window->Rect());
    EXPECT_EQ(StyleOf(hwnd) & (WS_CAPTION | WS_THICKFRAME), 0);

    SetWindowFullscreen(hwnd, false);
    auto scaled = [&](LONG length) { return MulDiv(length, 3, 2); };
    const RECT expected = {monitor.left + scaled(before.left - monitor.left),
                           monitor.top + scaled(before.top - monitor.top),
                           monitor.left + scaled(before.right - monitor.left),
                           monitor.top + scaled(before.bottom - monitor.top)};
    EXPECT_TRUE(RectEquals(window->Rect(), expected)) << Describe(window->Rect());
    EXPECT_NE(StyleOf(hwnd) & WS_THICKFRAME, 0);
    monitor_dpi.SetMonitorDpi(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), dpi);
  }
}

TEST_F(FullscreenTest, LeavingWithoutEnteringChangesNothing) {
  TestWindow window{WindowSpec()};
  HWND hwnd = window.hwnd();
  // Marked as held by hand, so that a release caused by focusing would show as a missing entry.
  held_windows[hwnd] = true;
  const RECT before = window.Rect();
  const LONG_PTR style = StyleOf(hwnd);
  // Drops the messages of the window's creation, so that the counts below cover only the call
  // under test.
  window.log().Clear();

  SetWindowFullscreen(hwnd, false);

  // Must come before the lookups below: operator[] would itself create a missing record and hide
  // its absence.
  ASSERT_EQ(fullscreen_states.count(hwnd), 1u) << "the record is made";
  EXPECT_FALSE(fullscreen_states[hwnd].is_fullscreen);
  // The size of a WINDOWPLACEMENT: three 4-byte fields, two points and a rectangle, 12 + 16 + 16 =
  // 44. The length is set even though no placement was saved.
  EXPECT_EQ(fullscreen_states[hwnd].saved_placement.length, 44u);
  EXPECT_TRUE(RectEquals(window.Rect(), before));
  EXPECT_EQ(StyleOf(hwnd), style);
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_NE(GetForegroundWindow(), hwnd);
  EXPECT_EQ(held_windows.count(hwnd), 1u) << "not focused, so still held";
  // The system sends this message before a style is changed, even to the same value, so a count of
  // 0 shows that no style was written at all.
  EXPECT_EQ(window.log().Count(WM_STYLECHANGING), 0);
  EXPECT_EQ(window.log().Count(WM_WINDOWPOSCHANGING), 0);
}

TEST_F(FullscreenTest, AskingCreatesNoRecord) {
  TestWindow window{WindowSpec()};
  EXPECT_FALSE(IsWindowFullscreen(window.hwnd()));
  // The query has to look the window up without inserting it; operator[] on the map would leave an
  // entry behind for each window asked about.
  EXPECT_TRUE(fullscreen_states.empty());
}

// Entering fullscreen restores a minimised window first, and the Flutter side's work in its
// WM_SIZE may destroy it (its record goes with it, as the top-level window delegate drops it).
// Entering then writes into no record: here the freed one is taken at once by another window's,
// which must come through unchanged.
TEST_F(FullscreenTest, AWindowDestroyedWhileEnteringLeavesNoRecordAndTouchesNoOther) {
  TestWindow other{WindowSpec()};
  WindowSpec setup;
  setup.rect = {150, 150, 550, 450};
  TestWindow window(setup);
  HWND hwnd = window.hwnd();
  ShowWindow(hwnd, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(hwnd));
  window.behaviour().on_message = [&](UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_SIZE && wparam == SIZE_RESTORED) {
      DestroyWindow(hwnd);
    } else if (message == WM_DESTROY) {
      ForgetFullscreenState(hwnd);
      fullscreen_states[other.hwnd()] = FullscreenState{};
    }
  };
  SetWindowFullscreen(hwnd, true);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(fullscreen_states.count(hwnd), 0u);
  ASSERT_EQ(fullscreen_states.count(other.hwnd()), 1u);
  const FullscreenState& untouched = fullscreen_states[other.hwnd()];
  EXPECT_FALSE(untouched.is_fullscreen);
  EXPECT_EQ(untouched.saved_style, 0);
  EXPECT_EQ(untouched.saved_placement.length, 0u);
  fullscreen_states.erase(other.hwnd());
}

TEST_F(FullscreenTest, AHandleThatIsNoLongerAWindowDoesNotEnter) {
  // A real window that is then destroyed gives a handle that is not null yet no longer valid,
  // which a plain null check would let through.
  HWND gone = CreateBystander();
  DestroyWindow(gone);
  SetWindowFullscreen(gone, true);
  EXPECT_FALSE(IsWindowFullscreen(gone));
}

}  // namespace
}  // namespace window_control_test
