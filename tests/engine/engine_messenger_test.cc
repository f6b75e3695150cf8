#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "support/wait_until.h"

namespace {

using Bytes = std::vector<uint8_t>;

// What a host handler saw, and how it answers: at once with |answer|, or not at all (the handle
// is kept for a later response).
struct Handler {
  // The three vectors grow together, so the same index in each belongs to one message.
  std::vector<std::string> channels;
  std::vector<Bytes> messages;
  std::vector<const FlutterDesktopMessageResponseHandle*> handles;
  std::optional<Bytes> answer;
  // Counts the messages whose struct_size covers the whole structure; it equals the number of
  // messages when all are well-formed.
  int struct_size_ok = 0;
};

void HandleMessage(FlutterDesktopMessengerRef messenger, const FlutterDesktopMessage* message,
                   void* user_data) {
  auto* handler = static_cast<Handler*>(user_data);
  handler->struct_size_ok += message->struct_size >= sizeof(FlutterDesktopMessage);
  handler->channels.push_back(message->channel);
  // Copied, so that tests can examine the bytes after the callback has returned.
  handler->messages.emplace_back(message->message, message->message + message->message_size);
  // Kept even when the answer is sent below, but a handle takes only one response, so only
  // unanswered ones may be used later.
  handler->handles.push_back(message->response_handle);
  if (handler->answer) {
    FlutterDesktopMessengerSendResponse(messenger, message->response_handle,
                                        handler->answer->data(), handler->answer->size());
  }
}

struct ReplyLog {
  std::vector<Bytes> replies;
  std::vector<bool> null_data;
};

// Null data with size 0 forms an empty range and is logged as an empty reply; null_data keeps the
// difference from a non-null empty one.
void RecordReply(const uint8_t* data, size_t size, void* user_data) {
  auto* log = static_cast<ReplyLog*>(user_data);
  log->replies.emplace_back(data, data + size);
  log->null_data.push_back(data == nullptr);
}

}  // namespace

TEST_F(EngineTest, HostHandlersAnswerMessagesFromTheDartSide) {
  Handler echo;
  echo.answer = Bytes{9, 8, 7};
  FlutterDesktopMessengerSetCallback(messenger_, "test/echo", HandleMessage, &echo);
  // The optional holds a value only when the handler answered during the call, which this one
  // does.
  auto reply = flutter_standin::SendToHost(engine_, "test/echo", Bytes{1, 2, 3, 0, 4});
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, (Bytes{9, 8, 7}));
  EXPECT_THAT(echo.channels, ::testing::ElementsAre("test/echo"));
  EXPECT_EQ(echo.messages[0], (Bytes{1, 2, 3, 0, 4}));
  EXPECT_EQ(echo.struct_size_ok, 1);

  // Another channel's handler is not involved, and a replaced handler is no longer called.
  Handler other;
  other.answer = Bytes{5};
  FlutterDesktopMessengerSetCallback(messenger_, "test/other", HandleMessage, &other);
  EXPECT_EQ(flutter_standin::SendToHost(engine_, "test/other", Bytes{}), Bytes{5});
  Handler replacement;
  replacement.answer = Bytes{6};
  FlutterDesktopMessengerSetCallback(messenger_, "test/echo", HandleMessage, &replacement);
  EXPECT_EQ(flutter_standin::SendToHost(engine_, "test/echo", Bytes{1}), Bytes{6});
  // Still the single message from the start, so neither the other channel nor the replacement led
  // back to the first handler.
  EXPECT_EQ(echo.messages.size(), 1u);
}

TEST_F(EngineTest, ChannelsWithoutHandlerGetAnEmptyReplyAtOnce) {
  // An empty reply is not the same as none: a sender whose message has no handler must not be left
  // waiting.
  EXPECT_EQ(flutter_standin::SendToHost(engine_, "test/nobody", Bytes{1}), Bytes{});
  Handler removed;
  removed.answer = Bytes{1};
  FlutterDesktopMessengerSetCallback(messenger_, "test/removed", HandleMessage, &removed);
  // Setting a null callback unregisters the handler.
  FlutterDesktopMessengerSetCallback(messenger_, "test/removed", nullptr, nullptr);
  EXPECT_EQ(flutter_standin::SendToHost(engine_, "test/removed", Bytes{1}), Bytes{});
  EXPECT_TRUE(removed.messages.empty());
}

TEST_F(EngineTest, LateResponsesReachTheSenderExactlyOnce) {
  Handler later;
  FlutterDesktopMessengerSetCallback(messenger_, "test/later", HandleMessage, &later);
  // No value, because the handler kept the handle and did not answer within the call.
  EXPECT_EQ(flutter_standin::SendToHost(engine_, "test/later", Bytes{1}), std::nullopt);

  std::vector<Bytes> replies;
  flutter_standin::SendToHost(engine_, "test/later", Bytes{2},
                              [&replies](const Bytes& reply) { replies.push_back(reply); });
  // Handle 0 belongs to the first send and handle 1 to the second. They are answered in reverse
  // order, so a reply must follow its handle and not the order of arrival.
  ASSERT_EQ(later.handles.size(), 2u);
  EXPECT_TRUE(replies.empty());
  Bytes answer = {4, 2};
  FlutterDesktopMessengerSendResponse(messenger_, later.handles[1], answer.data(), answer.size());
  EXPECT_THAT(replies, ::testing::ElementsAre(Bytes{4, 2}));
  // The first message's late answer has nobody waiting and goes nowhere.
  FlutterDesktopMessengerSendResponse(messenger_, later.handles[0], nullptr, 0);
  EXPECT_EQ(replies.size(), 1u);
}

TEST_F(EngineTest, MessagesTheHostSendsAreRecordedInOrder) {
  Bytes first = {1, 0, 2};
  Bytes second = {3};
  EXPECT_TRUE(FlutterDesktopMessengerSend(messenger_, "test/a", first.data(), first.size()));
  EXPECT_TRUE(FlutterDesktopMessengerSend(messenger_, "test/b", second.data(), second.size()));
  // A null pointer with size 0 is a valid empty message and is recorded like the others.
  EXPECT_TRUE(FlutterDesktopMessengerSend(messenger_, "test/a", nullptr, 0));
  auto sent = flutter_standin::SentMessages(engine_);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].channel, "test/a");
  EXPECT_EQ(sent[0].bytes, first);
  EXPECT_EQ(sent[1].channel, "test/b");
  EXPECT_EQ(sent[1].bytes, second);
  EXPECT_EQ(sent[2].channel, "test/a");
  EXPECT_TRUE(sent[2].bytes.empty());
  flutter_standin::ClearSentMessages(engine_);
  EXPECT_TRUE(flutter_standin::SentMessages(engine_).empty());
}

TEST_F(EngineTest, TheRecordOfSentMessagesKeepsOnlyTheMostRecent) {
  // Many small messages: the newest 256 stay.
  for (uint8_t i = 0; i < 250; ++i) {
    FlutterDesktopMessengerSend(messenger_, "test/small", &i, 1);
  }
  for (uint8_t i = 0; i < 50; ++i) {
    FlutterDesktopMessengerSend(messenger_, "test/more", &i, 1);
  }
  auto sent = flutter_standin::SentMessages(engine_);
  ASSERT_EQ(sent.size(), 256u);
  // 300 messages were sent and 256 stay, so the oldest 44, with the values 0 to 43, are gone.
  EXPECT_EQ(sent.front().bytes, Bytes{44});  // the 45th of the first 250
  EXPECT_EQ(sent.back().channel, "test/more");
  EXPECT_EQ(sent.back().bytes, Bytes{49});

  // Large messages: no more than 4 MiB stay, but always the newest, however large.
  flutter_standin::ClearSentMessages(engine_);
  // Each message is 1 MiB, so exactly four fit into the limit. Of the values 0 to 19 written into
  // the first byte, 16 to 19 remain.
  Bytes large(1 << 20, 0x11);
  for (uint8_t i = 0; i < 20; ++i) {
    large[0] = i;
    FlutterDesktopMessengerSend(messenger_, "test/large", large.data(), large.size());
  }
  sent = flutter_standin::SentMessages(engine_);
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent.back().bytes[0], 19);
  // At 5 MiB this message exceeds the limit alone; it displaces all others and still stays.
  Bytes huge(5 << 20, 0x22);
  FlutterDesktopMessengerSend(messenger_, "test/huge", huge.data(), huge.size());
  sent = flutter_standin::SentMessages(engine_);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes.size(), huge.size());
}

TEST_F(EngineTest, ADroppedMessageIsAnsweredEmptyFromTheMessageLoop) {
  // Handles what the setup left in the queue, so that later pumping concerns only this test.
  orvik_test::PumpMessages();
  ReplyLog log;
  ReplyLog kept;
  Bytes call = {7};
  EXPECT_TRUE(FlutterDesktopMessengerSendWithReply(messenger_, "test/ask", call.data(), call.size(),
                                                   RecordReply, &log));
  // Nobody listens: the second message takes the one place of the channel's buffer.
  EXPECT_TRUE(FlutterDesktopMessengerSendWithReply(messenger_, "test/ask", call.data(), call.size(),
                                                   RecordReply, &kept));
  EXPECT_TRUE(log.replies.empty()) << "the reply must not arrive inside the send";
  ASSERT_TRUE(orvik_test::WaitUntil([&log] { return !log.replies.empty(); }));
  // Pumps once more after the first reply, so that a second one for the same message would be
  // caught by the size check.
  orvik_test::PumpMessages();
  ASSERT_EQ(log.replies.size(), 1u);
  EXPECT_TRUE(log.replies[0].empty());
  EXPECT_TRUE(kept.replies.empty());
  // The record holds both messages: being dropped from the channel's buffer does not remove a
  // message from it.
  EXPECT_EQ(flutter_standin::SentMessages(engine_).size(), 2u);
}

TEST_F(EngineTest, PendingRepliesAreDroppedWithTheEngine) {
  ReplyLog log;
  FlutterDesktopMessengerSendWithReply(messenger_, "test/ask", nullptr, 0, RecordReply, &log);
  DestroyController();
  // A reply posted before the engine went away would be delivered here.
  orvik_test::PumpMessages();
  EXPECT_TRUE(log.replies.empty());
}

// As the engine: a reply needs user data to get a response handle; without it the message still
// goes out and its answer goes nowhere.
TEST_F(EngineTest, AReplyWithoutUserDataIsNeverCalled) {
  // Static, because a lambda that converts to a plain function pointer cannot capture. It is reset
  // on the next line since it outlives one run of the test.
  static int calls = 0;
  calls = 0;
  const FlutterDesktopBinaryReply count = [](const uint8_t*, size_t, void*) { ++calls; };
  // With a listener the message is delivered instead of buffered, so the reply id it carries can
  // be inspected.
  flutter_standin::Listen(engine_, "test/ask");
  EXPECT_TRUE(
      FlutterDesktopMessengerSendWithReply(messenger_, "test/ask", nullptr, 0, count, nullptr));
  const auto received = flutter_standin::ReceivedMessages(engine_);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].reply_id, 0) << "the Dart side is not asked for an answer";
  orvik_test::PumpMessages();
  EXPECT_EQ(calls, 0);
}

TEST(EngineBeforeRunTest, NothingIsSentBeforeTheEngineRuns) {
  FlutterDesktopEngineProperties properties = EngineTest::DataProperties();
  FlutterDesktopEngineRef engine = FlutterDesktopEngineCreate(&properties);
  FlutterDesktopMessengerRef messenger = FlutterDesktopEngineGetMessenger(engine);
  ReplyLog log;
  Bytes call = {7};
  EXPECT_FALSE(FlutterDesktopMessengerSendWithReply(messenger, "test/ask", call.data(), call.size(),
                                                    RecordReply, &log));
  EXPECT_FALSE(FlutterDesktopMessengerSend(messenger, "test/tell", call.data(), call.size()));
  // Running afterwards must not deliver the refused messages: a send that returned false is
  // neither queued nor recorded, and its reply is not called.
  ASSERT_TRUE(FlutterDesktopEngineRun(engine, nullptr));
  EXPECT_TRUE(flutter_standin::SentMessages(engine).empty());
  orvik_test::PumpMessages();
  EXPECT_TRUE(log.replies.empty());
  // No controller owns this engine, so the test destroys it directly.
  FlutterDesktopEngineDestroy(engine);
}
