// The lifecycle states the engine sends on "flutter/lifecycle" once the Dart side listens there,
// derived from the top-level window's messages and the view's focus.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "host_like_window.h"
#include "support/wait_until.h"

namespace {

using orvik_test::HostLikeWindow;

// Owns a second visible window on the same thread, so that a test can move the focus away from the
// view without leaving the process.
class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    other_ = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 0, 100,
                             100, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(other_);
    EngineTest::TearDown();
  }
  // The states sent since the last call.
  std::vector<std::string> TakeStates() {
    // Pumps first, so that states which depend on queued messages are sent before the list is
    // read.
    orvik_test::PumpMessages();
    std::vector<std::string> states;
    for (const auto& bytes : flutter_standin::ReceivedOn(engine_, "flutter/lifecycle")) {
      states.emplace_back(bytes.begin(), bytes.end());
    }
    flutter_standin::ClearReceivedMessages(engine_);
    return states;
  }
  HWND View() {
    return FlutterDesktopViewGetHWND(FlutterDesktopViewControllerGetView(controller_));
  }

  HWND other_ = nullptr;
};

TEST_F(LifecycleTest, StatesFollowShowingMinimisingRestoringFocusAndDestruction) {
  HostLikeWindow window(controller_);
  SetParent(View(), window.hwnd());
  ShowWindow(window.hwnd(), SW_SHOWNOACTIVATE);
  SetFocus(View());
  EXPECT_TRUE(TakeStates().empty()) << "nothing before the Dart side listens";
  // Focus starts out elsewhere, so the first step below is a real change and must produce a state.
  SetFocus(other_);

  flutter_standin::Listen(engine_, "flutter/lifecycle");
  EXPECT_TRUE(TakeStates().empty()) << "listening alone sends nothing";
  struct Step {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture and get the windows as arguments.
    void (*act)(HWND window, HWND view, HWND other);
    // An empty list means that the step must send nothing, as when maximising a window that is
    // already shown.
    std::vector<std::string> states;
  } steps[] = {
      {"focus", [](HWND, HWND view, HWND) { SetFocus(view); }, {"AppLifecycleState.resumed"}},
      {"focus away",
       [](HWND, HWND, HWND other) { SetFocus(other); },
       {"AppLifecycleState.inactive"}},
      {"focus back", [](HWND, HWND view, HWND) { SetFocus(view); }, {"AppLifecycleState.resumed"}},
      {"focus away again",
       [](HWND, HWND, HWND other) { SetFocus(other); },
       {"AppLifecycleState.inactive"}},
      {"minimise",
       [](HWND window, HWND, HWND) { ShowWindow(window, SW_SHOWMINNOACTIVE); },
       {"AppLifecycleState.hidden"}},
      {"restore",
       [](HWND window, HWND, HWND) { ShowWindow(window, SW_SHOWNOACTIVATE); },
       {"AppLifecycleState.inactive"}},
      {"maximise", [](HWND window, HWND, HWND) { ShowWindow(window, SW_MAXIMIZE); }, {}},
      {"hide",
       [](HWND window, HWND, HWND) { ShowWindow(window, SW_HIDE); },
       {"AppLifecycleState.hidden"}},
      {"show",
       [](HWND window, HWND, HWND) { ShowWindow(window, SW_SHOWNOACTIVATE); },
       {"AppLifecycleState.inactive"}},
      {"focus once shown",
       [](HWND, HWND view, HWND) { SetFocus(view); },
       {"AppLifecycleState.resumed"}},
  };
  // The order matters, since each step starts from the state the last one left. Restoring after
  // minimising gives "inactive" and not "resumed", because the focus went to the other window
  // before.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act(window.hwnd(), View(), other_);
    EXPECT_EQ(TakeStates(), step.states);
  }
  // The view goes with the window; whether its focus goes first is the system's order.
  DestroyWindow(window.hwnd());
  std::vector<std::string> states = TakeStates();
  // Guards the call to back(), which is undefined on an empty vector.
  ASSERT_FALSE(states.empty());
  // Only the last state is fixed; an "inactive" may come before it if the focus goes first.
  EXPECT_EQ(states.back(), "AppLifecycleState.hidden");
}

}  // namespace
