// The kit's hold of the main window, as the host's start-up meets it: centred at creation,
// hidden until the Flutter side allows it, framed by the kit, limited to the sizes it was given.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host_windows.h"
#include "started_app.h"

namespace kit_test {
namespace {

// Returns once the queue is empty, so whatever a test has posted to the window has been handled by
// then.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// The zero position and size are ignored because of the two "no" flags; only the visibility
// changes.
void Hide(HWND window) {
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_HIDEWINDOW);
}

// The tests work on the one window that App() hands out, so a test that changes its size, limits
// or cut puts them back at its end.
class AppWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    api_ = ExportedApi()->publicAPI;
    app_ = &App();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use both handles
    // unchecked.
    ASSERT_NE(app_->window, nullptr);
    ASSERT_NE(app_->view, nullptr);
    // A test that stopped early may have left the window maximised, which would upset the next
    // test's geometry.
    if (IsZoomed(app_->window)) ShowWindow(app_->window, SW_RESTORE);
  }

  void AllowAndShow() {
    api_->setWindowCanBeShown(true);
    ShowWindow(app_->window, SW_SHOW);
    ASSERT_TRUE(IsWindowVisible(app_->window));
  }

  // Physical pixels per logical pixel: 1.0 at 96 DPI, 1.5 at 144.
  double Scale() const { return GetDpiForWindow(app_->window) / 96.0; }

  bitsdojo_window::BDWPublicAPI* api_ = nullptr;
  const StartedApp* app_ = nullptr;
};

TEST_F(AppWindowTest, IsCentredOnTheWorkAreaUnderThePointerKeepingItsSize) {
  const RECT work = WorkAreaAt(app_->cursor);
  const LONG width = app_->requested.right - app_->requested.left;
  const LONG height = app_->requested.bottom - app_->requested.top;
  // Half of the free space goes to each side. On a work area 1920 wide starting at 0, a window
  // 1330 wide gets (1920 - 1330) / 2 = 295 as its left edge.
  const LONG left = work.left + (work.right - work.left - width) / 2;
  const LONG top = work.top + (work.bottom - work.top - height) / 2;
  EXPECT_EQ(app_->created, (RECT{left, top, left + width, top + height}));
  // If the requested place were already the centred one, the comparison above would pass without
  // any centring.
  EXPECT_NE(app_->created.left, app_->requested.left);
  EXPECT_NE(GetPropW(app_->window, L"BitsDojoWindow"), nullptr);
  EXPECT_TRUE(GetWindowLongPtrW(app_->window, GWL_STYLE) & WS_CLIPCHILDREN);
}

// Checks what was recorded at start-up, not the window's present state, so tests that showed the
// window earlier do not matter.
TEST_F(AppWindowTest, StartsHeldHidden) { EXPECT_FALSE(app_->visible_after_start_up_show); }

// One way of showing a window. A plain function pointer is enough because the lambdas in the table
// capture nothing.
struct ShowAttempt {
  const char* name;
  void (*show)(HWND window);
};

const ShowAttempt kShowAttempts[] = {
    {"ShowWindow(SW_SHOWNORMAL)", [](HWND window) { ShowWindow(window, SW_SHOWNORMAL); }},
    {"ShowWindow(SW_SHOW)", [](HWND window) { ShowWindow(window, SW_SHOW); }},
    {"ShowWindow(SW_SHOWNOACTIVATE)", [](HWND window) { ShowWindow(window, SW_SHOWNOACTIVATE); }},
    {"SetWindowPos(SWP_SHOWWINDOW)",
     [](HWND window) {
       SetWindowPos(window, nullptr, 0, 0, 0, 0,
                    SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
     }},
    {"the package's show()",
     [](HWND window) {
       // This one is only posted, so it takes effect when the queue is pumped; without the Pump
       // the checks would run before it.
       PostPackageSetWindowPos(window, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
       Pump();
     }},
};

TEST_F(AppWindowTest, EveryShowIsStoppedUntilShowingIsAllowed) {
  for (const ShowAttempt& attempt : kShowAttempts) {
    SCOPED_TRACE(attempt.name);
    // Every attempt starts from a hidden window, since the round before ended with a visible one.
    Hide(app_->window);
    api_->setWindowCanBeShown(false);
    attempt.show(app_->window);
    EXPECT_FALSE(IsWindowVisible(app_->window));

    api_->setWindowCanBeShown(true);
    // The show that was stopped must not be kept and carried out later; it takes a new attempt to
    // show the window.
    EXPECT_FALSE(IsWindowVisible(app_->window)) << "allowing alone must not show";
    attempt.show(app_->window);
    EXPECT_TRUE(IsWindowVisible(app_->window));
  }
  // Hiding is not held back while showing is allowed.
  Hide(app_->window);
  EXPECT_FALSE(IsWindowVisible(app_->window));
}

// The kit keeps one pixel of the system frame above the window for its shadow: the client area is
// the window and that pixel.
TEST_F(AppWindowTest, TheClientAreaIsTheWholeWindowAndOnePixelAbove) {
  AllowAndShow();
  const WindowGeometry geometry = GeometryOf(app_->window);
  // A window whose top is at 100 should have a client area that starts at 99, with the other three
  // edges equal.
  RECT expected = geometry.window;
  expected.top -= 1;
  EXPECT_EQ(geometry.client, expected);
}

// Resize borders of the kit's margin, counted from the client area's edges: |margin| pixels on
// the left, one fewer on the right, top and bottom of the window.
TEST_F(AppWindowTest, BordersResizeAndTheViewLetsThemThrough) {
  const UINT dpi = GetDpiForWindow(app_->window);
  const int margin =
      GetSystemMetricsForDpi(SM_CXSIZEFRAME, dpi) + GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi);
  // The top probe at margin - 2 needs this: with a margin of 2 it would be the edge pixel already
  // probed, and with 1 it would lie above the window.
  ASSERT_GT(margin, 2);
  RECT b{};
  GetWindowRect(app_->window, &b);
  const LONG mx = (b.left + b.right) / 2;
  const LONG my = (b.top + b.bottom) / 2;
  struct Hit {
    POINT point;
    LRESULT expected;
  };
  // Each side is probed at its outermost border pixel, its innermost one and the first pixel past
  // it. With a margin of 8 the left border covers offsets 0 to 7 and offset 8 is client; the top
  // covers 0 to 6 and 7 is client. Right and bottom are exclusive, so their outermost pixel is at
  // - 1, the innermost at - 7 and the client area begins at - 8.
  const Hit hits[] = {
      {{b.left, my}, HTLEFT},
      {{b.left + margin - 1, my}, HTLEFT},
      {{b.left + margin, my}, HTCLIENT},
      {{b.right - 1, my}, HTRIGHT},
      {{b.right - margin + 1, my}, HTRIGHT},
      {{b.right - margin, my}, HTCLIENT},
      {{mx, b.top}, HTTOP},
      {{mx, b.top + margin - 2}, HTTOP},
      {{mx, b.top + margin - 1}, HTCLIENT},
      {{mx, b.bottom - 1}, HTBOTTOM},
      {{mx, b.bottom - margin + 1}, HTBOTTOM},
      {{mx, b.bottom - margin}, HTCLIENT},
      {{b.left, b.top}, HTTOPLEFT},
      {{b.right - 1, b.top}, HTTOPRIGHT},
      {{b.left, b.bottom - 1}, HTBOTTOMLEFT},
      {{b.right - 1, b.bottom - 1}, HTBOTTOMRIGHT},
      {{mx, my}, HTCLIENT},
  };
  for (const Hit& hit : hits) {
    SCOPED_TRACE(::testing::Message() << "point " << hit.point.x << "," << hit.point.y);
    EXPECT_EQ(HitTest(app_->window, hit.point), hit.expected);
    // The view covers the client area and would otherwise take the hits on the border.
    // HTTRANSPARENT passes a hit on to the window beneath it in the same thread, here the main
    // window, which then answers with the border code.
    const LRESULT view_expected = hit.expected == HTCLIENT ? HTCLIENT : HTTRANSPARENT;
    EXPECT_EQ(HitTest(app_->view, hit.point), view_expected);
  }
}

// The system's maximised rectangle reaches past the work area by the frame: the kit snaps it to
// the work area, and widens the client area by the cut it was given, scaled (and the top by the
// rounded-up scale and one more).
TEST_F(AppWindowTest, MaximisesOntoTheWorkAreaWithTheCutAroundIt) {
  AllowAndShow();
  RECT restored{};
  GetWindowRect(app_->window, &restored);
  // Taken before maximising, to find the work area of the monitor the window is on.
  const POINT centre{(restored.left + restored.right) / 2, (restored.top + restored.bottom) / 2};
  for (int cut : {0, 4}) {
    SCOPED_TRACE(cut);
    api_->setWindowCutOnMaximize(cut);
    ShowWindow(app_->window, SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(app_->window));
    const WindowGeometry geometry = GeometryOf(app_->window);
    const RECT work = WorkAreaAt(centre);
    EXPECT_EQ(geometry.window, work);
    // At 150% a cut of 4 gives sides of 6 and a top of 6 + 2 + 1 = 9. At 100% a cut of 0 gives 0
    // and 0 + 1 + 1 = 2, so the top reaches past the window even without a cut.
    const LONG sides = static_cast<LONG>(std::ceil(Scale() * cut));
    const LONG top = sides + static_cast<LONG>(std::ceil(Scale())) + 1;
    EXPECT_EQ(geometry.client,
              (RECT{work.left - sides, work.top - top, work.right + sides, work.bottom + sides}));
    // A maximised window has no resize border: the pixel that answers HTLEFT when restored must
    // now be client area for both windows.
    const POINT left_edge{work.left, (work.top + work.bottom) / 2};
    EXPECT_EQ(HitTest(app_->window, left_edge), HTCLIENT);
    EXPECT_EQ(HitTest(app_->view, left_edge), HTCLIENT);

    ShowWindow(app_->window, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(app_->window));
    RECT after{};
    GetWindowRect(app_->window, &after);
    // Restoring must bring back the exact rectangle, which also gives the second cut the same
    // starting point.
    EXPECT_EQ(after, restored);
  }
  api_->setWindowCutOnMaximize(0);
}

// Limits in logical pixels, applied at the window's DPI, and only with both dimensions given.
TEST_F(AppWindowTest, SizeLimitsHoldEveryResizeOnceBothDimensionsAreGiven) {
  AllowAndShow();
  struct Case {
    SIZE min;
    SIZE max;
    SIZE asked;
    SIZE logical_result;  // {0, 0}: the size asked for
  };
  // At 100% the first case is raised to its minimum, the second lowered to its maximum and the
  // third fits between the two. In the last, each limit has one dimension at zero, so neither
  // applies and 300x900 stands, although it breaks both numbers given.
  const Case cases[] = {
      {{400, 300}, {0, 0}, {100, 100}, {400, 300}},
      {{0, 0}, {700, 500}, {1200, 900}, {700, 500}},
      {{400, 300}, {700, 500}, {600, 400}, {0, 0}},
      {{400, 0}, {0, 500}, {300, 900}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.asked.cx << "x" << c.asked.cy);
    api_->setMinSize(c.min.cx, c.min.cy);
    api_->setMaxSize(c.max.cx, c.max.cy);
    SetWindowPos(app_->window, nullptr, 0, 0, c.asked.cx, c.asked.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT rect{};
    GetWindowRect(app_->window, &rect);
    const bool limited = c.logical_result.cx != 0;
    // The limits scale with the DPI while the size asked for is in physical pixels already: at
    // 150% a minimum of 400 becomes 600.
    const LONG width = limited ? static_cast<LONG>(c.logical_result.cx * Scale()) : c.asked.cx;
    const LONG height = limited ? static_cast<LONG>(c.logical_result.cy * Scale()) : c.asked.cy;
    EXPECT_EQ(rect.right - rect.left, width);
    EXPECT_EQ(rect.bottom - rect.top, height);
  }
  // The limits are lifted first, so that putting the original size back is not held to them.
  api_->setMinSize(0, 0);
  api_->setMaxSize(0, 0);
  SetWindowPos(app_->window, nullptr, app_->created.left, app_->created.top,
               app_->created.right - app_->created.left, app_->created.bottom - app_->created.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Set only while a test records; it points to a vector local to that test, so it must be null
// again before the vector goes.
std::vector<SIZE>* view_sizes = nullptr;

// Notes the width and height that WM_SIZE packs into lparam, then passes the message on, so the
// view still handles it.
LRESULT CALLBACK RecordViewSize(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                DWORD_PTR) {
  if (message == WM_SIZE && view_sizes) view_sizes->push_back({LOWORD(lparam), HIWORD(lparam)});
  return DefSubclassProc(window, message, wparam, lparam);
}

// What the package posts runs on the window's thread, and its record is the kit's to free.
TEST_F(AppWindowTest, ThePackagesMessagesPlaceRetitleAndRefresh) {
  AllowAndShow();
  PostPackageSetWindowPos(app_->window, 120, 130, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  RECT rect{};
  GetWindowRect(app_->window, &rect);
  // The request gives a size and the rectangle gives edges: 120 + 640 = 760 and 130 + 480 = 610.
  EXPECT_EQ(rect, (RECT{120, 130, 760, 610}));

  std::vector<SIZE> sizes;
  view_sizes = &sizes;
  SetWindowSubclass(app_->view, RecordViewSize, 7, 0);
  PostMessageW(app_->window, 0x7FFE, 3, 0);
  Pump();
  // Procedure and id together name the subclass, so both must match the call that set it.
  RemoveWindowSubclass(app_->view, RecordViewSize, 7);
  view_sizes = nullptr;
  RECT client{};
  GetClientRect(app_->window, &client);
  // Fatal, because the lines below index both entries.
  ASSERT_EQ(sizes.size(), 2u) << "one pixel more, then the client area again";
  EXPECT_EQ(sizes[0].cx, client.right + 1);
  EXPECT_EQ(sizes[0].cy, client.bottom + 1);
  EXPECT_EQ(sizes[1].cx, client.right);
  EXPECT_EQ(sizes[1].cy, client.bottom);

  SetWindowPos(app_->window, nullptr, app_->created.left, app_->created.top,
               app_->created.right - app_->created.left, app_->created.bottom - app_->created.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace
}  // namespace kit_test
