// Where the Dart side's work runs: with the UI isolate on the window thread (today's default), a
// view whose size changes runs the engine's queued tasks inside its WM_SIZE while it waits for a
// frame of the new size; with a thread of its own, those tasks wait for the message loop.
#include <flutter_messenger.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"
#include "support/wait_until.h"

namespace {

struct ReplyLog {
  bool resizing = false;
  bool ran = false;
  bool ran_while_resizing = false;
};

TEST(UiThreadPolicyTest, TheDartSidesWorkRunsInsideAResizeOnlyOnTheWindowThread) {
  struct Case {
    const char* name;
    FlutterDesktopUIThreadPolicy policy;
    bool runs_inside_resize;
  } cases[] = {{"default", Default, true},
               {"platform thread", RunOnPlatformThread, true},
               {"separate thread", RunOnSeparateThread, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlutterDesktopEngineProperties properties = EngineTest::DataProperties();
    properties.ui_thread_policy = c.policy;
    FlutterDesktopViewControllerRef controller =
        FlutterDesktopViewControllerCreate(320, 240, FlutterDesktopEngineCreate(&properties));
    ASSERT_NE(controller, nullptr);
    FlutterDesktopEngineRef engine = FlutterDesktopViewControllerGetEngine(controller);
    HWND view = FlutterDesktopViewGetHWND(FlutterDesktopViewControllerGetView(controller));
    flutter_standin::Listen(engine, "probe");

    // The host asks; the Dart side's answer is an engine task, queued for the host's reply.
    ReplyLog log;
    const uint8_t question[] = {1};
    ASSERT_TRUE(FlutterDesktopMessengerSendWithReply(
        FlutterDesktopEngineGetMessenger(engine), "probe", question, sizeof(question),
        [](const uint8_t*, size_t, void* user_data) {
          auto* log = static_cast<ReplyLog*>(user_data);
          log->ran = true;
          log->ran_while_resizing = log->resizing;
        },
        &log));
    std::vector<flutter_standin::ReceivedMessage> received =
        flutter_standin::ReceivedMessages(engine);
    ASSERT_EQ(received.size(), 1u);
    ASSERT_TRUE(flutter_standin::ReplyToMessage(engine, received[0].reply_id, {2}));

    log.resizing = true;
    MoveWindow(view, 0, 0, 400, 300, TRUE);
    log.resizing = false;
    EXPECT_EQ(log.ran_while_resizing, c.runs_inside_resize);
    orvik_test::PumpMessages();
    EXPECT_TRUE(log.ran);
    FlutterDesktopViewControllerDestroy(controller);
  }
}

}  // namespace
