/*
 * Drives a real Orvik process for each test and talks to it in two ways: through the driver, with
 * commands and bytes on the keep-alive channel, and through window messages sent straight to its
 * main window. SetUp has to launch the process and listen on the channel before a test can collect
 * notifications. TakeKeepAliveMessages uses the two helpers as filter and decoder, turning frames
 * into method names, with text in angle brackets where something is off.
 */
#include "power_process_fixture.h"

namespace orvik_test {
namespace {

bool IsKeepAliveMessage(const Frame& frame) {
  if (!DriverServer::IsFrame(frame, "message") || frame.size() < 3) return false;
  const auto* channel = std::get_if<std::string>(&frame[1]);
  return channel && *channel == kKeepAliveChannel;
}

// The method name with "(arguments)" when a notification carries anything but null.
std::string DescribeNotification(const Frame& frame) {
  const auto* bytes = std::get_if<std::vector<uint8_t>>(&frame[2]);
  if (!bytes) return "<no bytes>";
  // A call is the tag 0x07, a length byte, the name, then one byte for null: "systemDidWake" has
  // 13 letters, so 3 + 13 = 16 bytes. The size is tested first so that the indexing stays in
  // range.
  if (bytes->size() < 3 || (*bytes)[0] != 0x07 || bytes->size() != 3u + (*bytes)[1]) {
    return "<not a call with null arguments>";
  }
  if (bytes->back() != 0x00) return "<arguments not null>";
  return std::string(bytes->begin() + 2, bytes->end() - 1);
}

}  // namespace

void PowerProcessTest::SetUp() {
  orvik_ = StartDrivenOrvik();
  ASSERT_NE(orvik_, nullptr);
  main_window_ = orvik_->MainWindow();
  ASSERT_NE(main_window_, nullptr);
  // As the app does at start-up: the notifications reach it from then on.
  ASSERT_TRUE(orvik_->driver->Listen(kKeepAliveChannel, kProcessTimeout).has_value());
}

void PowerProcessTest::TearDown() {
  // TearDown runs even when SetUp failed, so there may be no process to ask.
  if (!orvik_) return;
  EXPECT_TRUE(orvik_->process->IsRunning());
  EXPECT_EQ(orvik_->Stat("unansweredCalls"), 0);
}

std::optional<Bytes> PowerProcessTest::CallKeepAlive(const Bytes& call) {
  return orvik_->driver->Send(kKeepAliveChannel, call, kProcessTimeout);
}

std::vector<std::string> PowerProcessTest::TakeKeepAliveMessages() {
  std::vector<std::string> methods;
  if (!orvik_->driver->Command("stats", {}, kProcessTimeout)) {
    methods.push_back("<no answer to stats>");
    return methods;
  }
  // A wait of zero takes only frames that have already arrived.
  while (std::optional<Frame> frame =
             orvik_->driver->WaitForFrame(IsKeepAliveMessage, std::chrono::milliseconds(0))) {
    methods.push_back(DescribeNotification(*frame));
  }
  return methods;
}

LRESULT PowerProcessTest::Broadcast(WPARAM event) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(main_window_, WM_POWERBROADCAST, event, 0, SMTO_NORMAL,
                           static_cast<UINT>(kProcessTimeout.count() * 1000), &result)) {
    ADD_FAILURE() << "the main window did not answer WM_POWERBROADCAST " << event;
  }
  return static_cast<LRESULT>(result);
}

std::optional<int64_t> PowerProcessTest::PowerSetting(const char* guid, const Bytes& data) {
  auto outcome =
      orvik_->driver->Command("powerSetting",
                              {{flutter::EncodableValue("guid"), flutter::EncodableValue(guid)},
                               {flutter::EncodableValue("data"), flutter::EncodableValue(data)}},
                              kProcessTimeout);
  if (!outcome || !outcome->ok) return std::nullopt;
  return IntValue(&outcome->result);
}

}  // namespace orvik_test
