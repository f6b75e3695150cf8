// "expect": checks of the last result, the next host message and the windows, for scripts.
#include <algorithm>
#include <utility>

#include "session.h"
#include "value_syntax.h"
#include "window_listing.h"

namespace orvik_console {
namespace {

using flutter::EncodableList;
using flutter::EncodableValue;
using Clock = std::chrono::steady_clock;

// What a reply should be, in the words FormatReply uses.
std::string DescribeExpected(const Command& command) {
  // Kinds other than "not-implemented" and "success" fall through to the error wording, as they do
  // in Matches.
  if (command.kind == "not-implemented") return "not implemented";
  if (command.kind == "success") {
    return command.value ? "success: " + FormatValue(*command.value) : "success";
  }
  std::string text = "error: code " + QuoteString(command.text);
  if (command.error_message) text += ", message " + QuoteString(*command.error_message);
  if (command.error_details) text += ", details " + FormatValue(*command.error_details);
  return text;
}

// Parts the command leaves out are not compared: "expect success" without a value accepts any
// successful reply, while an error must at least have the same code.
bool Matches(const Command& command, const Reply& reply) {
  if (command.kind == "not-implemented") return reply.kind == Reply::Kind::kNotImplemented;
  if (command.kind == "success") {
    return reply.kind == Reply::Kind::kSuccess &&
           (!command.value || SameValue(*command.value, reply.value));
  }
  return reply.kind == Reply::Kind::kError && reply.error_code == command.text &&
         (!command.error_message || *command.error_message == reply.error_message) &&
         (!command.error_details || SameValue(*command.error_details, reply.error_details));
}

// Returns a pointer into the caller's list, valid only while that list lives and is unchanged;
// nullptr when no window has the view.
const EncodableValue* WindowOfView(const EncodableList& windows, int64_t view_id) {
  for (const EncodableValue& window : windows) {
    EncodableValue view = WindowField(window, "viewId");
    // A window whose viewId is null is skipped whatever WindowInteger makes of it, so asking for
    // view -1 can't pick such a window.
    if (!view.IsNull() && WindowInteger(window, "viewId", -1) == view_id) return &window;
  }
  return nullptr;
}

}  // namespace

bool Session::RunExpect(const Command& command) {
  if (command.kind == "message") return ExpectMessage(command);
  if (command.kind == "window" || command.kind == "no-window") return ExpectWindow(command);
  // Everything that is neither a message nor a window check is compared with the last reply.
  return ExpectReply(command);
}

// Checks at once, without pumping, and leaves last_ in place, so several expectations can test the
// same result.
bool Session::ExpectReply(const Command& command) {
  if (!last_) return Fail("no command has left a result to check yet");
  if (!Matches(command, *last_)) {
    return Fail("expected " + DescribeExpected(command) + "; got " + FormatReply(*last_));
  }
  output_->Line("ok");
  return true;
}

bool Session::ExpectMessage(const Command& command) {
  // A message that is already queued satisfies this; otherwise events are pumped until one arrives
  // or the deadline passes.
  if (!PumpUntil(Deadline(), [this] { return !messages_.empty(); })) {
    return Fail("no message from the host came in time");
  }
  HostMessage message = std::move(messages_.front());
  // Taken off the queue before the comparison, so a message that doesn't match is used up too and
  // the next expect sees the one after it.
  messages_.pop_front();
  // A message that is not a call fails here even if its channel and method agree.
  bool same = message.is_call && message.channel == command.channel &&
              message.method == command.method &&
              (!command.value || SameValue(*command.value, message.arguments));
  if (!same) {
    std::string expected = "<- " + FormatWord(command.channel) + " " + FormatWord(command.method);
    if (command.value) expected += " " + FormatValue(*command.value);
    return Fail("expected " + expected + "; the next message was " + FormatHostMessage(message));
  }
  output_->Line("ok");
  return true;
}

// Windows change through posted messages, so the check is repeated until it holds or time is up.
bool Session::ExpectWindow(const Command& command) {
  // Fixed once, before the loop, so that repeated checks share one time limit.
  Clock::time_point deadline = Deadline();
  std::string seen;
  for (;;) {
    std::optional<EncodableList> windows = DescribeWindows();
    // Without a description there is nothing to compare, so the check ends here rather than trying
    // again.
    if (!windows) return false;
    const EncodableValue* window = WindowOfView(*windows, command.view_id);
    if (command.kind == "no-window") {
      if (!window) break;
      // Each failed round overwrites seen, so the failure text reports the latest state, not the
      // first one.
      seen = FormatWindow(*window);
    } else if (!window) {
      seen = "no window holds view " + std::to_string(command.view_id);
    } else {
      EncodableValue value = WindowField(*window, command.text);
      // For "window" the command must carry a value, since it is dereferenced here and in the
      // failure text.
      if (SameValue(value, *command.value)) break;
      seen = command.text + " is " + FormatValue(value);
    }
    // Tested after the comparison, so the windows are looked at at least once even when the
    // deadline has already passed.
    if (finished_ || interrupted || Clock::now() >= deadline) {
      std::string wanted = command.kind == "no-window"
                               ? "no window for view " + std::to_string(command.view_id)
                               : command.text + " " + FormatValue(*command.value);
      return Fail("expected " + wanted + "; " + seen);
    }
    // The condition is never true, so this pumps events for the whole slice. With 450 ms left the
    // slices are about 200, 200 and 50 ms; min keeps the last one within the deadline.
    PumpUntil(std::min(deadline, Clock::now() + std::chrono::milliseconds(200)),
              [] { return false; });
  }
  output_->Line("ok");
  return true;
}

}  // namespace orvik_console
