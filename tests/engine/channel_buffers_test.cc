// The Dart side's channel buffers: what the host sends before a handler listens waits, one
// message per channel unless the host asks for more, and the oldest makes room.
#include <flutter/method_channel.h>
#include <flutter/plugin_registrar.h>
#include <flutter/standard_method_codec.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "support/standard_bytes.h"
#include "support/wait_until.h"

namespace {

using Bytes = std::vector<uint8_t>;
using flutter::EncodableList;
using flutter::EncodableValue;

constexpr char kControl[] = "dev.flutter/channel-buffers";

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// EncodeCall takes the arguments through a unique_ptr, so the caller's value is copied into a new
// one here.
Bytes ControlCall(const std::string& method, const EncodableValue& arguments) {
  return orvik_test::EncodeCall(method, std::make_unique<EncodableValue>(arguments));
}

// The size stays an EncodableValue so that a test also picks its encoded type: EncodableValue(4)
// goes out as a 32-bit integer, EncodableValue(int64_t{2}) as a 64-bit one.
Bytes ResizeCall(const std::string& channel, EncodableValue size) {
  return ControlCall("resize", EncodableValue(EncodableList{EncodableValue(channel), size}));
}

// One entry per reply, so that an empty reply and no reply look different: one empty Bytes against
// an empty vector.
struct ReplyLog {
  std::vector<Bytes> replies;
};

// user_data must point to a ReplyLog that is still alive when the reply comes, which can be well
// after the send has returned. The bytes are copied, and a reply of size 0 still adds an entry.
void RecordReply(const uint8_t* data, size_t size, void* user_data) {
  static_cast<ReplyLog*>(user_data)->replies.emplace_back(data, data + size);
}

class ChannelBuffersTest : public EngineTest {
 protected:
  void Send(const std::string& channel, const Bytes& bytes) {
    FlutterDesktopMessengerSend(messenger_, channel.c_str(), bytes.data(), bytes.size());
  }
  // Each message is one byte holding its place in the order, so what arrives tells which ones were
  // dropped. The count must not exceed 255: 256 would be cast to 0.
  void SendNumbered(const std::string& channel, int count) {
    for (int i = 1; i <= count; ++i) Send(channel, Bytes{static_cast<uint8_t>(i)});
  }
  std::vector<Bytes> Received(const std::string& channel) {
    return flutter_standin::ReceivedOn(engine_, channel);
  }
};

// What SendNumbered's messages look like on arrival. With first above last the result is empty,
// which the cases that keep nothing rely on, as in Numbered(3, 2).
std::vector<Bytes> Numbered(int first, int last) {
  std::vector<Bytes> messages;
  for (int i = first; i <= last; ++i) messages.push_back(Bytes{static_cast<uint8_t>(i)});
  return messages;
}

// The expected numbers all follow from sent and kept_from. With a capacity of 4 and six messages,
// 3 to 6 survive: kept_from is 3, Listen returns 6 + 1 - 3 = 4, and 3 - 1 = 2 messages count as
// discarded.
TEST_F(ChannelBuffersTest, MessagesWaitUntilTheDartSideListensAndTheOldestMakeRoom) {
  struct Case {
    const char* name;
    Bytes control;  // sent on the control channel first; empty: none
    int sent;
    int kept_from;  // the first message that arrives; sent + 1: none
  } cases[] = {
      {"default capacity, one sent", {}, 1, 1},
      {"default capacity, three sent", {}, 3, 3},
      {"resized to 4 by a method call, 3 sent", ResizeCall("c", EncodableValue(4)), 3, 1},
      {"resized to 4 by a method call, 6 sent", ResizeCall("c", EncodableValue(4)), 6, 3},
      {"resized with extra arguments",
       ControlCall("resize", EncodableValue(EncodableList{EncodableValue("c"), EncodableValue(2),
                                                          EncodableValue("more")})),
       5, 4},
      {"resized by the legacy text", Text("resize\rc\r3"), 5, 3},
      {"resized by the legacy text, Dart's integer forms", Text("resize\rc\r +0x3 "), 5, 3},
      {"resized to nothing", ResizeCall("c", EncodableValue(0)), 2, 3},
      {"resized below nothing by the legacy text", Text("resize\rc\r-2"), 2, 3},
      // The size is read as an unsigned 32-bit integer.
      {"resized to -1 by a method call", ResizeCall("c", EncodableValue(-1)), 5, 1},
      {"another channel resized", ResizeCall("other", EncodableValue(5)), 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new engine, because the capacity, the listener and the discarded count of
    // the case before would otherwise carry over. The fixture has already set one up before the
    // first case, so destroying comes first here too.
    DestroyController();
    SetUp();
    std::string channel = "c";
    if (!c.control.empty()) Send(kControl, c.control);
    SendNumbered(channel, c.sent);
    EXPECT_TRUE(Received(channel).empty()) << "nothing reaches a channel nobody listens on";
    EXPECT_EQ(flutter_standin::Listen(engine_, channel),
              static_cast<size_t>(c.sent + 1 - c.kept_from));
    EXPECT_EQ(Received(channel), Numbered(c.kept_from, c.sent));
    EXPECT_EQ(flutter_standin::DiscardedCount(engine_, channel), c.kept_from - 1);
    // Live from now on, in order.
    Send(channel, Bytes{42});
    Send(channel, Bytes{43});
    // The two live messages add to what Listen delivered instead of replacing each other. For
    // three sent at the default capacity that is 1 + 2 = 3.
    EXPECT_EQ(Received(channel).size(), static_cast<size_t>(c.sent + 3 - c.kept_from));
    EXPECT_EQ(Received(channel).back(), (Bytes{43}));
    EXPECT_TRUE(Received(kControl).empty()) << "the control channel is the framework's own";
  }
}

// All the messages go to one engine with no reset in between, and the check at the end looks for
// the default behavior.
TEST_F(ChannelBuffersTest, MalformedControlMessagesChangeNothing) {
  // The name with a null inside is built with its length, since the literal alone would end at the
  // null. The 64-bit 2 differs from an accepted size only in its encoded type. At 254 characters a
  // name is just too long for the standard codec to write its length in a single byte.
  const Bytes cases[] = {
      {},
      ControlCall("resize", EncodableValue(EncodableList{EncodableValue("c")})),
      ControlCall("resize",
                  EncodableValue(EncodableList{EncodableValue("c"), EncodableValue("3")})),
      ControlCall("resize", EncodableValue(EncodableList{EncodableValue(3), EncodableValue(3)})),
      ResizeCall("c", EncodableValue(int64_t{2})),
      ResizeCall(std::string("c\0d", 3), EncodableValue(2)),
      ResizeCall(std::string(254, 'c'), EncodableValue(2)),
      ControlCall("resize", EncodableValue("c")),
      ControlCall("grow", EncodableValue(EncodableList{EncodableValue("c"), EncodableValue(3)})),
      ControlCall("overflow",
                  EncodableValue(EncodableList{EncodableValue("c"), EncodableValue(3)})),
      Text("resize\rc"),
      Text("resize\rc\r3\r"),
      Text("resize\rc\rthree"),
      Text("resize\rc\r3.0"),
      Text("resize\rc\r99999999999999999999"),
      Text("Resize\rc\r3"),
      Text("resize c 3"),
  };
  for (const Bytes& control : cases) {
    Send(kControl, control);
  }
  SendNumbered("c", 3);
  flutter_standin::Listen(engine_, "c");
  // At a capacity of one, messages 1 and 2 make room and 3 is left. A capacity of 3 would have
  // kept all three and discarded none.
  EXPECT_EQ(Received("c"), Numbered(3, 3));
  EXPECT_EQ(flutter_standin::DiscardedCount(engine_, "c"), 2);
}

// The framework keeps nothing for a channel of no capacity, and what reaches it is never answered;
// what it held before is dropped and answered with nothing.
TEST_F(ChannelBuffersTest, AChannelOfNoCapacityKeepsNothingAndNeverAnswers) {
  ReplyLog held;
  ReplyLog later;
  // Held in the default buffer of one until the resize below drops it.
  FlutterDesktopMessengerSendWithReply(messenger_, "c", nullptr, 0, RecordReply, &held);
  Send(kControl, ResizeCall("c", EncodableValue(0)));
  FlutterDesktopMessengerSendWithReply(messenger_, "c", nullptr, 0, RecordReply, &later);
  ASSERT_TRUE(orvik_test::WaitUntil([&held] { return !held.replies.empty(); }));
  // The held reply has come by now. Running the loop once more gives a wrong reply to the later
  // message its chance to show up before the check.
  orvik_test::PumpMessages();
  EXPECT_EQ(held.replies, std::vector<Bytes>{Bytes{}});
  EXPECT_TRUE(later.replies.empty());
  EXPECT_EQ(flutter_standin::Listen(engine_, "c"), 0u);
  // One was dropped by the resize, the other on arrival.
  EXPECT_EQ(flutter_standin::DiscardedCount(engine_, "c"), 2);
  orvik_test::PumpMessages();
  EXPECT_TRUE(later.replies.empty());
}

// Of 1 to 5, the shrink to 2 drops 1, 2 and 3 and leaves 4 and 5. The next message pushes out 4,
// so 5 and the new 1 arrive and the count goes from 3 to 4. The overflow call in between must
// change neither number.
TEST_F(ChannelBuffersTest, ShrinkingDropsTheOldestAndOverflowOnlySilencesTheWarning) {
  Send(kControl, ResizeCall("c", EncodableValue(5)));
  SendNumbered("c", 5);
  Send(kControl, ControlCall("overflow", EncodableValue(EncodableList{EncodableValue("c"),
                                                                      EncodableValue(true)})));
  Send(kControl, Text("resize\rc\r2"));
  EXPECT_EQ(flutter_standin::DiscardedCount(engine_, "c"), 3);
  SendNumbered("c", 1);
  flutter_standin::Listen(engine_, "c");
  EXPECT_EQ(Received("c"), (std::vector<Bytes>{{5}, {1}}));
  EXPECT_EQ(flutter_standin::DiscardedCount(engine_, "c"), 4);
}

TEST_F(ChannelBuffersTest, AfterUnlisteningMessagesAreBufferedAgain) {
  flutter_standin::Listen(engine_, "c");
  SendNumbered("c", 1);
  flutter_standin::Unlisten(engine_, "c");
  SendNumbered("c", 3);
  // The record of received messages survives Unlisten, so it still holds the first message and
  // nothing of the three sent since.
  EXPECT_EQ(Received("c"), Numbered(1, 1));
  flutter_standin::Listen(engine_, "c");
  // Of those three only the last fits the buffer, and it is added behind the earlier delivery.
  EXPECT_EQ(Received("c"), (std::vector<Bytes>{{1}, {3}}));
}

TEST_F(ChannelBuffersTest, RepliesComeFromTheDartSideThroughTheMessageLoop) {
  ReplyLog dropped, answered, control;
  Bytes call = {7};
  // Both calls carry the same byte. They are told apart by their ReplyLog alone: the second send
  // takes the only place in the buffer and so settles the first.
  FlutterDesktopMessengerSendWithReply(messenger_, "c", call.data(), call.size(), RecordReply,
                                       &dropped);
  FlutterDesktopMessengerSendWithReply(messenger_, "c", call.data(), call.size(), RecordReply,
                                       &answered);
  FlutterDesktopMessengerSendWithReply(messenger_, kControl, nullptr, 0, RecordReply, &control);
  EXPECT_TRUE(dropped.replies.empty()) << "no reply inside the send";
  orvik_test::PumpMessages();
  // The message that made room is answered with nothing; the control channel answers nothing.
  EXPECT_EQ(dropped.replies, std::vector<Bytes>{Bytes{}});
  EXPECT_EQ(control.replies, std::vector<Bytes>{Bytes{}});
  EXPECT_TRUE(answered.replies.empty()) << "a buffered message waits for the Dart side";

  flutter_standin::Listen(engine_, "c");
  auto received = flutter_standin::ReceivedMessages(engine_);
  // Only the surviving call is recorded, neither the dropped one nor the control message. The
  // asserts guard the uses of received[0] below.
  ASSERT_EQ(received.size(), 1u);
  // An id of 0 stands for a message that awaits no answer, as the end of this test checks.
  ASSERT_NE(received[0].reply_id, 0);
  EXPECT_TRUE(flutter_standin::ReplyToMessage(engine_, received[0].reply_id, Bytes{0, 1}));
  EXPECT_FALSE(flutter_standin::ReplyToMessage(engine_, received[0].reply_id, Bytes{0, 2}))
      << "answered once";
  EXPECT_TRUE(answered.replies.empty()) << "no reply inside the answer";
  ASSERT_TRUE(orvik_test::WaitUntil([&answered] { return !answered.replies.empty(); }));
  EXPECT_EQ(answered.replies, std::vector<Bytes>{(Bytes{0, 1})});

  Send("c", Bytes{9});
  EXPECT_EQ(flutter_standin::ReceivedMessages(engine_).back().reply_id, 0)
      << "a message sent without a reply handler awaits no answer";
}

// The wrapper's requests, byte for byte: the method name, then the list [name, value].
TEST_F(ChannelBuffersTest, TheWrapperResizesAndSilencesThroughTheControlChannel) {
  flutter::PluginRegistrar registrar(FlutterDesktopEngineGetPluginRegistrar(engine_, "x"));
  flutter::MethodChannel<> channel(registrar.messenger(), "orvik/x",
                                   &flutter::StandardMethodCodec::GetInstance());
  // 300 does not fit one byte, so the check of the encoded size below also covers the byte order.
  channel.Resize(300);
  channel.SetWarnsOnOverflow(false);
  channel.SetWarnsOnOverflow(true);
  // Builds the expected request: the method, the list marker with its count of 2, the channel
  // name, then the value with its type byte already in front.
  auto name_and = [](const std::string& method, const Bytes& value) {
    Bytes bytes;
    orvik_test::AppendShortString(&bytes, method);
    bytes.insert(bytes.end(), {0x0C, 0x02});
    orvik_test::AppendShortString(&bytes, "orvik/x");
    bytes.insert(bytes.end(), value.begin(), value.end());
    return bytes;
  };
  // Exactly three: creating the registrar and the channel must send nothing by themselves.
  auto sent = flutter_standin::SentMessages(engine_);
  ASSERT_EQ(sent.size(), 3u);
  for (const auto& message : sent) EXPECT_EQ(message.channel, kControl);
  // 300 is 0x12C, written as a 32-bit integer with the lowest byte first: 2C 01 00 00.
  EXPECT_EQ(sent[0].bytes, name_and("resize", {0x03, 0x2C, 0x01, 0x00, 0x00}));
  // The flag is inverted on the way: SetWarnsOnOverflow(false) sends true, meaning that overflow
  // is allowed, and SetWarnsOnOverflow(true) sends false.
  EXPECT_EQ(sent[1].bytes, name_and("overflow", {0x01}));
  EXPECT_EQ(sent[2].bytes, name_and("overflow", {0x02}));

  // More than the default, fewer than the record of received messages keeps.
  SendNumbered("orvik/x", 250);
  flutter_standin::Listen(engine_, "orvik/x");
  EXPECT_EQ(Received("orvik/x").size(), 250u);
  // 250 messages stay below the 300 asked for, so the resize really took effect in the engine.
  EXPECT_EQ(flutter_standin::DiscardedCount(engine_, "orvik/x"), 0);
}

}  // namespace
