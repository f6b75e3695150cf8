#include "flutter_window.h"

#include <flutter_standin_testing.h>
#include <flutter_windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/refusing_project.h"
#include "support/test_plugins.h"

namespace {

constexpr UINT kConsumedMessage = WM_APP + 1;
constexpr LRESULT kConsumedResult = 42;

// A top-level window delegate registered with the engine, as a plugin would: records what it
// is offered and consumes the messages it is told to.
struct DelegateLog {
  std::vector<UINT> seen;
  std::vector<UINT> consume;

  bool Saw(UINT message) const {
    for (UINT m : seen) {
      if (m == message) return true;
    }
    return false;
  }

  static bool Delegate(HWND, UINT message, WPARAM, LPARAM, void* user_data, LRESULT* result) {
    auto* log = static_cast<DelegateLog*>(user_data);
    log->seen.push_back(message);
    for (UINT m : log->consume) {
      if (m == message) {
        *result = kConsumedResult;
        return true;
      }
    }
    return false;
  }
};

class FlutterWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<FlutterWindow>(flutter::DartProject(L"data"),
                                              orvik_test::RegisterPluginsOfThisProcess);
    ASSERT_TRUE(window_->Create(L"Orvik test", {0, 0}, {800, 600}));
    engine_ = flutter_standin::CurrentEngine();
    ASSERT_NE(engine_, nullptr);
    FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(
        FlutterDesktopEngineGetPluginRegistrar(engine_, "RoutingTest"), DelegateLog::Delegate,
        &log_);
  }

  // As at the end of the host's message loop: the native window goes before the object.
  void TearDown() override { window_->Destroy(); }

  LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    return SendMessageW(window_->Handle(), message, wparam, lparam);
  }

  std::unique_ptr<FlutterWindow> window_;
  FlutterDesktopEngineRef engine_ = nullptr;
  DelegateLog log_;
};

TEST_F(FlutterWindowTest, HostsTheViewAndForcesAFirstFrame) {
  HWND view = flutter_standin::ViewWindow(engine_, 0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(GetParent(view), window_->Handle());
  RECT client = window_->ClientArea();
  RECT view_rect = {};
  GetClientRect(view, &view_rect);
  EXPECT_EQ(view_rect.right, client.right);
  EXPECT_EQ(view_rect.bottom, client.bottom);
  EXPECT_EQ(flutter_standin::ForcedRedrawCount(engine_), 1);
  // Created hidden, and the host does not show it.
  EXPECT_FALSE(IsWindowVisible(window_->Handle()));
}

TEST_F(FlutterWindowTest, HitTestingNeverReachesTheEngine) {
  log_.consume = {WM_NCHITTEST};
  RECT rect = {};
  GetWindowRect(window_->Handle(), &rect);
  LPARAM centre = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  EXPECT_EQ(Send(WM_NCHITTEST, 0, centre), HTCLIENT);
  EXPECT_FALSE(log_.Saw(WM_NCHITTEST));
}

TEST_F(FlutterWindowTest, TheEngineAnswersBeforeTheWindow) {
  log_.consume = {kConsumedMessage};
  EXPECT_EQ(Send(kConsumedMessage), kConsumedResult);
  // Not consumed: offered to the engine, then answered by the window.
  EXPECT_EQ(Send(WM_APP + 2), 0);
  EXPECT_TRUE(log_.Saw(WM_APP + 2));
}

TEST_F(FlutterWindowTest, FontChangesReloadTheEngineFontsUnlessTheEngineConsumedThem) {
  Send(WM_FONTCHANGE);
  EXPECT_EQ(flutter_standin::FontReloadCount(engine_), 1);
  EXPECT_TRUE(log_.Saw(WM_FONTCHANGE));

  log_.consume = {WM_FONTCHANGE};
  EXPECT_EQ(Send(WM_FONTCHANGE), kConsumedResult);
  EXPECT_EQ(flutter_standin::FontReloadCount(engine_), 1);
}

TEST_F(FlutterWindowTest, ClosingReleasesTheViewControllerAndItsEngine) {
  HWND view = flutter_standin::ViewWindow(engine_, 0);
  window_->SetExitOnClose(true);
  Send(WM_CLOSE);
  EXPECT_EQ(window_->Handle(), nullptr);
  EXPECT_EQ(flutter_standin::CurrentEngine(), nullptr);
  EXPECT_FALSE(IsWindow(view));
  MSG quit;
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(FlutterWindowCreationTest, FailsWhenTheEngineRefusesToStart) {
  orvik_test::RefusingProjectFolder refusing;
  ASSERT_TRUE(refusing.ok());
  FlutterWindow window(flutter::DartProject(refusing.path()),
                       orvik_test::RegisterPluginsOfThisProcess);
  EXPECT_FALSE(window.Create(L"Orvik test", {0, 0}, {800, 600}));
  EXPECT_EQ(flutter_standin::CurrentEngine(), nullptr);
  // The refused window keeps its failed controller, but answers its messages without it: the
  // embedding stops the process when it is handed a controller without engine or view.
  HWND handle = window.Handle();
  ASSERT_TRUE(IsWindow(handle));
  EXPECT_EQ(SendMessageW(handle, WM_FONTCHANGE, 0, 0), 0);
  EXPECT_EQ(SendMessageW(handle, WM_APP + 2, 0, 0), 0);
  EXPECT_EQ(SendMessageW(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"renamed")), TRUE);
  wchar_t title[16] = {};
  GetWindowTextW(handle, title, 16);
  EXPECT_STREQ(title, L"renamed");
  SendMessageW(handle, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(handle));
}

TEST(FlutterWindowCreationTest, CanBeDestroyedAndCreatedAgain) {
  FlutterWindow window(flutter::DartProject(L"data"), orvik_test::RegisterPluginsOfThisProcess);
  ASSERT_TRUE(window.Create(L"Orvik test", {0, 0}, {800, 600}));
  HWND handle = window.Handle();
  window.Destroy();
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(flutter_standin::CurrentEngine(), nullptr);
  // The object can create its window again, with a new engine.
  ASSERT_TRUE(window.Create(L"Orvik test", {0, 0}, {800, 600}));
  EXPECT_NE(flutter_standin::CurrentEngine(), nullptr);
}

}  // namespace
