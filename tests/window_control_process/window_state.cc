/*
 * Reads a window's state through Win32 queries and turns it into values that tests can compare and
 * print. Rectangles pass through BoxOf, and FactsOf gathers the single readings into one snapshot,
 * to be taken before and after an operation. The workspace helpers take their geometry from the
 * current test bed instead of from a window.
 */
#include "window_control_process/window_state.h"

#include "support/test_bed.h"

namespace orvik_test {
namespace {

MONITORINFO MonitorOf(HWND window) {
  MONITORINFO info = {};
  // GetMonitorInfoW fails unless the size is filled in. The nearest monitor is asked for, so a
  // window that lies off every screen still gets one.
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom
             << ")";
}

Box BoxOf(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

Box WindowBox(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return BoxOf(rect);
}

Box ClientBox(HWND window) {
  RECT rect = {};
  GetClientRect(window, &rect);
  return BoxOf(rect);
}

Box WorkAreaOf(HWND window) { return BoxOf(MonitorOf(window).rcWork); }

Box MonitorBoxOf(HWND window) { return BoxOf(MonitorOf(window).rcMonitor); }

Box NormalBox(HWND window) {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(window, &placement);
  return BoxOf(placement.rcNormalPosition);
}

// A 600 by 420 box in (0, 0)-(1920, 1040) gets left 1320 / 2 = 660 and top 620 / 2 = 310, so (660,
// 310)-(1260, 730). Right and bottom are added to the rounded corner, which keeps the size exact.
Box CentredIn(const Box& area, LONG width, LONG height) {
  LONG left = area.left + (area.width() - width) / 2;
  LONG top = area.top + (area.height() - height) / 2;
  return {left, top, left + width, top + height};
}

namespace {

// The work area's offset from the monitor's corner: (0, 30) with a 30-pixel bar along the top, (0,
// 0) with a bar at the bottom.
POINT WorkspaceOrigin() {
  const TestBed& bed = CurrentTestBed();
  return {bed.work_area.left - bed.monitor.left, bed.work_area.top - bed.monitor.top};
}

}  // namespace

Box InWorkspace(const Box& screen_box) {
  const POINT origin = WorkspaceOrigin();
  return {screen_box.left - origin.x, screen_box.top - origin.y, screen_box.right - origin.x,
          screen_box.bottom - origin.y};
}

bool WinePlacesLikeWindows() {
  const POINT origin = WorkspaceOrigin();
  return origin.x == 0 && origin.y == 0;
}

LONG_PTR StyleOf(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }

LONG_PTR ExStyleOf(HWND window) { return GetWindowLongPtrW(window, GWL_EXSTYLE); }

HWND FocusOf(HWND window) {
  // GetFocus would see just the calling thread's queue; this query also works for a thread of
  // another process.
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

HWND UpperOf(HWND a, HWND b) {
  // The walk starts at the top and goes down, so the first match is the higher window.
  for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
    if (window == a || window == b) return window;
  }
  return nullptr;
}

bool WindowFacts::operator==(const WindowFacts& other) const {
  return exists == other.exists && visible == other.visible && minimised == other.minimised &&
         maximised == other.maximised && rect == other.rect && style == other.style &&
         ex_style == other.ex_style && owner == other.owner;
}

std::ostream& operator<<(std::ostream& out, const WindowFacts& facts) {
  if (!facts.exists) return out << "{gone}";
  return out << "{visible " << facts.visible << ", minimised " << facts.minimised << ", maximised "
             << facts.maximised << ", rect " << facts.rect << ", style 0x" << std::hex
             << facts.style << ", ex style 0x" << facts.ex_style << std::dec << ", owner "
             << facts.owner << "}";
}

WindowFacts FactsOf(HWND window) {
  WindowFacts facts;
  facts.exists = IsWindow(window) != FALSE;
  // A window that is gone keeps the default fields, so two such snapshots compare equal.
  if (!facts.exists) return facts;
  facts.visible = IsWindowVisible(window) != FALSE;
  facts.minimised = IsIconic(window) != FALSE;
  facts.maximised = IsZoomed(window) != FALSE;
  facts.rect = WindowBox(window);
  facts.style = StyleOf(window);
  facts.ex_style = ExStyleOf(window);
  facts.owner = GetWindow(window, GW_OWNER);
  return facts;
}

}  // namespace orvik_test
