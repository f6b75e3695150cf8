// What the console does as the Dart side beyond calls: which channels it listens on, and how it
// answers when closing Orvik asks it first ("System.requestAppExit" on "flutter/platform").
#include <string>

#include "session.h"
#include "value_syntax.h"

namespace orvik_console {
namespace {

using flutter::EncodableValue;

// Builds {"channel": channel}. It is always a map, so the std::get in the callers cannot throw.
EncodableValue ChannelArgument(const std::string& channel) {
  return EncodableValue(
      flutter::EncodableMap{{EncodableValue("channel"), EncodableValue(channel)}});
}

// Searches the raw text instead of parsing the JSON. The quotes are part of the search, so a
// longer method name that merely starts the same way does not match.
bool IsExitRequest(const HostMessage& message) {
  std::string text(message.bytes.begin(), message.bytes.end());
  return message.channel == "flutter/platform" &&
         text.find("\"System.requestAppExit\"") != std::string::npos;
}

}  // namespace

bool Session::RunListen(const Command& command) {
  // The map sits inside a temporary that lives until the full expression ends, so the reference
  // stays valid while Require waits for the engine.
  std::optional<EncodableValue> delivered =
      Require("listen", std::get<flutter::EncodableMap>(ChannelArgument(command.text)));
  if (!delivered) return false;
  output_->Line("listening on " + FormatWord(command.text) + "; " + FormatValue(*delivered) +
                " buffered message(s) delivered");
  last_ = Reply::Success(*delivered);
  return true;
}

bool Session::RunUnlisten(const Command& command) {
  std::optional<EncodableValue> done =
      Require("unlisten", std::get<flutter::EncodableMap>(ChannelArgument(command.text)));
  if (!done) return false;
  output_->Line("no longer listening on " + FormatWord(command.text) +
                "; its messages wait in its buffer");
  last_ = Reply::Success(*done);
  return true;
}

bool Session::RunExitRequests(const Command& command) {
  // Applies to requests that arrive from now on. Those already held under "ask" stay queued and
  // still need an "answer" each.
  exit_answer_ = command.kind;
  output_->Line(exit_answer_ == "ask"
                    ? "exit requests are held until you answer them (answer exit|cancel)"
                    : "exit requests are answered " + exit_answer_);
  last_ = Reply::Success(EncodableValue(exit_answer_));
  return true;
}

bool Session::RunAnswer(const Command& command) {
  // A close just asked for may not have come back as a request yet.
  if (!PumpUntil(Deadline(), [this] { return !held_exit_requests_.empty(); })) {
    return Fail("no exit request came to answer");
  }
  // Oldest request first. The id leaves the queue before the reply is sent, so no request is
  // answered twice.
  int64_t id = held_exit_requests_.front();
  held_exit_requests_.pop_front();
  AnswerExitRequest(id, command.kind);
  output_->Line("answered the exit request " + command.kind);
  last_ = Reply::Success(EncodableValue(command.kind));
  return true;
}

// Every branch either replies or queues the id, because the sender is waiting for an answer.
void Session::OnMessageWithReply(const HostMessage& message, int64_t reply_id) {
  if (!IsExitRequest(message)) {
    // A handler of the app that knows no such message answers not implemented.
    link_.Send({EncodableValue("reply"), EncodableValue(reply_id),
                EncodableValue(std::vector<uint8_t>())});
    return;
  }
  if (exit_answer_ == "ask") {
    // Nothing is sent yet: Orvik's request stays open until RunAnswer takes this id.
    held_exit_requests_.push_back(reply_id);
    output_->Arrived("Orvik asks whether it may exit: answer exit|cancel");
    return;
  }
  AnswerExitRequest(reply_id, exit_answer_);
  output_->Arrived("answered the exit request " + exit_answer_);
}

// The reply is a JSON success envelope, an array with one element: "cancel" gives
// [{"response":"cancel"}]. The answer is inserted without escaping, so it must be a plain word
// free of quotes and backslashes.
void Session::AnswerExitRequest(int64_t reply_id, const std::string& answer) {
  std::string reply = "[{\"response\":\"" + answer + "\"}]";
  link_.Send({EncodableValue("reply"), EncodableValue(reply_id),
              EncodableValue(std::vector<uint8_t>(reply.begin(), reply.end()))});
}

}  // namespace orvik_console
