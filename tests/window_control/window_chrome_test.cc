/*
 * Checks what ApplyWindowChrome does to real windows: the style bits, the calls to the desktop
 * window manager, the space the content gets and the records left behind. Requested styles are
 * taken from the window's log as well as from the window, because the system adjusts some bits on
 * its own. A window with the custom frame is entered in custom_chrome_windows and its content
 * child, if it has one, is subclassed. Returning to the system frame or forgetting the window has
 * to undo this.
 */
#include "window_control/window_chrome.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "test_window.h"
#include "window_control/argument_readers.h"
#include "window_control/content_subclass.h"
#include "window_control_fixture.h"

namespace window_control_test {
namespace {

// Expected in every row of the style table, whatever the options say.
constexpr LONG_PTR kAlwaysSet = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
// The bits that the options decide. They are cleared from the old style before a row's own bits
// are added.
constexpr LONG_PTR kChromeBits = WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX;
// Extended style bits that the custom frame has to request as cleared; with the system title bar
// they stay as they were.
constexpr DWORD kEdgeMask = 0x20301;

WindowChromeOptions Options(bool system_title_bar, bool fixed_size, bool no_maximize) {
  WindowChromeOptions options;
  options.show_system_title_bar = system_title_bar;
  options.fixed_size = fixed_size;
  options.disable_maximize_button = no_maximize;
  return options;
}

// The last value requested for |index| (GWL_STYLE or GWL_EXSTYLE), and where it came in the
// sequence of requests.
std::pair<int, DWORD> LastRequest(const WindowLog& log, LONG_PTR index) {
  // Position -1 means that no such request was made. It is below any real position, so a missing
  // extended style request also fails the order check.
  std::pair<int, DWORD> last = {-1, 0};
  for (size_t i = 0; i < log.style_requests.size(); ++i) {
    if (log.style_requests[i].first == index)
      last = {static_cast<int>(i), log.style_requests[i].second};
  }
  return last;
}

using WindowChromeTest = WindowControlTest;

TEST_F(WindowChromeTest, StylesFollowTheFrameTable) {
  struct Row {
    bool system_title_bar;
    bool fixed_size;
    bool no_maximize;
    LONG_PTR set;  // of WS_CAPTION, WS_THICKFRAME and WS_MAXIMIZEBOX
  };
  // With the system title bar, a fixed size removes both the sizing frame and the maximise box.
  // Without it the sizing frame stays in all four rows, and the maximise box remains only when
  // neither of the other options is set.
  const Row rows[] = {
      {true, false, false, WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX},
      {true, false, true, WS_CAPTION | WS_THICKFRAME},
      {true, true, false, WS_CAPTION},
      {true, true, true, WS_CAPTION},
      {false, false, false, WS_THICKFRAME | WS_MAXIMIZEBOX},
      {false, false, true, WS_THICKFRAME},
      {false, true, false, WS_THICKFRAME},
      {false, true, true, WS_THICKFRAME},
  };
  // A full frame, and a bare popup with the scroll bar bit that must survive.
  const DWORD start_styles[] = {WS_OVERLAPPEDWINDOW, WS_POPUP | WS_BORDER | WS_VSCROLL};
  const DWORD start_ex_style = WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE |
                               WS_EX_ACCEPTFILES | WS_EX_CONTROLPARENT;
  for (DWORD start : start_styles) {
    for (const Row& row : rows) {
      WindowSpec setup;
      setup.style = start;
      setup.ex_style = start_ex_style;
      TestWindow window(setup);
      // Read back from the window rather than taken from the table, because the system may add
      // bits of its own during creation.
      LONG_PTR style_before = GetWindowLongPtrW(window.hwnd(), GWL_STYLE);
      DWORD ex_before = static_cast<DWORD>(GetWindowLongPtrW(window.hwnd(), GWL_EXSTYLE));
      // Keeps requests made before this point out of what LastRequest finds.
      window.log().Clear();
      ApplyWindowChrome(window.hwnd(),
                        Options(row.system_title_bar, row.fixed_size, row.no_maximize));
      std::string name = "start " + std::to_string(start) + ", system title bar " +
                         std::to_string(row.system_title_bar) + ", fixed " +
                         std::to_string(row.fixed_size) + ", no maximise " +
                         std::to_string(row.no_maximize);

      // Bits in neither mask have to survive, such as WS_VSCROLL and WS_POPUP in the second start
      // style. Its WS_BORDER does not survive without a caption, because WS_CAPTION includes that
      // bit.
      LONG_PTR expected = (style_before & ~kChromeBits) | row.set | kAlwaysSet;
      EXPECT_EQ(GetWindowLongPtrW(window.hwnd(), GWL_STYLE), expected) << name;
      auto style_request = LastRequest(window.log(), GWL_STYLE);
      EXPECT_EQ(style_request.second, static_cast<DWORD>(expected)) << name;

      DWORD ex_after = static_cast<DWORD>(GetWindowLongPtrW(window.hwnd(), GWL_EXSTYLE));
      if (row.system_title_bar) {
        // This covers the edge bits of the start style too: the system frame leaves them in place.
        EXPECT_EQ(ex_after, ex_before) << name;
      } else {
        // The system puts WS_EX_WINDOWEDGE back on its own for a window with a sizing frame, so
        // the cleared mask shows in the requested value.
        auto ex_request = LastRequest(window.log(), GWL_EXSTYLE);
        EXPECT_EQ(ex_request.second, ex_before & ~kEdgeMask) << name;
        EXPECT_GT(ex_request.first, style_request.first) << name << ": style first";
        // WS_EX_WINDOWEDGE is left out of this check since the system may have restored it; the
        // other bits of the mask have to be gone from the window itself.
        EXPECT_EQ(ex_after & (kEdgeMask & ~WS_EX_WINDOWEDGE), 0u) << name;
        EXPECT_EQ(ex_after & (WS_EX_ACCEPTFILES | WS_EX_CONTROLPARENT),
                  static_cast<DWORD>(WS_EX_ACCEPTFILES | WS_EX_CONTROLPARENT))
            << name;
      }
      EXPECT_EQ(custom_chrome_windows.count(window.hwnd()), row.system_title_bar ? 0u : 1u) << name;
    }
  }
}

TEST_F(WindowChromeTest, SetsTheRenderingPolicyThenTheDarkCaptionWhateverTheDarkOption) {
  DwmRecorder dwm;
  TestWindow window{WindowSpec()};
  for (bool dark : {false, true}) {
    for (bool system_title_bar : {false, true}) {
      // Each combination is compared with a complete list of calls, so those of the previous round
      // have to go.
      dwm.calls.clear();
      WindowChromeOptions options = Options(system_title_bar, false, false);
      options.dark_window_title_bar = dark;
      ApplyWindowChrome(window.hwnd(), options);
      // Attribute 2 comes first, with 1 for the custom frame and 0 for the system title bar. The
      // calls after it are the same in all four combinations; the dark option is varied only to
      // show that it changes nothing.
      std::vector<std::pair<DWORD, DWORD>> expected = {{2, system_title_bar ? 0u : 1u}};
      for (const auto& call : DarkCaptionCalls()) expected.push_back(call);
      EXPECT_EQ(dwm.CallsFor(window.hwnd()), expected)
          << "dark " << dark << ", system title bar " << system_title_bar;
      for (const DwmRecorder::Call& call : dwm.calls) EXPECT_EQ(call.size, 4u);
    }
  }
}

TEST_F(WindowChromeTest, ARefusedBorderColourIsRetriedAsNoColour) {
  DwmRecorder dwm;
  dwm.Fail(34, 0x2E2A2A);
  TestWindow window{WindowSpec()};
  ApplyWindowChrome(window.hwnd(), Options(false, false, false));
  // The refused value of attribute 34 is followed at once by a second try with 0xFFFFFFFE, and the
  // refusal must not stop the remaining attributes from being set.
  std::vector<std::pair<DWORD, DWORD>> expected = {
      {2, 1}, {20, 1}, {34, 0x2E2A2A}, {34, 0xFFFFFFFE}, {35, 0x2E2E2E}, {36, 0xFAF5F2}, {33, 2}};
  EXPECT_EQ(dwm.CallsFor(window.hwnd()), expected);
}

TEST_F(WindowChromeTest, TheCustomFrameGivesTheContentTheWholeWindow) {
  WindowSpec setup;
  // Lets the window's procedure pass messages to HandleFrameMessage. Without it the default
  // procedure would keep room for the system borders, and the client area could not grow to the
  // full window.
  setup.behaviour.frame_handling = true;
  TestWindow window(setup);
  RECT rect = window.Rect();
  // Confirms that the system frame takes up some width at first, so that the equality below shows
  // a real change. A client rectangle starts at zero, so its right edge is its width.
  ASSERT_LT(window.ClientRect().right, rect.right - rect.left);

  ApplyWindowChrome(window.hwnd(), Options(false, false, false));
  RECT client = window.ClientRect();
  EXPECT_EQ(client.right, rect.right - rect.left);
  EXPECT_EQ(client.bottom, rect.bottom - rect.top);
  EXPECT_TRUE(RectEquals(window.Rect(), rect)) << "the window itself does not move";
  RECT content = {};
  GetWindowRect(window.content(), &content);
  EXPECT_TRUE(RectEquals(content, rect)) << Describe(content);

  // No option keys: the system frame with resizing and the maximise box comes back.
  flutter::EncodableValue no_options;
  ApplyWindowChrome(window.hwnd(), ReadChromeOptions(&no_options));
  client = window.ClientRect();
  EXPECT_LT(client.right, rect.right - rect.left);
  EXPECT_LT(client.bottom, rect.bottom - rect.top);
  GetWindowRect(window.content(), &content);
  // The content has to shrink with the client area; left at its old size, it would reach beyond
  // what the restored borders leave visible.
  EXPECT_EQ(content.right - content.left, client.right);
  EXPECT_EQ(content.bottom - content.top, client.bottom);
  LONG_PTR style = GetWindowLongPtrW(window.hwnd(), GWL_STYLE);
  EXPECT_EQ(style & kChromeBits, kChromeBits);
  EXPECT_TRUE(custom_chrome_windows.empty());
  EXPECT_TRUE(content_windows.empty());
}

TEST_F(WindowChromeTest, AWindowWithoutContentStillGetsItsFrame) {
  WindowSpec setup;
  setup.with_content = false;
  setup.behaviour.frame_handling = true;
  TestWindow window(setup);
  ApplyWindowChrome(window.hwnd(), Options(false, true, false));
  RECT rect = window.Rect();
  EXPECT_EQ(window.ClientRect().right, rect.right - rect.left);
  EXPECT_EQ(custom_chrome_windows.count(window.hwnd()), 1u);
  // With no child there is nothing to subclass, so the frame is recorded without a content entry.
  EXPECT_TRUE(content_windows.empty());
}

TEST_F(WindowChromeTest, ForgettingAWindowDropsItsChromeAndRestoresItsContent) {
  TestWindow window{WindowSpec()};
  ApplyWindowChrome(window.hwnd(), Options(false, false, false));
  // Establishes that the content really was subclassed; otherwise finding the recording procedure
  // at the end would prove nothing.
  ASSERT_EQ(GetWindowLongPtrW(window.content(), GWLP_WNDPROC),
            reinterpret_cast<LONG_PTR>(&ContentSubclassProc));
  ForgetWindowChrome(window.hwnd());
  // All the records have to go together with the subclass. Window handles can be reused, so a
  // leftover entry could later be matched to an unrelated window.
  EXPECT_TRUE(custom_chrome_windows.empty());
  EXPECT_TRUE(content_windows.empty());
  EXPECT_TRUE(content_owners.empty());
  EXPECT_TRUE(content_previous_procs.empty());
  EXPECT_EQ(GetWindowLongPtrW(window.content(), GWLP_WNDPROC),
            reinterpret_cast<LONG_PTR>(RecordingWindowProc()));
}

}  // namespace
}  // namespace window_control_test
