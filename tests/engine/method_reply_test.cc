// The client wrapper's side of a method call: a handler answers exactly once, a dropped result
// sends nothing, and a late answer after the engine is gone goes nowhere.
#include <flutter/dart_project.h>
#include <flutter/flutter_engine.h>
#include <flutter/method_channel.h>
#include <flutter/standard_method_codec.h>
#include <flutter_standin_testing.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using flutter::EncodableValue;
using Result = std::unique_ptr<flutter::MethodResult<EncodableValue>>;

const flutter::StandardMethodCodec& Codec() { return flutter::StandardMethodCodec::GetInstance(); }

std::vector<uint8_t> EncodeCall(const std::string& method) {
  return *Codec().EncodeMethodCall(flutter::MethodCall<EncodableValue>(method, nullptr));
}

class MethodReplyTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine_->Run());
    core_ = flutter_standin::CurrentEngine();
    channel_ = std::make_unique<flutter::MethodChannel<EncodableValue>>(engine_->messenger(),
                                                                        "test/methods", &Codec());
    channel_->SetMethodCallHandler([this](const auto& call, Result result) {
      if (call.method_name() == "answer") {
        result->Success(EncodableValue(true));
      } else if (call.method_name() == "unknown") {
        result->NotImplemented();
      } else if (call.method_name() == "keep") {
        kept_ = std::move(result);
      }
      // "drop": the result goes away unanswered.
    });
  }

  std::optional<std::vector<uint8_t>> Call(const std::string& method) {
    return flutter_standin::SendToHost(core_, "test/methods", EncodeCall(method));
  }

  std::unique_ptr<flutter::FlutterEngine> engine_ =
      std::make_unique<flutter::FlutterEngine>(flutter::DartProject(L"data"));
  FlutterDesktopEngineRef core_ = nullptr;
  std::unique_ptr<flutter::MethodChannel<EncodableValue>> channel_;
  Result kept_;
};

TEST_F(MethodReplyTest, NotImplementedIsAnEmptyReplyButADroppedResultSendsNothing) {
  EXPECT_EQ(Call("answer"), (std::vector<uint8_t>{0x00, 0x01}));
  EXPECT_EQ(Call("unknown"), std::vector<uint8_t>());
  EXPECT_EQ(flutter_standin::UnansweredCallCount(core_), 0u);

  // The Dart side of a dropped result waits for ever; only the engine's count tells.
  EXPECT_EQ(Call("drop"), std::nullopt);
  EXPECT_EQ(flutter_standin::UnansweredCallCount(core_), 1u);
  EXPECT_EQ(Call("drop"), std::nullopt);
  EXPECT_EQ(flutter_standin::UnansweredCallCount(core_), 2u);
}

TEST_F(MethodReplyTest, AKeptResultAnswersLaterExactlyOnce) {
  std::vector<std::vector<uint8_t>> replies;
  flutter_standin::SendToHost(
      core_, "test/methods", EncodeCall("keep"),
      [&replies](const std::vector<uint8_t>& reply) { replies.push_back(reply); });
  ASSERT_NE(kept_, nullptr);
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(flutter_standin::UnansweredCallCount(core_), 1u);
  kept_->Success();
  kept_->Success(EncodableValue(1));  // ignored, with a message on standard error
  EXPECT_EQ(replies, (std::vector<std::vector<uint8_t>>{{0x00, 0x00}}));
  EXPECT_EQ(flutter_standin::UnansweredCallCount(core_), 0u);
}

TEST_F(MethodReplyTest, AnAnswerAfterTheEngineIsGoneDoesNothing) {
  bool replied = false;
  flutter_standin::SendToHost(core_, "test/methods", EncodeCall("keep"),
                              [&replied](const std::vector<uint8_t>&) { replied = true; });
  ASSERT_NE(kept_, nullptr);
  channel_ = nullptr;
  engine_ = nullptr;
  ASSERT_EQ(flutter_standin::CurrentEngine(), nullptr);
  // The reply holds the messenger, finds it unavailable and sends nothing; a reply that went on
  // to the dead messenger would stop the process.
  kept_->Success(EncodableValue(true));
  kept_ = nullptr;
  EXPECT_FALSE(replied);
}

}  // namespace
