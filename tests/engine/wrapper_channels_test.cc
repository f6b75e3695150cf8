// The client wrapper's message and event channels on the stand-in messenger, against the exact
// bytes the Dart side's BasicMessageChannel and EventChannel send and expect.
#include <flutter/basic_message_channel.h>
#include <flutter/encodable_value.h>
#include <flutter/event_channel.h>
#include <flutter/event_stream_handler_functions.h>
#include <flutter/method_channel.h>
#include <flutter/method_result_functions.h>
#include <flutter/plugin_registrar.h>
#include <flutter/standard_message_codec.h>
#include <flutter/standard_method_codec.h>
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "support/standard_bytes.h"
#include "support/wait_until.h"

namespace {

using flutter::EncodableValue;
using Bytes = std::vector<uint8_t>;
using orvik_test::EncodeCall;
using orvik_test::ErrorBytes;

const Bytes kNullSuccess = {0x00, 0x00};

class WrapperChannelsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registrar_ = std::make_unique<flutter::PluginRegistrar>(
        FlutterDesktopEngineGetPluginRegistrar(engine_, "WrapperChannelsTest"));
  }
  void TearDown() override {
    registrar_.reset();
    EngineTest::TearDown();
  }

  // What the Dart side got on |channel| once |count| messages are there.
  std::vector<Bytes> Received(const std::string& channel, size_t count) {
    orvik_test::WaitUntil(
        [&] { return flutter_standin::ReceivedOn(engine_, channel).size() >= count; });
    return flutter_standin::ReceivedOn(engine_, channel);
  }

  std::unique_ptr<flutter::PluginRegistrar> registrar_;
};

Bytes Encoded(const EncodableValue& value) {
  return *flutter::StandardMessageCodec::GetInstance().EncodeMessage(value);
}

TEST_F(WrapperChannelsTest, BasicMessagesGoBothWaysInTheChannelsCodec) {
  flutter::BasicMessageChannel<> channel(registrar_->messenger(), "test/basic",
                                         &flutter::StandardMessageCodec::GetInstance());
  std::vector<EncodableValue> got;
  channel.SetMessageHandler([&](const EncodableValue& message, const auto& reply) {
    got.push_back(message);
    reply(EncodableValue("pong"));
  });
  EXPECT_EQ(flutter_standin::SendToHost(engine_, "test/basic", Encoded(EncodableValue(7))),
            Encoded(EncodableValue("pong")));
  EXPECT_EQ(got, std::vector<EncodableValue>{EncodableValue(7)});

  flutter_standin::Listen(engine_, "test/basic");
  channel.Send(EncodableValue(true));
  std::optional<Bytes> answer;
  channel.Send(EncodableValue("ask"),
               [&](const uint8_t* reply, size_t size) { answer = Bytes(reply, reply + size); });
  EXPECT_THAT(Received("test/basic", 2),
              testing::ElementsAre(Encoded(EncodableValue(true)), Encoded(EncodableValue("ask"))));
  const auto messages = flutter_standin::ReceivedMessages(engine_);
  ASSERT_FALSE(messages.empty());
  ASSERT_NE(messages.back().reply_id, 0);
  EXPECT_TRUE(flutter_standin::ReplyToMessage(engine_, messages.back().reply_id, Bytes{0x01}));
  orvik_test::WaitUntil([&] { return answer.has_value(); });
  EXPECT_EQ(answer, Bytes{0x01});

  channel.SetMessageHandler(nullptr);
  EXPECT_EQ(flutter_standin::SendToHost(engine_, "test/basic", Encoded(EncodableValue(8))),
            Bytes{});
}

// The caller's result of an invocation hears of every reply: an empty one, and one the codec cannot
// decode, are not implemented.
TEST_F(WrapperChannelsTest, AnInvocationsResultHearsOfEveryReply) {
  const struct {
    Bytes reply;
    std::string outcome;
  } kCases[] = {
      {{0x00, 0x03, 0x05, 0x00, 0x00, 0x00}, "success 5"},
      {{0x00, 0x00}, "success null"},
      {{0x01, 0x07, 0x01, 'E', 0x00, 0x00}, "error E"},
      {{}, "not implemented"},
      {{0x07}, "not implemented"},
  };
  flutter::MethodChannel<> channel(registrar_->messenger(), "test/method",
                                   &flutter::StandardMethodCodec::GetInstance());
  flutter_standin::Listen(engine_, "test/method");
  for (const auto& test_case : kCases) {
    std::vector<std::string> outcomes;
    channel.InvokeMethod(
        "ask", nullptr,
        std::make_unique<flutter::MethodResultFunctions<>>(
            [&](const EncodableValue* value) {
              outcomes.push_back(value ? "success " + std::to_string(value->LongValue())
                                       : "success null");
            },
            [&](const std::string& code, const std::string&, const EncodableValue*) {
              outcomes.push_back("error " + code);
            },
            [&] { outcomes.push_back("not implemented"); }));
    const auto messages = flutter_standin::ReceivedMessages(engine_);
    ASSERT_FALSE(messages.empty());
    ASSERT_TRUE(
        flutter_standin::ReplyToMessage(engine_, messages.back().reply_id, test_case.reply));
    orvik_test::WaitUntil([&] { return !outcomes.empty(); });
    EXPECT_EQ(outcomes, std::vector<std::string>{test_case.outcome})
        << testing::PrintToString(test_case.reply);
  }
}

// A handler that records what it is asked and streams through the sink it gets.
struct Recorder {
  std::vector<std::string> calls;
  std::unique_ptr<flutter::EventSink<>> sink;
};

std::unique_ptr<flutter::StreamHandler<>> RecordingHandler(Recorder* recorder) {
  return std::make_unique<flutter::StreamHandlerFunctions<>>(
      [recorder](const EncodableValue* arguments, std::unique_ptr<flutter::EventSink<>>&& events)
          -> std::unique_ptr<flutter::StreamHandlerError<>> {
        recorder->calls.push_back("listen " + (arguments && !arguments->IsNull()
                                                   ? std::to_string(arguments->LongValue())
                                                   : std::string("null")));
        recorder->sink = std::move(events);
        return nullptr;
      },
      [recorder](
          const EncodableValue* arguments) -> std::unique_ptr<flutter::StreamHandlerError<>> {
        recorder->calls.push_back(arguments ? "cancel" : "cancel before listening again");
        recorder->sink.reset();
        return nullptr;
      });
}

TEST_F(WrapperChannelsTest, AnEventStreamStartsOnListenAndSendsEnvelopesUntilItEnds) {
  flutter::EventChannel<> channel(registrar_->messenger(), "test/events",
                                  &flutter::StandardMethodCodec::GetInstance());
  Recorder recorder;
  channel.SetStreamHandler(RecordingHandler(&recorder));
  flutter_standin::Listen(engine_, "test/events");
  auto call = [&](const std::string& method, std::unique_ptr<EncodableValue> arguments = nullptr) {
    return flutter_standin::SendToHost(engine_, "test/events",
                                       EncodeCall(method, std::move(arguments)));
  };

  EXPECT_EQ(call("cancel"), ErrorBytes("error", "No active stream to cancel"));
  EXPECT_EQ(call("listen", std::make_unique<EncodableValue>(5)), kNullSuccess);
  ASSERT_NE(recorder.sink, nullptr);
  recorder.sink->Success(EncodableValue(7));
  recorder.sink->Error("bad", "it went wrong");
  recorder.sink->EndOfStream();
  EXPECT_THAT(Received("test/events", 3),
              testing::ElementsAre(Bytes{0x00, 0x03, 7, 0, 0, 0},
                                   ErrorBytes("bad", "it went wrong"), Bytes{}));

  // A listen while listening cancels the running stream first.
  EXPECT_EQ(call("listen"), kNullSuccess);
  EXPECT_EQ(call("cancel", std::make_unique<EncodableValue>()), kNullSuccess);
  EXPECT_EQ(call("cancel"), ErrorBytes("error", "No active stream to cancel"));
  EXPECT_EQ(call("pause"), Bytes{});
  EXPECT_EQ(flutter_standin::SendToHost(engine_, "test/events", Bytes{0x07}), Bytes{})
      << "no method call";
  EXPECT_THAT(recorder.calls, testing::ElementsAre("listen 5", "cancel before listening again",
                                                   "listen null", "cancel"));

  channel.SetStreamHandler(nullptr);
  EXPECT_EQ(call("listen"), Bytes{});
}

TEST_F(WrapperChannelsTest, AHandlerWithoutFunctionsAnswersEachRequestWithAnError) {
  flutter::EventChannel<> channel(registrar_->messenger(), "test/none",
                                  &flutter::StandardMethodCodec::GetInstance());
  channel.SetStreamHandler(std::make_unique<flutter::StreamHandlerFunctions<>>(nullptr, nullptr));
  EXPECT_EQ(flutter_standin::SendToHost(engine_, "test/none", EncodeCall("listen")),
            ErrorBytes("error", "No OnListen handler set"));
  EXPECT_EQ(flutter_standin::SendToHost(engine_, "test/none", EncodeCall("cancel")),
            ErrorBytes("error", "No OnCancel handler set"));
}

}  // namespace
