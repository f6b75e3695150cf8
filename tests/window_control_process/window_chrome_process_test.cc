// Frame options applied to a live window by its view: the styles, who covers the window, and
// which resize borders a hit test finds on the Flutter view that covers a custom-chrome window.
#include <gtest/gtest.h>

#include "window_control_process/orvik_windows_fixture.h"

namespace orvik_test {
namespace {

using flutter::EncodableValue;

// Styles that no option may take away. The caption, the sizing border and the maximise box depend
// on the case and are listed there.
constexpr LONG_PTR kAlwaysSet = WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

// The point is in screen coordinates, as WM_NCHITTEST expects, and each half is cut to 16 bits.
// SendMessageW returns only when the window's own thread has answered.
LRESULT HitTest(HWND window, LONG x, LONG y) {
  return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y));
}

struct ChromeCase {
  const char* name;
  EncodableValue arguments;  // the options, without the target
  // Each bit named here must be on after the call, while each bit in the next field must be off; a
  // style named in neither is not checked.
  LONG_PTR set;
  LONG_PTR cleared;
  bool custom;          // the content covers the whole window
  LRESULT left_border;  // a hit test on the view just inside its left edge
};

// The cases run in this order on one window, so each also shows that nothing sticks from the one
// before: "system, fixed size" follows a custom case and gets its caption back just by leaving
// showSystemTitleBar out. An option that is missing or of the wrong kind is expected to act as its
// default, a resizable system frame with a maximise box.
std::vector<ChromeCase> ChromeCases() {
  const EncodableValue no = EncodableValue(false);
  const EncodableValue yes = EncodableValue(true);
  return {
      {"custom", Arguments({{"showSystemTitleBar", no}}), WS_THICKFRAME | WS_MAXIMIZEBOX,
       WS_CAPTION, true, HTLEFT},
      {"custom, fixed size", Arguments({{"showSystemTitleBar", no}, {"fixedSize", yes}}),
       WS_THICKFRAME, WS_CAPTION | WS_MAXIMIZEBOX, true, HTCLIENT},
      {"custom, no maximise box",
       Arguments({{"showSystemTitleBar", no}, {"disableMaximizeButton", yes}}), WS_THICKFRAME,
       WS_CAPTION | WS_MAXIMIZEBOX, true, HTLEFT},
      {"system, fixed size", Arguments({{"fixedSize", yes}, {"darkWindowTitleBar", yes}}),
       WS_CAPTION, WS_THICKFRAME | WS_MAXIMIZEBOX, false, HTCLIENT},
      {"system, no maximise box", Arguments({{"disableMaximizeButton", yes}}),
       WS_CAPTION | WS_THICKFRAME, WS_MAXIMIZEBOX, false, HTCLIENT},
      {"custom again", Arguments({{"showSystemTitleBar", no}}), WS_THICKFRAME | WS_MAXIMIZEBOX,
       WS_CAPTION, true, HTLEFT},
      {"options of the wrong kinds",
       Arguments({{"showSystemTitleBar", EncodableValue(0)},
                  {"fixedSize", EncodableValue("yes")},
                  {"disableMaximizeButton", EncodableValue(1)}}),
       WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX, 0, false, HTCLIENT},
      {"no options", EncodableValue(), WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX, 0, false,
       HTCLIENT},
  };
}

// Works on a copy, so the options of the case stay as they were. Options that are not a map, such
// as the null of "no options", become a map with the target alone.
EncodableValue WithTarget(int64_t view_id, const EncodableValue& options) {
  const auto* map = std::get_if<flutter::EncodableMap>(&options);
  flutter::EncodableMap entries = map ? *map : flutter::EncodableMap();
  entries[EncodableValue("targetViewId")] = ViewId(view_id);
  return EncodableValue(entries);
}

class WindowChromeProcessTest : public OrvikWindowsTest {};

TEST_F(WindowChromeProcessTest, EachSetOfOptionsGivesItsFrameToTheLiveWindow) {
  auto window = NewWindow("chrome", 640, 400);
  ASSERT_TRUE(window);
  for (const ChromeCase& c : ChromeCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Reply("configureWindowChromeByViewId", WithTarget(window->view_id, c.arguments)),
              kNullReply);
    const LONG_PTR style = StyleOf(window->window);
    // The same bits mask the style and form the expected value, so a single missing bit fails the
    // check.
    EXPECT_EQ(style & (c.set | kAlwaysSet), c.set | kAlwaysSet);
    EXPECT_EQ(style & c.cleared, 0);
    const Box frame = WindowBox(window->window);
    const Box client = ClientBox(window->window);
    // Content that covers the whole window makes both sizes equal. A difference in either width or
    // height makes the left side false, which is what the system cases expect.
    EXPECT_EQ(client.width() == frame.width() && client.height() == frame.height(), c.custom)
        << "window " << frame << ", client " << client;
    // The view is fitted to the client area either way.
    EXPECT_EQ(WindowBox(window->view).height(), client.height());

    const Box view = WindowBox(window->view);
    // Half the height keeps the point away from the corners, which have hit codes of their own: a
    // view with top 100 and height 400 is tested at y 300.
    const LONG middle = view.top + view.height() / 2;
    EXPECT_EQ(HitTest(window->view, view.left + 1, middle), c.left_border);
    EXPECT_EQ(HitTest(window->view, view.left + view.width() / 2, middle), HTCLIENT);
    // Under a system frame this point lies on the window's own border, not on the view, so
    // left_border would not apply there.
    if (c.custom) {
      EXPECT_EQ(HitTest(window->window, frame.left + 1, middle), c.left_border);
    }
  }
}

TEST_F(WindowChromeProcessTest, AnUnknownViewIsUnavailable) {
  EXPECT_EQ(Reply("configureWindowChromeByViewId",
                  WithTarget(5151, Arguments({{"showSystemTitleBar", EncodableValue(false)}}))),
            kNoTargetReply);
  EXPECT_EQ(Reply("configureWindowChromeByViewId"), kNoTargetReply);
}

}  // namespace
}  // namespace orvik_test
