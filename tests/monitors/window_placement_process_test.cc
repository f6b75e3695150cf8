// Window-control operations of the real Orvik.exe on the two-monitor desktop: which monitor they
// take, read through the Win32 API from outside the process. Runs alone: it sets the foreground.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "driven_window_control.h"
#include "host/orvik_launcher.h"
#include "monitor_layout.h"
#include "support/wait_until.h"
#include "top_level_window.h"

namespace orvik_test {
namespace {

using flutter::EncodableValue;

constexpr LONG_PTR kFrameStyles = WS_CAPTION | WS_THICKFRAME;
constexpr LONG_PTR kEdgeExStyles =
    WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;

// A point inside each monitor, from the left, where a window is put before an operation.
POINT InsideOf(const Monitor& monitor) {
  return {monitor.info.rcMonitor.left + 100, monitor.info.rcMonitor.top + 120};
}

WINDOWPLACEMENT PlacementOf(HWND window) {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  EXPECT_TRUE(GetWindowPlacement(window, &placement));
  return placement;
}

class WindowPlacementProcessTest : public testing::Test {
 protected:
  void SetUp() override {
    monitors_ = MonitorsLeftToRight();
    ASSERT_EQ(monitors_.size(), 2u);
    orvik_ = StartDrivenOrvik();
    ASSERT_NE(orvik_, nullptr);
  }
  void TearDown() override {
    if (orvik_) {
      EXPECT_EQ(orvik_->Stat("unansweredCalls"), 0);
    }
  }

  // An engine window whose top-left corner is at |where|.
  EngineWindow WindowAt(POINT where, int width = 640, int height = 480) {
    std::optional<EngineWindow> created = CreateEngineWindow(*orvik_, "Placed", width, height);
    if (!created) {
      ADD_FAILURE() << "createWindow failed";
      return {};
    }
    EXPECT_TRUE(MoveWindowTo(created->window, where.x, where.y));
    return *created;
  }

  // The reply to "isWindowFullscreenByViewId": a success envelope around true (01) or false (02).
  std::optional<std::vector<uint8_t>> IsFullscreen(int64_t view_id) {
    return CallWindowControl(*orvik_, "isWindowFullscreenByViewId",
                             {{EncodableValue("targetViewId"), EncodableValue(view_id)}});
  }

  std::vector<Monitor> monitors_;
  std::unique_ptr<DrivenOrvik> orvik_;
};

TEST_F(WindowPlacementProcessTest, CentresOnTheMonitorOfAnotherProcesssForegroundWindow) {
  // Wider and taller than the second monitor: there the offsets are negative and odd, and the
  // halves are truncated toward zero (-21 / 2 is -10).
  std::optional<EngineWindow> target = CreateEngineWindow(*orvik_, "Centred", 1301, 1031);
  ASSERT_TRUE(target);
  const RECT initial = WindowRect(target->window);
  const int width = initial.right - initial.left;
  const int height = initial.bottom - initial.top;
  for (int index : {1, 0}) {
    SCOPED_TRACE(index == 1 ? "foreground on the second monitor" : "then on the first");
    POINT inside = InsideOf(monitors_[index]);
    UniqueWindow foreground =
        ShowTopLevelWindow(L"STATIC", {inside.x, inside.y, inside.x + 400, inside.y + 300});
    ASSERT_TRUE(foreground);
    SetForegroundWindow(foreground.get());
    PumpMessages();
    ASSERT_EQ(GetForegroundWindow(), foreground.get());

    ASSERT_TRUE(OperateOnView(*orvik_, "centerWindowOnCurrentScreen", target->view_id));
    const RECT& work = monitors_[index].info.rcWork;
    const int left = work.left + ((work.right - work.left) - width) / 2;
    const int top = work.top + ((work.bottom - work.top) - height) / 2;
    EXPECT_EQ(RectText(WindowRect(target->window)),
              RectText({left, top, left + width, top + height}));
    // The operation neither activates the target nor changes the foreground.
    EXPECT_EQ(GetForegroundWindow(), foreground.get());
  }
}

TEST_F(WindowPlacementProcessTest, FullscreenCoversTheWholeMonitorOfTheWindow) {
  for (int index : {1, 0}) {
    SCOPED_TRACE(index == 1 ? "on the second monitor" : "on the first");
    EngineWindow placed = WindowAt(InsideOf(monitors_[index]));
    ASSERT_NE(placed.window, nullptr);
    const RECT before = WindowRect(placed.window);
    const LONG_PTR style = GetWindowLongPtrW(placed.window, GWL_STYLE);
    const LONG_PTR ex_style = GetWindowLongPtrW(placed.window, GWL_EXSTYLE);
    const WINDOWPLACEMENT placement = PlacementOf(placed.window);
    ASSERT_EQ(style & kFrameStyles, kFrameStyles);

    ASSERT_TRUE(OperateOnView(*orvik_, "setWindowFullscreenByViewId", placed.view_id,
                              {{EncodableValue("fullscreen"), EncodableValue(true)}}));
    EXPECT_EQ(RectText(WindowRect(placed.window)), RectText(monitors_[index].info.rcMonitor));
    EXPECT_EQ(GetWindowLongPtrW(placed.window, GWL_STYLE), style & ~kFrameStyles);
    EXPECT_EQ(GetWindowLongPtrW(placed.window, GWL_EXSTYLE), ex_style & ~kEdgeExStyles);
    EXPECT_EQ(IsFullscreen(placed.view_id), std::vector<uint8_t>({0x00, 0x01}));

    ASSERT_TRUE(OperateOnView(*orvik_, "setWindowFullscreenByViewId", placed.view_id,
                              {{EncodableValue("fullscreen"), EncodableValue(false)}}));
    EXPECT_EQ(RectText(WindowRect(placed.window)), RectText(before));
    EXPECT_EQ(GetWindowLongPtrW(placed.window, GWL_STYLE), style);
    EXPECT_EQ(GetWindowLongPtrW(placed.window, GWL_EXSTYLE), ex_style);
    const WINDOWPLACEMENT after = PlacementOf(placed.window);
    EXPECT_EQ(RectText(after.rcNormalPosition), RectText(placement.rcNormalPosition));
    EXPECT_EQ(after.showCmd, placement.showCmd);
    EXPECT_EQ(IsFullscreen(placed.view_id), std::vector<uint8_t>({0x00, 0x02}));
  }
}

TEST_F(WindowPlacementProcessTest, ACustomChromeWindowMaximisesOntoTheWorkAreaOfItsMonitor) {
  for (int index : {1, 0}) {
    SCOPED_TRACE(index == 1 ? "on the second monitor" : "on the first");
    const MONITORINFOEXW& monitor = monitors_[index].info;
    const RECT& work = monitor.rcWork;
    EngineWindow custom = WindowAt(InsideOf(monitors_[index]));
    EngineWindow framed = WindowAt(InsideOf(monitors_[index]));
    ASSERT_TRUE(custom.window && framed.window);
    ASSERT_TRUE(OperateOnView(*orvik_, "configureWindowChromeByViewId", custom.view_id,
                              {{EncodableValue("showSystemTitleBar"), EncodableValue(false)}}));
    ASSERT_EQ(GetWindowLongPtrW(custom.window, GWL_STYLE) & WS_CAPTION, 0);

    // What the window tells Windows about its maximised size, asked from here. The position is
    // relative to the monitor the window is maximised on.
    MINMAXINFO limits = {};
    DWORD_PTR handled = 1;
    ASSERT_TRUE(SendMessageTimeoutW(custom.window, WM_GETMINMAXINFO, 0,
                                    reinterpret_cast<LPARAM>(&limits), SMTO_NORMAL,
                                    static_cast<UINT>(kProcessTimeout.count() * 1000), &handled));
    EXPECT_EQ(handled, 0u);
    EXPECT_EQ(limits.ptMaxPosition.x, work.left - monitor.rcMonitor.left);
    EXPECT_EQ(limits.ptMaxPosition.y, work.top - monitor.rcMonitor.top);
    EXPECT_EQ(limits.ptMaxSize.x, work.right - work.left);
    EXPECT_EQ(limits.ptMaxSize.y, work.bottom - work.top);
    EXPECT_EQ(limits.ptMaxTrackSize.x, limits.ptMaxSize.x);
    EXPECT_EQ(limits.ptMaxTrackSize.y, limits.ptMaxSize.y);

    ASSERT_TRUE(OperateOnView(*orvik_, "maximizeWindowByViewId", custom.view_id));
    ASSERT_TRUE(OperateOnView(*orvik_, "maximizeWindowByViewId", framed.view_id));
    EXPECT_TRUE(IsZoomed(custom.window));
    EXPECT_TRUE(IsZoomed(framed.window));
    // The size of the work area exactly, where a window with the system frame hangs its sizing
    // frame outside it.
    const RECT maximised = WindowRect(custom.window);
    EXPECT_EQ(maximised.right - maximised.left, work.right - work.left);
    EXPECT_EQ(maximised.bottom - maximised.top, work.bottom - work.top);
    // Windows places a maximised window at the position taken relative to its monitor; Wine 8
    // takes it as screen coordinates, and puts a window maximised on the second monitor at the
    // origin of the first. The two agree where the monitor's origin is the screen's.
    if (monitor.rcMonitor.left == 0 && monitor.rcMonitor.top == 0) {
      EXPECT_EQ(RectText(maximised), RectText(work));
    }
    RECT padded = work;
    InflateRect(&padded, GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER),
                GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER));
    EXPECT_EQ(RectText(WindowRect(framed.window)), RectText(padded));
  }
}

}  // namespace
}  // namespace orvik_test
