#include "channel_fixture.h"

#include <flutter/dart_project.h>

#include <utility>

#include "support/test_plugins.h"
#include "support/wait_until.h"

namespace window_control_test {

using flutter::EncodableValue;

void ChannelTest::SetUp() {
  WindowControlTest::SetUp();
  window_ = std::make_unique<FlutterWindow>(flutter::DartProject(L"data"),
                                            orvik_test::RegisterPluginsOfThisProcess);
  ASSERT_TRUE(window_->Create(L"Orvik test", {20, 20}, {800, 600}));
  engine_ = flutter_standin::CurrentEngine();
  ASSERT_NE(engine_, nullptr);
}

void ChannelTest::TearDown() {
  // TearDown also runs after a failed assertion in SetUp, so the engine and the window may both be
  // missing here.
  if (engine_) {
    EXPECT_EQ(flutter_standin::UnansweredCallCount(engine_), 0u);
  }
  // As at the end of the host's message loop: the native window goes before the object.
  if (window_) window_->Destroy();
  window_.reset();
  // Handles what the destruction left in the queue before the base fixture cleans up.
  orvik_test::PumpMessages();
  WindowControlTest::TearDown();
}

std::optional<Bytes> ChannelTest::Call(const std::string& method, const EncodableValue& arguments) {
  return flutter_standin::SendToHost(engine_, "lark_pane/window_control",
                                     orvik_test::CallBytes(method, arguments));
}

int64_t ChannelTest::OpenWindow(const std::string& title, int width, int height) {
  int64_t view = flutter_standin::CreateView(engine_, width, height, title);
  // The engine shows the window at its first frame, from the message loop.
  orvik_test::PumpMessages();
  return view;
}

HWND ChannelTest::WindowOf(int64_t view_id) const {
  return flutter_standin::ViewTopLevelWindow(engine_, view_id);
}

}  // namespace window_control_test
