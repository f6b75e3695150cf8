/*
 * Applies a listed mode to the second display and checks that top-level windows on both monitors
 * receive WM_DISPLAYCHANGE. RecordingProc files each message in g_display_changes under its
 * window, and the test waits for an entry from both windows before comparing the first one with
 * the primary display's settings. The window class has to be registered before the windows are
 * created.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "display_settings.h"
#include "monitor_layout.h"
#include "support/wait_until.h"
#include "top_level_window.h"

namespace orvik_test {
namespace {

constexpr wchar_t kClassName[] = L"OrvikDisplayChangeTestWindow";

// The message's two parameters as received; resolution packs the width in its low word and the
// height in its high word.
struct DisplayChange {
  WPARAM bits_per_pixel;
  LPARAM resolution;
};

// The WM_DISPLAYCHANGE messages each window received.
std::map<HWND, std::vector<DisplayChange>> g_display_changes;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DISPLAYCHANGE) g_display_changes[window].push_back({wparam, lparam});
  // WM_NCDESTROY is the last message a window gets. Dropping its entry keeps old messages from
  // being credited to a later window that reuses the handle.
  if (message == WM_NCDESTROY) g_display_changes.erase(window);
  return DefWindowProcW(window, message, wparam, lparam);
}

void RegisterRecordingClass() {
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = RecordingProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = kClassName;
  RegisterClassW(&window_class);
}

TEST(DisplayChangeTest, ApplyingAModeToTheSecondDisplaySendsWmDisplayChangeToTopLevelWindows) {
  std::vector<Monitor> monitors = MonitorsLeftToRight();
  ASSERT_EQ(monitors.size(), 2u);
  RegisterRecordingClass();
  UniqueWindow on_first = ShowTopLevelWindow(kClassName, {100, 100, 500, 400});
  UniqueWindow on_second = ShowTopLevelWindow(kClassName, {2100, 200, 2500, 500});
  ASSERT_TRUE(on_first && on_second);

  const wchar_t* device = monitors[1].info.szDevice;
  // The restorer keeps a pointer into monitors, which is declared earlier and therefore outlives
  // it.
  DisplaySettingsRestorer restorer(device);
  ASSERT_EQ(ApplyListedMode(device), DISP_CHANGE_SUCCESSFUL);

  ASSERT_TRUE(WaitUntil([&] {
    // Indexing creates an empty list for a window that has no message yet, so the condition simply
    // stays false until both have one.
    return !g_display_changes[on_first.get()].empty() &&
           !g_display_changes[on_second.get()].empty();
  }));
  // The message describes the primary display, whichever display changed.
  DEVMODEW primary = {};
  primary.dmSize = sizeof(primary);
  ASSERT_TRUE(EnumDisplaySettingsW(monitors[0].info.szDevice, ENUM_CURRENT_SETTINGS, &primary));
  for (HWND window : {on_first.get(), on_second.get()}) {
    const DisplayChange& change = g_display_changes[window].front();
    EXPECT_EQ(change.bits_per_pixel, primary.dmBitsPerPel);
    EXPECT_EQ(LOWORD(change.resolution), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(HIWORD(change.resolution), GetSystemMetrics(SM_CYSCREEN));
  }
  // Nothing moved: the second monitor is where it was.
  std::vector<Monitor> after = MonitorsLeftToRight();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(RectText(after[1].info.rcMonitor), RectText(kSecondMonitor));
}

}  // namespace
}  // namespace orvik_test
