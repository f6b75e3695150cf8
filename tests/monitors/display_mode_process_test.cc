// A real display-mode change while the real Orvik.exe runs: Wine broadcasts WM_DISPLAYCHANGE to
// every top-level window, and the host repaints its windows and has the view redrawn five times.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "display_settings.h"
#include "host/forced_redraws.h"
#include "host/orvik_launcher.h"
#include "monitor_layout.h"
#include "support/wait_until.h"

namespace orvik_test {
namespace {

// Wine's timers keep their period to a few ms; the margin is for a loaded machine.
constexpr int64_t kRedrawToleranceMs = 20;
// Longer than a period of the refresh timer: a redraw it owed would have come.
constexpr std::chrono::milliseconds kQuietTime(600);

TEST(DisplayModeProcessTest, AModeChangeRedrawsTheViewAtOnceAndFourTimesMore) {
  std::vector<Monitor> monitors = MonitorsLeftToRight();
  ASSERT_EQ(monitors.size(), 2u);
  auto orvik = StartDrivenOrvik();
  ASSERT_NE(orvik, nullptr);
  // The first frame, forced at the end of the main window's creation.
  ASSERT_TRUE(WaitUntil([&] { return ReadForcedRedraws(*orvik).count >= 1; }));
  const ForcedRedraws before = ReadForcedRedraws(*orvik);

  // The second display's mode: any display's change reaches every top-level window.
  const wchar_t* device = monitors[1].info.szDevice;
  DisplaySettingsRestorer restorer(device);
  ASSERT_EQ(ApplyListedMode(device), DISP_CHANGE_SUCCESSFUL);
  // Wine sends the broadcast, and the host has redrawn once, before the call returns.
  EXPECT_GE(RedrawTimesSince(before, ReadForcedRedraws(*orvik)).size(), 1u);
  std::vector<int64_t> times = WaitForRedrawsSince(*orvik, before, 5);
  EXPECT_TRUE(IsRefreshBurst(times, kRedrawToleranceMs));
  // The timer stopped on its fourth tick.
  EXPECT_FALSE(
      WaitUntil([&] { return ReadForcedRedraws(*orvik).count > before.count + 5; }, kQuietTime));
  EXPECT_TRUE(orvik->process->IsRunning());
  EXPECT_EQ(orvik->Stat("unansweredCalls"), 0);
}

}  // namespace
}  // namespace orvik_test
