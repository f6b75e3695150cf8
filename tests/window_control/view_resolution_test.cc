/*
 * Checks how view ids, given directly or inside call arguments, lead to the top-level window that
 * holds the view, and that a window found this way accepts the custom frame. The fixture creates a
 * Flutter view controller, whose view answers to id 0, and moves its native window into a plain
 * test window. Lookup depends on the shared registrar, which each test installs through
 * UseRegistrar once the engine exists. Further views come from the test engine and sit in
 * top-level windows of their own.
 */
#include "window_control/view_resolution.h"

#include <flutter/dart_project.h>
#include <flutter/flutter_view_controller.h>
#include <flutter_standin_testing.h>
#include <flutter_windows.h>
#include <gtest/gtest.h>

#include <memory>

#include "test_window.h"
#include "window_control/content_subclass.h"
#include "window_control/frame_messages.h"
#include "window_control/window_chrome.h"
#include "window_control/window_control_state.h"
#include "window_control_fixture.h"

namespace window_control_test {
namespace {

using flutter::EncodableMap;
using flutter::EncodableValue;

EncodableValue Target(EncodableValue id) {
  return EncodableValue(EncodableMap{{EncodableValue("targetViewId"), std::move(id)}});
}

// An engine with the implicit view hosted in a top-level window, as the host has it.
class ViewResolutionTest : public WindowControlTest {
 protected:
  // The controller comes first because creating it is what gives CurrentEngine an engine to
  // return. Both pointers are asserted since the reparenting below and the tests use them
  // unchecked.
  void SetUp() override {
    WindowControlTest::SetUp();
    controller_ =
        std::make_unique<flutter::FlutterViewController>(640, 480, flutter::DartProject(L"data"));
    ASSERT_NE(controller_->view(), nullptr);
    engine_ = flutter_standin::CurrentEngine();
    ASSERT_NE(engine_, nullptr);
    // The host gets no recording child, so the view becomes its only one. Its outer size is 640 by
    // 480 (740 - 100 and 580 - 100), which leaves a client area smaller than the size given to the
    // controller.
    host_ = std::make_unique<TestWindow>(
        WindowSpec{L"view host", WS_OVERLAPPEDWINDOW, 0, {100, 100, 740, 580}, false, {}});
    SetParent(controller_->view()->GetNativeWindow(), host_->hwnd());
  }
  void TearDown() override {
    // The controller goes before the host: destroying a parent window also destroys its children,
    // which would take the view's window away while the controller still holds it.
    controller_.reset();
    host_.reset();
    WindowControlTest::TearDown();
  }

  // Kept out of SetUp so that a test can also look at the state without a registrar. It needs
  // engine_ to be set.
  void UseRegistrar() {
    window_control_registrar =
        FlutterDesktopEngineGetPluginRegistrar(engine_, "WindowControlChannel");
  }

  std::unique_ptr<flutter::FlutterViewController> controller_;
  std::unique_ptr<TestWindow> host_;
  FlutterDesktopEngineRef engine_ = nullptr;
};

TEST_F(ViewResolutionTest, ViewsResolveToTheirTopLevelWindows) {
  int64_t secondary = flutter_standin::CreateView(engine_, 300, 200, "secondary");
  // Id 0 belongs to the controller's own view, so a further view has to get 1 or more.
  ASSERT_GE(secondary, 1);
  HWND secondary_window = flutter_standin::ViewTopLevelWindow(engine_, secondary);
  ASSERT_NE(secondary_window, nullptr);
  // Visibility and enabled state play no part.
  ShowWindow(secondary_window, SW_HIDE);
  EnableWindow(secondary_window, FALSE);

  EXPECT_EQ(ResolveViewWindow(0), nullptr) << "no registrar yet";
  UseRegistrar();
  EXPECT_EQ(ResolveViewWindow(0), host_->hwnd());
  EXPECT_EQ(ResolveViewWindow(secondary), secondary_window);
  EXPECT_EQ(ResolveViewWindow(secondary + 100), nullptr);
  EXPECT_EQ(ResolveViewWindow(-1), nullptr);

  ASSERT_TRUE(flutter_standin::DestroyView(engine_, secondary));
  // The same id resolved a moment ago, so an answer remembered from the earlier lookup would fail
  // here.
  EXPECT_EQ(ResolveViewWindow(secondary), nullptr);
}

TEST_F(ViewResolutionTest, TargetsAreReadFromEitherIntegerKind) {
  int64_t secondary = flutter_standin::CreateView(engine_, 300, 200, "target");
  HWND secondary_window = flutter_standin::ViewTopLevelWindow(engine_, secondary);
  UseRegistrar();
  struct Case {
    const char* name;
    EncodableValue arguments;
    HWND expected;
  };
  // Zero is a real id and must not be taken for a missing one. A double or a string is refused
  // even though its value names an existing view, and an id under another key is not picked up.
  const Case cases[] = {
      {"32-bit", Target(EncodableValue(static_cast<int32_t>(secondary))), secondary_window},
      {"64-bit", Target(EncodableValue(secondary)), secondary_window},
      {"32-bit zero", Target(EncodableValue(int32_t{0})), host_->hwnd()},
      {"double", Target(EncodableValue(static_cast<double>(secondary))), nullptr},
      {"digits", Target(EncodableValue(std::to_string(secondary))), nullptr},
      {"null arguments", EncodableValue(), nullptr},
      {"other key",
       EncodableValue(EncodableMap{{EncodableValue("parentViewId"), EncodableValue(secondary)}}),
       nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveTargetWindow(&c.arguments), c.expected) << c.name;
  }
  // Here the pointer itself is null, unlike the "null arguments" row, which points to an empty
  // value.
  EXPECT_EQ(ResolveTargetWindow(nullptr), nullptr);
}

TEST_F(ViewResolutionTest, AViewWindowWithoutATopLevelParentIsItsOwnRoot) {
  UseRegistrar();
  HWND view = controller_->view()->GetNativeWindow();
  // Taken out of its host, the view window is a top-level window of its own.
  SetParent(view, nullptr);
  // SetParent does not touch WS_CHILD or WS_POPUP, so the style is switched by hand to match the
  // new position in the window tree.
  SetWindowLongPtrW(view, GWL_STYLE, (GetWindowLongPtrW(view, GWL_STYLE) & ~WS_CHILD) | WS_POPUP);
  EXPECT_EQ(ResolveViewWindow(0), view);
}

// Hands the engine's top-level window messages to the frame handling, as the host's delegate does.
bool FrameDelegate(HWND window, UINT message, WPARAM wparam, LPARAM lparam, void*,
                   LRESULT* result) {
  // Returning true tells the engine that the message is answered and that the result holds the
  // answer.
  return HandleFrameMessage(window, message, wparam, lparam, result);
}

TEST_F(ViewResolutionTest, AResolvedFlutterWindowTakesTheCustomFrame) {
  UseRegistrar();
  // Registered before the chrome is applied, so that the messages the frame change causes already
  // reach the frame handling.
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(window_control_registrar,
                                                                  FrameDelegate, nullptr);
  int64_t id = flutter_standin::CreateView(engine_, 400, 300, "custom frame");
  HWND window = ResolveViewWindow(id);
  ASSERT_NE(window, nullptr);
  HWND view = flutter_standin::ViewWindow(engine_, id);
  WindowChromeOptions options;
  options.show_system_title_bar = false;

  ApplyWindowChrome(window, options);

  RECT rect = {};
  GetWindowRect(window, &rect);
  RECT view_rect = {};
  GetWindowRect(view, &view_rect);
  // The view has to cover the outer rectangle, not just the area that the system borders would
  // leave.
  EXPECT_TRUE(RectEquals(view_rect, rect)) << Describe(view_rect) << " in " << Describe(rect);
  EXPECT_EQ(GetWindowLongPtrW(view, GWLP_WNDPROC),
            reinterpret_cast<LONG_PTR>(&ContentSubclassProc));
  // The view lies over the whole window and therefore receives the hit test, so its subclass has
  // to report the border. The point is in screen coordinates, one pixel inside the left edge and
  // 100 below the top, well away from the corners.
  EXPECT_EQ(SendMessageW(view, WM_NCHITTEST, 0, MAKELPARAM(rect.left + 1, rect.top + 100)), HTLEFT);
  // The view still paints and answers for itself inside the borders.
  EXPECT_EQ(SendMessageW(view, WM_ERASEBKGND, 0, 0), 1);

  // The window is destroyed while it still has the custom frame and nothing calls
  // ForgetWindowChrome here, so the content records have to be dropped in the course of the
  // destruction itself.
  ASSERT_TRUE(flutter_standin::DestroyView(engine_, id));
  EXPECT_TRUE(content_windows.empty());
  EXPECT_TRUE(content_owners.empty());
  // Unregistered last, so that the messages of the window's destruction still pass through the
  // delegate.
  FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate(window_control_registrar,
                                                                    FrameDelegate);
}

}  // namespace
}  // namespace window_control_test
