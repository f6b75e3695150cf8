// The lifecycle states the engine sends on "flutter/lifecycle" once the Dart side listens there,
// derived from the top-level window's messages and the view's size and focus: as today's engine
// works them out, in one task per burst of changes, and as the 2024 release stepped through them.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "host_like_window.h"
#include "support/wait_until.h"

namespace {

using orvik_test::HostLikeWindow;
using States = std::vector<std::string>;

enum class Release { kToday, k2024 };

class LifecycleTest : public EngineTest, public ::testing::WithParamInterface<Release> {
 protected:
  void SetUp() override {
    // The engine reads which release it plays when it is created.
    SetEnvironmentVariableW(L"FLUTTER_STANDIN_RELEASE",
                            GetParam() == Release::k2024 ? L"2024" : nullptr);
    EngineTest::SetUp();
    SetEnvironmentVariableW(L"FLUTTER_STANDIN_RELEASE", nullptr);
    other_ = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 0, 100,
                             100, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(other_);
    EngineTest::TearDown();
  }
  // The states sent since the last call.
  States TakeStates() {
    orvik_test::PumpMessages();
    States states;
    for (const auto& bytes : flutter_standin::ReceivedOn(engine_, "flutter/lifecycle")) {
      states.emplace_back(bytes.begin(), bytes.end());
    }
    flutter_standin::ClearReceivedMessages(engine_);
    return states;
  }
  HWND View() {
    return FlutterDesktopViewGetHWND(FlutterDesktopViewControllerGetView(controller_));
  }
  bool Today() const { return GetParam() == Release::kToday; }

  HWND other_ = nullptr;
};

constexpr char kResumed[] = "AppLifecycleState.resumed";
constexpr char kInactive[] = "AppLifecycleState.inactive";
constexpr char kHidden[] = "AppLifecycleState.hidden";

TEST_P(LifecycleTest, StatesFollowTheWindowAndTheView) {
  HostLikeWindow window(controller_);
  window.SetContent(View());
  ShowWindow(window.hwnd(), SW_SHOWNOACTIVATE);
  SetFocus(View());
  EXPECT_TRUE(TakeStates().empty()) << "nothing before the Dart side listens";
  SetFocus(other_);
  EXPECT_TRUE(TakeStates().empty());

  flutter_standin::Listen(engine_, "flutter/lifecycle");
  EXPECT_TRUE(TakeStates().empty()) << "listening alone sends nothing";
  struct Step {
    const char* name;
    void (*act)(HWND window, HWND view, HWND other);
    States today;
    States release_2024;
  } steps[] = {
      {"focus", [](HWND, HWND view, HWND) { SetFocus(view); }, {kResumed}, {kResumed}},
      {"focus away", [](HWND, HWND, HWND other) { SetFocus(other); }, {kInactive}, {kInactive}},
      {"focus back", [](HWND, HWND view, HWND) { SetFocus(view); }, {kResumed}, {kResumed}},
      // Focus leaves the view and comes back before the loop runs again: one update, no change.
      {"focus away and back at once",
       [](HWND, HWND view, HWND other) {
         SetFocus(other);
         SetFocus(view);
       },
       {},
       {kInactive, kResumed}},
      {"focus away again",
       [](HWND, HWND, HWND other) { SetFocus(other); },
       {kInactive},
       {kInactive}},
      // The window and the view it fills both hide.
      {"minimise",
       [](HWND window, HWND, HWND) { ShowWindow(window, SW_SHOWMINNOACTIVE); },
       {kHidden},
       {kHidden}},
      {"restore",
       [](HWND window, HWND, HWND) { ShowWindow(window, SW_SHOWNOACTIVATE); },
       {kInactive},
       {kInactive}},
      {"maximise", [](HWND window, HWND, HWND) { ShowWindow(window, SW_MAXIMIZE); }, {}, {}},
      // A hidden window does not resize its view: the view still counts as visible.
      {"hide", [](HWND window, HWND, HWND) { ShowWindow(window, SW_HIDE); }, {}, {}},
      {"show", [](HWND window, HWND, HWND) { ShowWindow(window, SW_SHOWNOACTIVATE); }, {}, {}},
      {"focus once shown", [](HWND, HWND view, HWND) { SetFocus(view); }, {kResumed}, {kResumed}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act(window.hwnd(), View(), other_);
    EXPECT_EQ(TakeStates(), Today() ? step.today : step.release_2024);
  }
}

TEST_P(LifecycleTest, TheAppHidesOnlyWhenTheWindowAndItsViewDo) {
  HostLikeWindow window(controller_);
  window.SetContent(View());
  ShowWindow(window.hwnd(), SW_SHOWNOACTIVATE);
  flutter_standin::Listen(engine_, "flutter/lifecycle");
  TakeStates();
  // The top-level window is still shown; only its view has no size left.
  MoveWindow(View(), 0, 0, 0, 0, TRUE);
  EXPECT_EQ(TakeStates(), States{});
  MoveWindow(View(), 0, 0, 50, 50, TRUE);
  ShowWindow(window.hwnd(), SW_HIDE);
  MoveWindow(View(), 0, 0, 0, 0, TRUE);
  EXPECT_EQ(TakeStates(), States{kHidden});
}

INSTANTIATE_TEST_SUITE_P(Releases, LifecycleTest,
                         ::testing::Values(Release::kToday, Release::k2024),
                         [](const ::testing::TestParamInfo<Release>& info) {
                           return info.param == Release::kToday ? "Today" : "Release2024";
                         });

}  // namespace
