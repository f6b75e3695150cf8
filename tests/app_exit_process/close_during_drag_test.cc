// Orvik ended while the main window is being dragged, by the kit's drag or by the host's own,
// each way an app or its user can end it: the drag is answered, a link handed over during the
// drag still reaches the Dart side, and Orvik exits with code 0 with nothing reported. The
// engine's dispatch of the drag is on the stack all the while, so a teardown that did not wait
// for it would stop the strict engine.
//
// Under Wine the move loop ends on the quit message as on Windows, but Wine drops the quit where
// Windows posts it again; the engine stand-in puts that back, so nothing here relies on Wine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hand_off/driven_copy.h"
#include "host/orvik_launcher.h"
#include "support/move_loop.h"
#include "support/wait_until.h"
#include "support/window_call_bytes.h"

namespace orvik_test {
namespace {

using flutter::EncodableMap;
using flutter::EncodableValue;

constexpr char kPlatform[] = "flutter/platform";
constexpr char kExitRequest[] =
    R"({"method":"System.requestAppExit","args":{"type":"cancelable"}})";

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::wstring OutputPath(const std::string& name) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + L"orvik-drag-close-" + std::wstring(name.begin(), name.end()) +
         L".txt";
}

struct Drag {
  const char* name;
  const char* channel;
  const char* method;
  Bytes reply;
};

struct Close {
  const char* name;
  // Ends Orvik; true when the Dart side is asked first, as it is for a close of the last window.
  bool (*close)(DrivenOrvik& orvik, HWND main);
};

const Drag kDrags[] = {
    {"the kit's drag", "bitsdojo/window", "dragAppWindow", Bytes{0x00, 0x00}},
    {"the host's drag", kWindowControlChannel, "startCurrentWindowDrag", kNullReply},
};

const Close kCloses[] = {
    {"the user's close",
     [](DrivenOrvik&, HWND main) { return PostMessageW(main, WM_CLOSE, 0, 0) != FALSE; }},
    {"the kit's close",
     [](DrivenOrvik& orvik, HWND) {
       auto closed = orvik.driver->Command(
           "kit", {{EncodableValue("call"), EncodableValue("close")}}, kProcessTimeout);
       return closed && closed->ok && closed->result == EncodableValue(true);
     }},
    {"closeCurrentWindow",
     [](DrivenOrvik& orvik, HWND) {
       return orvik.driver->Post(kWindowControlChannel, CallBytes("closeCurrentWindow"))
           .has_value();
     }},
};

class CloseDuringDragTest : public testing::Test {
 protected:
  // Orvik with its main window shown through the kit, listening as an app's main does, and the
  // drag under way.
  void StartDragging(const Drag& drag, const std::string& name) {
    output_ = OutputPath(name);
    orvik_ = StartDrivenProgram(BundleOrvikPath(), {}, output_);
    ASSERT_NE(orvik_, nullptr);
    main_ = orvik_->MainWindow();
    ASSERT_NE(main_, nullptr);
    ASSERT_TRUE(orvik_->driver->Listen(kPlatform, kProcessTimeout).has_value());
    auto shown = orvik_->driver->Command("showMainWindow", {}, kProcessTimeout);
    ASSERT_TRUE(shown && shown->ok);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main_) != FALSE; }));
    RECT rect = {};
    GetWindowRect(main_, &rect);
    SetCursorPos(rect.left + 200, rect.top + 100);
    drag_ = orvik_->driver->Post(drag.channel, CallBytes(drag.method));
    ASSERT_TRUE(drag_.has_value());
    ASSERT_TRUE(WaitUntil([&] { return InMoveLoop(main_); }));
  }

  // A second start hands its link over while the drag lasts.
  void HandOffALink() {
    ProcessOptions options;
    options.arguments = {L"orvik://during-the-drag"};
    StartedCopy second = StartCopy(BundleOrvikPath(), options);
    ASSERT_NE(second.process, nullptr);
    EXPECT_EQ(second.process->WaitForExit(kProcessTimeout), std::optional<DWORD>(0));
    EXPECT_EQ(WaitForOpenedLinks(*orvik_->driver, 1, kProcessTimeout),
              std::vector<std::string>{"orvik://during-the-drag"});
    EXPECT_TRUE(InMoveLoop(main_)) << "the drag still lasts";
  }

  void AgreeToExit() {
    std::optional<Frame> request = orvik_->driver->WaitForFrame(
        [](const Frame& frame) {
          return DriverServer::IsFrame(frame, "message") && frame.size() == 4 &&
                 frame[1] == EncodableValue(kPlatform) &&
                 frame[2] == EncodableValue(Text(kExitRequest));
        },
        kProcessTimeout);
    ASSERT_TRUE(request.has_value()) << "the Dart side is asked first";
    ASSERT_TRUE(orvik_->driver->Reply(*IntValue(&(*request)[3]), Text(R"([{"response":"exit"}])")));
  }

  void ExpectCleanEnd(const Drag& drag) {
    EXPECT_EQ(orvik_->driver->AwaitReply(*drag_, kProcessTimeout), std::optional<Bytes>(drag.reply))
        << "the drag is answered";
    EXPECT_EQ(orvik_->process->WaitForExit(kProcessTimeout), std::optional<DWORD>(0));
    EXPECT_EQ(ReadFileBytes(output_), "") << "nothing reported";
    EXPECT_FALSE(IsWindow(main_));
  }

  std::wstring output_;
  std::unique_ptr<DrivenOrvik> orvik_;
  HWND main_ = nullptr;
  std::optional<int64_t> drag_;
};

TEST_F(CloseDuringDragTest, EveryCloseEndsOrvikCleanly) {
  for (const Drag& drag : kDrags) {
    for (const Close& close : kCloses) {
      SCOPED_TRACE(std::string(drag.name) + ", " + close.name);
      ASSERT_EQ(FindWindowW(nullptr, L"Orvik"), nullptr) << "another copy is still running";
      StartDragging(drag, std::string(drag.method) + "-" + close.name);
      if (HasFatalFailure()) return;
      HandOffALink();
      ASSERT_TRUE(close.close(*orvik_, main_));
      AgreeToExit();
      ExpectCleanEnd(drag);
    }
  }
}

// The Dart side quits the application itself: the engine posts the quit, which the move loop
// takes and ends on.
TEST_F(CloseDuringDragTest, TheDartSidesExitEndsOrvikCleanly) {
  for (const Drag& drag : kDrags) {
    SCOPED_TRACE(drag.name);
    ASSERT_EQ(FindWindowW(nullptr, L"Orvik"), nullptr) << "another copy is still running";
    StartDragging(drag, std::string(drag.method) + "-exit");
    if (HasFatalFailure()) return;
    HandOffALink();
    EXPECT_EQ(
        orvik_->driver->Send(kPlatform,
                             Text(R"({"method":"System.exitApplication","args":{"type":"required",)"
                                  R"("exitCode":0}})"),
                             kProcessTimeout),
        Text(R"([{"response":"exit"}])"));
    ExpectCleanEnd(drag);
  }
}

}  // namespace
}  // namespace orvik_test
