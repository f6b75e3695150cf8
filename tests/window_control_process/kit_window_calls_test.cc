// The main window under the custom-frame kit: the host's window calls beside the kit's size
// limits, its cut and its own window operations from the Dart side (the system commands the
// package posts, the placements it makes), in either order. Afterwards the window is what
// "isWindowFullscreenByViewId" and "isWindowMaximizedByViewId" answer, read from outside.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "window_control_process/orvik_windows_fixture.h"

namespace orvik_test {
namespace {

using flutter::EncodableMap;
using flutter::EncodableValue;

enum class Shape { kFullscreen, kMaximized, kNormal };

struct Step {
  bool host;  // a window call of the host, else a call of the kit's package
  std::string name;
  EncodableMap arguments;
};

Step Host(const std::string& method, bool fullscreen = false) {
  EncodableMap arguments = {{EncodableValue("targetViewId"), ViewId(0)}};
  if (method == "setWindowFullscreenByViewId") {
    arguments[EncodableValue("fullscreen")] = EncodableValue(fullscreen);
  }
  return {true, method, arguments};
}

Step Kit(const std::string& call, EncodableMap arguments = {}) { return {false, call, arguments}; }

EncodableMap RectArguments(const Box& box) {
  return {{EncodableValue("x"), EncodableValue(static_cast<int>(box.left))},
          {EncodableValue("y"), EncodableValue(static_cast<int>(box.top))},
          {EncodableValue("width"), EncodableValue(static_cast<int>(box.width()))},
          {EncodableValue("height"), EncodableValue(static_cast<int>(box.height()))}};
}

EncodableMap Size(int width, int height) {
  return {{EncodableValue("width"), EncodableValue(width)},
          {EncodableValue("height"), EncodableValue(height)}};
}

class KitWindowCallsTest : public OrvikWindowsTest {
 protected:
  void SetUp() override {
    OrvikWindowsTest::SetUp();
    const Box work = WorkAreaOf(main_window());
    // Inside the work area and inside the limits below at any DPI the test beds have.
    start_ = {work.left + 60, work.top + 50, work.left + 60 + 700, work.top + 50 + 500};
    moved_ = {work.left + 20, work.top + 30, work.left + 20 + 640, work.top + 30 + 480};
  }

  void TearDown() override {
    Run(Host("setWindowFullscreenByViewId", false));
    Run(Host("unmaximizeWindowByViewId"));
    Run(Kit("setMinSize", Size(0, 0)));
    Run(Kit("setMaxSize", Size(0, 0)));
    Run(Kit("setWindowCutOnMaximize", {{EncodableValue("value"), EncodableValue(0)}}));
    OrvikWindowsTest::TearDown();
  }

  // The kit's calls post to the window: the next round trip through the engine comes after them.
  void Run(const Step& step) {
    if (step.host) {
      EXPECT_EQ(session_->Reply(step.name, EncodableValue(step.arguments)), kNullReply)
          << step.name;
      return;
    }
    EncodableMap arguments = step.arguments;
    arguments[EncodableValue("call")] = EncodableValue(step.name);
    auto outcome = session_->orvik().driver->Command("kit", arguments, kProcessTimeout);
    EXPECT_TRUE(outcome && outcome->ok) << step.name;
    EXPECT_TRUE(session_->orvik().driver->Command("stats", {}, kProcessTimeout).has_value());
  }

  void PlaceAtStart() {
    Run(Host("setWindowFullscreenByViewId", false));
    Run(Host("unmaximizeWindowByViewId"));
    Run(Kit("setRect", RectArguments(start_)));
    ASSERT_EQ(WindowBox(main_window()), start_);
  }

  // The answers, and the window as they describe it.
  void ExpectShape(Shape shape, const Box& normal) {
    const HWND window = main_window();
    const bool fullscreen = shape == Shape::kFullscreen;
    const bool maximized = shape == Shape::kMaximized;
    EXPECT_EQ(Reply("isWindowFullscreenByViewId", Target(0)),
              fullscreen ? kTrueReply : kFalseReply);
    EXPECT_EQ(Reply("isWindowMaximizedByViewId", Target(0)), maximized ? kTrueReply : kFalseReply);
    EXPECT_EQ(IsZoomed(window) != FALSE, maximized);
    EXPECT_FALSE(IsIconic(window));
    const Box expected = fullscreen  ? MonitorBoxOf(window)
                         : maximized ? WorkAreaOf(window)
                                     : normal;
    EXPECT_EQ(WindowBox(window), expected);
    // Fullscreen takes the sizing frame away; every other shape has it.
    EXPECT_EQ((StyleOf(window) & WS_THICKFRAME) != 0, !fullscreen);
  }

  Box start_;
  Box moved_;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  Shape shape;
  Box normal;  // where a normal window ends up
};

TEST_F(KitWindowCallsTest, TheHostsCallsAndTheKitsOperationsInEitherOrder) {
  const Step enter = Host("setWindowFullscreenByViewId", true);
  const Step leave = Host("setWindowFullscreenByViewId", false);
  const Step kit_rect = Kit("setRect", RectArguments(moved_));
  const Step kit_position =
      Kit("setPosition", {{EncodableValue("x"), EncodableValue(static_cast<int>(moved_.left))},
                          {EncodableValue("y"), EncodableValue(static_cast<int>(moved_.top))}});
  // Moved, a fullscreen window keeps its monitor's size.
  const Box monitor = MonitorBoxOf(main_window());
  const Box moved_fullscreen = {moved_.left, moved_.top, moved_.left + monitor.width(),
                                moved_.top + monitor.height()};
  const std::vector<Case> cases = {
      {"fullscreen", {enter}, Shape::kFullscreen, start_},
      {"fullscreen, then left", {enter, leave}, Shape::kNormal, start_},
      {"fullscreen, then the kit's maximize", {enter, Kit("maximize")}, Shape::kMaximized, start_},
      {"the kit's maximize, then fullscreen", {Kit("maximize"), enter}, Shape::kFullscreen, start_},
      {"the kit's maximize, fullscreen, then left",
       {Kit("maximize"), enter, leave},
       Shape::kMaximized,
       start_},
      {"fullscreen, then the kit's restore", {enter, Kit("restore")}, Shape::kFullscreen, start_},
      {"maximize, then the kit's restore",
       {Host("maximizeWindowByViewId"), Kit("restore")},
       Shape::kNormal,
       start_},
      {"the kit's minimize, then fullscreen", {Kit("minimize"), enter}, Shape::kFullscreen, start_},
      {"fullscreen, then the kit's rect", {enter, kit_rect}, Shape::kNormal, moved_},
      {"the kit's rect, then fullscreen", {kit_rect, enter}, Shape::kFullscreen, moved_},
      {"fullscreen, then the kit's position",
       {enter, kit_position},
       Shape::kNormal,
       moved_fullscreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceAtStart();
    for (const Step& step : c.steps) Run(step);
    ExpectShape(c.shape, c.normal);
  }
}

// Limits smaller than the monitor hold the window everywhere but in fullscreen, which covers the
// whole monitor, taskbar included; leaving gives the limits and the placement back.
TEST_F(KitWindowCallsTest, FullscreenCoversTheMonitorWhateverTheKitsLimits) {
  PlaceAtStart();
  // Smaller than where the window starts, at 96 DPI and at 144.
  Run(Kit("setMinSize", Size(200, 150)));
  Run(Kit("setMaxSize", Size(400, 300)));
  const double scale = GetDpiForWindow(main_window()) / 96.0;
  const Box limited = {start_.left, start_.top, start_.left + static_cast<LONG>(400 * scale),
                       start_.top + static_cast<LONG>(300 * scale)};
  Run(Kit("setRect", RectArguments(start_)));
  ASSERT_EQ(WindowBox(main_window()), limited) << "the limits hold";

  Run(Host("setWindowFullscreenByViewId", true));
  ExpectShape(Shape::kFullscreen, limited);
  Run(Host("setWindowFullscreenByViewId", false));
  ExpectShape(Shape::kNormal, limited);
  Run(Kit("setRect", RectArguments(moved_)));
  EXPECT_EQ(WindowBox(main_window()).width(), limited.width()) << "the limits hold again";
}

// The kit widens the client area of a maximised window by its cut; the window itself is the work
// area, and restoring puts it back.
TEST_F(KitWindowCallsTest, MaximiseAndRestoreWithACut) {
  PlaceAtStart();
  Run(Kit("setWindowCutOnMaximize", {{EncodableValue("value"), EncodableValue(8)}}));
  Run(Host("maximizeWindowByViewId"));
  ExpectShape(Shape::kMaximized, start_);
  const double scale = GetDpiForWindow(main_window()) / 96.0;
  const LONG sides = static_cast<LONG>(std::ceil(8 * scale));
  const Box work = WorkAreaOf(main_window());
  EXPECT_EQ(ClientBox(main_window()).width(), work.width() + 2 * sides);
  Run(Host("unmaximizeWindowByViewId"));
  ExpectShape(Shape::kNormal, start_);
}

// The package's message reaches the kit through the host's window untouched: the kit runs what
// it carries and frees its record.
TEST_F(KitWindowCallsTest, ThePackagesPostedTitleReachesTheKit) {
  Run(Kit("setTitle", {{EncodableValue("title"), EncodableValue("Orvik \xE2\x80\x94 kit")}}));
  wchar_t title[64] = {};
  GetWindowTextW(main_window(), title, 64);
  EXPECT_EQ(std::wstring(title), L"Orvik \u2014 kit");
  // A second start finds the running copy by its title.
  Run(Kit("setTitle", {{EncodableValue("title"), EncodableValue("Orvik")}}));
  GetWindowTextW(main_window(), title, 64);
  EXPECT_EQ(std::wstring(title), L"Orvik");
}

}  // namespace
}  // namespace orvik_test
