#include "channel_fixture.h"

#include <flutter/dart_project.h>
#include <flutter/method_call.h>
#include <flutter/standard_method_codec.h>

#include <utility>

#include "support/standard_bytes.h"
#include "support/wait_until.h"

namespace window_control_test {

using flutter::EncodableMap;
using flutter::EncodableValue;

const Bytes kNullReply = {0x00, 0x00};
const Bytes kTrueReply = {0x00, 0x01};
const Bytes kFalseReply = {0x00, 0x02};
const Bytes kNotImplementedReply = {};

Bytes UnavailableReply(const std::string& message) {
  return orvik_test::ErrorBytes("UNAVAILABLE", message);
}

EncodableValue Arguments(std::initializer_list<std::pair<const char*, EncodableValue>> entries) {
  EncodableMap map;
  for (const auto& [key, value] : entries) map[EncodableValue(key)] = value;
  return EncodableValue(map);
}

void ChannelTest::SetUp() {
  WindowControlTest::SetUp();
  window_ = std::make_unique<FlutterWindow>(flutter::DartProject(L"data"));
  ASSERT_TRUE(window_->Create(L"Orvik test", {20, 20}, {800, 600}));
  engine_ = flutter_standin::CurrentEngine();
  ASSERT_NE(engine_, nullptr);
}

void ChannelTest::TearDown() {
  if (engine_) {
    EXPECT_EQ(flutter_standin::UnansweredCallCount(engine_), 0u);
  }
  // As at the end of the host's message loop: the native window goes before the object.
  if (window_) window_->Destroy();
  window_.reset();
  orvik_test::PumpMessages();
  WindowControlTest::TearDown();
}

std::optional<Bytes> ChannelTest::Call(const std::string& method, const EncodableValue& arguments) {
  auto message = flutter::StandardMethodCodec::GetInstance().EncodeMethodCall(
      flutter::MethodCall<EncodableValue>(method, std::make_unique<EncodableValue>(arguments)));
  return flutter_standin::SendToHost(engine_, "lark_pane/window_control", *message);
}

int64_t ChannelTest::OpenWindow(const std::string& title, int width, int height) {
  return flutter_standin::CreateView(engine_, width, height, title);
}

HWND ChannelTest::WindowOf(int64_t view_id) const {
  return flutter_standin::ViewTopLevelWindow(engine_, view_id);
}

}  // namespace window_control_test
