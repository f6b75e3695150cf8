/*
 * Checks how the kit treats the main window and its view: placement, the hold that keeps it
 * hidden, the client area, hit testing and maximising. App() creates that window once per process,
 * so the tests share it and whatever state the previous one left. Each test therefore sets the
 * show permission it needs, and facts that exist only at start-up are read from the StartedApp
 * record instead of the live window. Hit tests turn table rows into screen points and ask both the
 * window and the view about the same point.
 */
#include <gtest/gtest.h>

#include "host_windows.h"
#include "started_app.h"

namespace kit_test {
namespace {

class AppWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    api_ = ExportedApi();
    ASSERT_NE(api_, nullptr);
    app_ = &App();
    ASSERT_NE(app_->window, nullptr);
    ASSERT_NE(app_->view, nullptr);
    // A test that stopped while the window was maximised would otherwise pass a zoomed rectangle,
    // which has no resize borders, on to the next test.
    if (IsZoomed(app_->window)) {
      ShowWindow(app_->window, SW_RESTORE);
    }
  }

  // Permission has to come before the show, because a show made while showing is not allowed is
  // stopped and the window would stay hidden.
  void AllowAndShow() {
    api_->setWindowCanBeShown(true);
    api_->showWindow(app_->window);
    ASSERT_TRUE(IsWindowVisible(app_->window));
  }

  BitsdojoWindowApi* api_ = nullptr;
  const StartedApp* app_ = nullptr;
};

// The expected origin is the work area's corner plus half the space left over. For an 800 by 600
// window in a work area of {0, 0, 1920, 1040} that is left 560 and top 220, so the created
// rectangle must be {560, 220, 1360, 820}.
TEST_F(AppWindowTest, IsCentredOnTheWorkAreaUnderThePointerKeepingItsSize) {
  const RECT work = WorkAreaAt(app_->cursor);
  const LONG width = app_->requested.right - app_->requested.left;
  const LONG height = app_->requested.bottom - app_->requested.top;
  const LONG left = work.left + (work.right - work.left - width) / 2;
  const LONG top = work.top + (work.bottom - work.top - height) / 2;
  EXPECT_EQ(app_->created, (RECT{left, top, left + width, top + height}));
  // Guards against an empty pass: if the centred position happened to equal the requested one, the
  // check above would hold even if nothing had moved the window.
  EXPECT_NE(app_->created.left, app_->requested.left);
}

TEST_F(AppWindowTest, StartsHeldHidden) {
  EXPECT_FALSE(app_->could_be_shown_at_start);
  EXPECT_FALSE(app_->visible_after_start_up_show);
}

struct ShowAttempt {
  const char* name;
  void (*show)(HWND window);
};

// Different routes to a visible window, each run by the same test. The lambdas capture nothing, so
// they convert to the plain function pointer in ShowAttempt.
const ShowAttempt kShowAttempts[] = {
    {"ShowWindow(SW_SHOWNORMAL)", [](HWND window) { ShowWindow(window, SW_SHOWNORMAL); }},
    {"ShowWindow(SW_SHOW)", [](HWND window) { ShowWindow(window, SW_SHOW); }},
    {"ShowWindow(SW_SHOWNOACTIVATE)", [](HWND window) { ShowWindow(window, SW_SHOWNOACTIVATE); }},
    {"SetWindowPos(SWP_SHOWWINDOW)",
     [](HWND window) {
       // The NOMOVE, NOSIZE and NOZORDER flags make the call ignore its zero coordinates and null
       // order handle, so visibility is all it asks to change.
       SetWindowPos(window, nullptr, 0, 0, 0, 0,
                    SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
     }},
    {"table showWindow", [](HWND window) { ExportedApi()->showWindow(window); }},
};

TEST_F(AppWindowTest, EveryShowIsStoppedUntilShowingIsAllowed) {
  for (const ShowAttempt& attempt : kShowAttempts) {
    SCOPED_TRACE(attempt.name);
    // The previous round ended with the window visible, so it is hidden first; otherwise the check
    // after the stopped attempt would see the old state.
    api_->hideWindow(app_->window);
    api_->setWindowCanBeShown(false);
    EXPECT_FALSE(api_->windowCanBeShown());
    attempt.show(app_->window);
    EXPECT_FALSE(IsWindowVisible(app_->window));

    // The same attempt is repeated with permission given, which shows that it was the hold that
    // stopped it and not an attempt that never works.
    api_->setWindowCanBeShown(true);
    EXPECT_TRUE(api_->windowCanBeShown());
    EXPECT_FALSE(IsWindowVisible(app_->window)) << "allowing alone must not show";
    attempt.show(app_->window);
    EXPECT_TRUE(IsWindowVisible(app_->window));
  }
  api_->hideWindow(app_->window);
  EXPECT_FALSE(IsWindowVisible(app_->window));
}

TEST_F(AppWindowTest, ContentFillsTheWholeWindow) {
  AllowAndShow();
  const WindowGeometry geometry = GeometryOf(app_->window);
  EXPECT_EQ(geometry.client, geometry.window);
}

enum class Anchor { kStart, kMiddle, kEnd };

// A coordinate `inset` pixels in from an edge of [start, end), or the middle.
LONG Place(Anchor anchor, LONG start, LONG end, LONG inset) {
  switch (anchor) {
    case Anchor::kStart:
      return start + inset;
    case Anchor::kEnd:
      // The end is exclusive, as in a RECT, so an inset of 0 is the last pixel inside: an end of
      // 900 gives 899.
      return end - 1 - inset;
    default:
      // The middle ignores the inset, so rows that use kMiddle carry kOnEdge merely as a filler.
      return (start + end) / 2;
  }
}

enum Inset { kOnEdge, kLastBorderPixel, kFirstInnerPixel };

struct HitCase {
  Anchor x;
  Inset x_inset;
  Anchor y;
  Inset y_inset;
  LRESULT expected;
};

// Each side is sampled on its outer edge and just inside the border, and most also on the border's
// last pixel, to pin down where resizing stops. The corner rows lie within the border on both
// axes, where the diagonal code must win over the single side.
const HitCase kHitCases[] = {
    {Anchor::kStart, kOnEdge, Anchor::kMiddle, kOnEdge, HTLEFT},
    {Anchor::kStart, kLastBorderPixel, Anchor::kMiddle, kOnEdge, HTLEFT},
    {Anchor::kStart, kFirstInnerPixel, Anchor::kMiddle, kOnEdge, HTCLIENT},
    {Anchor::kEnd, kOnEdge, Anchor::kMiddle, kOnEdge, HTRIGHT},
    {Anchor::kEnd, kLastBorderPixel, Anchor::kMiddle, kOnEdge, HTRIGHT},
    {Anchor::kEnd, kFirstInnerPixel, Anchor::kMiddle, kOnEdge, HTCLIENT},
    {Anchor::kMiddle, kOnEdge, Anchor::kStart, kOnEdge, HTTOP},
    {Anchor::kMiddle, kOnEdge, Anchor::kStart, kLastBorderPixel, HTTOP},
    {Anchor::kMiddle, kOnEdge, Anchor::kStart, kFirstInnerPixel, HTCLIENT},
    {Anchor::kMiddle, kOnEdge, Anchor::kEnd, kOnEdge, HTBOTTOM},
    {Anchor::kMiddle, kOnEdge, Anchor::kEnd, kFirstInnerPixel, HTCLIENT},
    {Anchor::kStart, kOnEdge, Anchor::kStart, kOnEdge, HTTOPLEFT},
    {Anchor::kEnd, kLastBorderPixel, Anchor::kStart, kOnEdge, HTTOPRIGHT},
    {Anchor::kStart, kOnEdge, Anchor::kEnd, kLastBorderPixel, HTBOTTOMLEFT},
    {Anchor::kEnd, kOnEdge, Anchor::kEnd, kOnEdge, HTBOTTOMRIGHT},
    {Anchor::kMiddle, kOnEdge, Anchor::kMiddle, kOnEdge, HTCLIENT},
};

// With a border of 8 pixels the three insets are 0, 7 and 8: the first and last pixels of the
// border, then the first pixel past it.
LONG InsetPixels(Inset inset, int border) {
  return inset == kOnEdge ? 0 : inset == kLastBorderPixel ? border - 1 : border;
}

// Horizontal insets use border.cx and vertical ones border.cy. With bounds from 100 to 900 and a
// border of 8, kEnd gives x 899 on the edge, 892 on the last border pixel and 891 on the first
// inner one.
POINT PointFor(const HitCase& hit, const RECT& bounds, SIZE border) {
  return {Place(hit.x, bounds.left, bounds.right, InsetPixels(hit.x_inset, border.cx)),
          Place(hit.y, bounds.top, bounds.bottom, InsetPixels(hit.y_inset, border.cy))};
}

// The frame thickness and the padding together make the resize border. The metrics are read at the
// window's own DPI, and the one padding metric serves both axes because Windows has no vertical
// counterpart.
SIZE SystemResizeBorder(HWND window) {
  const UINT dpi = GetDpiForWindow(window);
  const int padding = GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi);
  return {GetSystemMetricsForDpi(SM_CXSIZEFRAME, dpi) + padding,
          GetSystemMetricsForDpi(SM_CYSIZEFRAME, dpi) + padding};
}

TEST_F(AppWindowTest, BordersResizeAndTheViewLetsThemThrough) {
  const SIZE border = SystemResizeBorder(app_->window);
  // With a border of a single pixel, kOnEdge and kLastBorderPixel would be the same point and the
  // table would no longer test the border's depth.
  ASSERT_GT(border.cx, 1);
  ASSERT_GT(border.cy, 1);
  RECT bounds{};
  GetWindowRect(app_->window, &bounds);
  for (const HitCase& hit : kHitCases) {
    const POINT point = PointFor(hit, bounds, border);
    SCOPED_TRACE(::testing::Message() << "point " << point.x << "," << point.y);
    EXPECT_EQ(HitTest(app_->window, point), hit.expected);
    // HTTRANSPARENT makes the system ask the window underneath, in the same thread, so a press
    // over the view's edge reaches the parent's resize border. Inner points stay with the view.
    const LRESULT view_expected = hit.expected == HTCLIENT ? HTCLIENT : HTTRANSPARENT;
    EXPECT_EQ(HitTest(app_->view, point), view_expected);
  }
}

TEST_F(AppWindowTest, MaximisesOntoTheWorkAreaWithoutResizeBorders) {
  AllowAndShow();
  RECT restored{};
  GetWindowRect(app_->window, &restored);
  ShowWindow(app_->window, SW_MAXIMIZE);
  ASSERT_TRUE(IsZoomed(app_->window));

  const WindowGeometry geometry = GeometryOf(app_->window);
  // The centre of the restored rectangle selects the monitor whose work area the maximised window
  // is expected to fill.
  const POINT centre{(restored.left + restored.right) / 2, (restored.top + restored.bottom) / 2};
  EXPECT_EQ(geometry.window, WorkAreaAt(centre));
  EXPECT_EQ(geometry.client, geometry.window);
  // This column answers HTLEFT while the window is restored; maximised, it must count as content
  // for both the window and the view.
  const POINT left_edge{geometry.window.left, (geometry.window.top + geometry.window.bottom) / 2};
  EXPECT_EQ(HitTest(app_->window, left_edge), HTCLIENT);
  EXPECT_EQ(HitTest(app_->view, left_edge), HTCLIENT);

  ShowWindow(app_->window, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(app_->window));
  RECT after{};
  GetWindowRect(app_->window, &after);
  EXPECT_EQ(after, restored);
}

}  // namespace
}  // namespace kit_test
