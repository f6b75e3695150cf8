/*
 * Starts Orvik under Wine, talks to its engine over the driver link and carries out console
 * commands until Orvik ends. Requests carry an id from one shared counter; the sender then pumps
 * incoming frames until the answer with that id has been filed in replies_ or outcomes_. When a
 * wait is given up, the id moves to abandoned_, so that a late answer is printed instead of filed.
 * Start has to succeed before commands can reach the engine, and once finished_ is set only blank
 * lines, help and quit are still accepted.
 */
#include "session.h"

#include <poll.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "host_channels.h"
#include "value_syntax.h"

namespace orvik_console {

// Of a type that a signal handler may write. A nonzero value ends the waits in Start and
// PumpUntil, but not the one in Quit.
volatile std::sig_atomic_t interrupted = 0;

namespace {

using flutter::EncodableList;
using flutter::EncodableMap;
using flutter::EncodableValue;
using Clock = std::chrono::steady_clock;

// How long Orvik gets to close its main window and end after "quit".
constexpr std::chrono::seconds kQuitTime(20);

// The frame must not be empty, as its first element is read before the size is tested. The size is
// a minimum that counts the name itself: 4 for a "message" guarantees that frame[3], the reply id,
// exists.
bool IsFrame(const Frame& frame, const char* name, size_t size) {
  const auto* kind = std::get_if<std::string>(&frame[0]);
  return kind && *kind == name && frame.size() >= size;
}

}  // namespace

Session::Session(SessionOptions options, Output* output)
    : options_(std::move(options)), output_(output) {}

// Can block for as long as Quit waits, and prints through output_, which therefore has to outlive
// the session.
Session::~Session() {
  if (orvik_ && !orvik_->exit_code()) Quit();
}

pid_t Session::orvik_pid() const { return orvik_ ? orvik_->pid() : -1; }

// The link must be listening before the process starts, because its address, with the port the
// system picked, is passed in the environment. True comes back only after the connection, the
// hello, the channel handlers and the power reports are all done.
bool Session::Start(std::string* error) {
  if (!link_.Listen(error)) return false;
  ChildProcess::Options start;
  start.argv = {options_.wine, "Orvik.exe"};
  start.argv.insert(start.argv.end(), options_.orvik_arguments.begin(),
                    options_.orvik_arguments.end());
  start.working_directory = options_.bundle_dir;
  start.set_environment = {{"FLUTTER_STANDIN_DRIVER", link_.Address()}};
  orvik_ = ChildProcess::Start(start, error);
  if (!orvik_) return false;
  // One deadline covers both the connection and the hello; the commands sent after that have their
  // own timeout.
  Clock::time_point deadline = Clock::now() + options_.start_timeout;
  // Orvik's output is read meanwhile, so that a failing start shows why.
  while (!link_.connected()) {
    PrintChildOutput(orvik_.get(), "orvik| ");
    // The message is composed before Kill, so an exit code named in it is one Orvik ended with by
    // itself.
    if (orvik_->exit_code() || interrupted || Clock::now() >= deadline) {
      *error = orvik_->exit_code()
                   ? "Orvik.exe ended with code " + std::to_string(*orvik_->exit_code()) +
                         " before its engine connected"
                   : "Orvik's engine did not connect to " + link_.Address();
      orvik_->Kill();
      PrintChildOutput(orvik_.get(), "orvik| ");
      return false;
    }
    // Waits in slices of at most 200 ms, so output, an early exit and an interrupt are noticed
    // between tries. With 150 ms left, the deadline is the earlier time and limits the slice.
    link_.Accept(std::min(deadline, Clock::now() + std::chrono::milliseconds(200)));
  }
  if (!PumpUntil(deadline, [this] { return !hello_.IsNull(); })) {
    orvik_->Kill();
    *error = "Orvik's engine connected but said no hello";
    return false;
  }
  if (!ListenAtStart(error)) return false;
  // Windows reports both display settings the main window registered for, both on, as soon as
  // they are registered; Wine does not, so the console plays the reports.
  return ReportPowerSettingsAtStart(error);
}

// Registers the handlers one after another, each answered before the next is sent.
// "flutter/platform" is added by hand because the channel table does not list it. The first
// channel that gets no answer or a refusal kills Orvik and ends the start.
bool Session::ListenAtStart(std::string* error) {
  std::vector<std::string> channels = {"flutter/platform"};
  for (const HostChannel& channel : HostChannels()) channels.push_back(channel.name);
  for (const std::string& channel : channels) {
    std::optional<Outcome> outcome =
        DriverCommand("listen", {{EncodableValue("channel"), EncodableValue(channel)}});
    if (!outcome || !outcome->ok) {
      orvik_->Kill();
      *error = "the engine did not take the Dart side's handler of " + channel;
      return false;
    }
  }
  return true;
}

std::optional<int> Session::orvik_exit_code() {
  return orvik_ ? orvik_->exit_code() : std::nullopt;
}

// Asks for the descriptors afresh each time, since each becomes available or goes away on its own;
// the list may be empty.
std::vector<int> Session::WaitFds() const {
  std::vector<int> fds;
  if (link_.connection_fd() >= 0) fds.push_back(link_.connection_fd());
  if (orvik_ && orvik_->output_fd() >= 0) fds.push_back(orvik_->output_fd());
  return fds;
}

void Session::PrintChildOutput(ChildProcess* child, const std::string& prefix) {
  for (const std::string& line : child->ReadOutputLines()) output_->Arrived(prefix + line);
}

// Handles the frames first and looks at the state of the link afterwards, so those that came just
// before it closed still count.
void Session::Poll() {
  std::vector<Frame> frames;
  bool open = link_.Receive(&frames);
  for (const Frame& frame : frames) HandleFrame(frame);
  if (orvik_) PrintChildOutput(orvik_.get(), "orvik| ");
  // finished_ makes sure the end is announced once, and not at all when Quit, which sets it first,
  // is behind it.
  if (!finished_ && (!open || (orvik_ && orvik_->exit_code()))) {
    // Whatever Orvik still wrote comes first.
    if (orvik_) {
      // The link can break before the process has ended. Up to 50 pauses of 100 ms, about 5 s,
      // give it time to leave an exit code; without one, the closed connection is reported
      // instead.
      for (int i = 0; i < 50 && !orvik_->exit_code(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      PrintChildOutput(orvik_.get(), "orvik| ");
    }
    std::optional<int> code = orvik_exit_code();
    output_->Arrived(code ? "Orvik exited with code " + std::to_string(*code)
                          : "Orvik's engine closed the driver connection");
    finished_ = true;
  }
}

// Polls at least once, even when the deadline has passed, and tests done before the reasons to
// give up, so an answer that came along with Orvik's end is still a success.
bool Session::PumpUntil(Clock::time_point deadline, const std::function<bool()>& done) {
  for (;;) {
    Poll();
    if (done()) return true;
    if (finished_ || interrupted || Clock::now() >= deadline) return false;
    std::vector<pollfd> waiting;
    for (int fd : WaitFds()) waiting.push_back({fd, POLLIN, 0});
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // A negative timeout would make poll wait without limit, hence the lower bound of 0. The upper
    // bound lets exits and interrupts be noticed: 3500 ms left gives 100, 40 gives 40, and -2
    // gives 0.
    int wait = static_cast<int>(std::clamp<int64_t>(left.count(), 0, 100));
    poll(waiting.data(), waiting.size(), wait);
  }
}

// Sorts one frame into the session's state by its name. Frames with an unknown name, or too short
// for their kind, are ignored.
void Session::HandleFrame(const Frame& frame) {
  if (IsFrame(frame, "hello", 2)) {
    hello_ = frame[1];
    return;
  }
  if (IsFrame(frame, "message", 3)) {
    const auto* channel = std::get_if<std::string>(&frame[1]);
    const auto* bytes = std::get_if<std::vector<uint8_t>>(&frame[2]);
    // A channel or body of the wrong type is replaced by an empty one, so the message still shows
    // up.
    HostMessage message = DecodeHostMessage(channel ? *channel : std::string(),
                                            bytes ? *bytes : std::vector<uint8_t>());
    output_->Arrived(FormatHostMessage(message));
    const auto* reply_id = frame.size() > 3 ? std::get_if<int64_t>(&frame[3]) : nullptr;
    // Must come before the push_back, which moves the message away.
    if (reply_id) OnMessageWithReply(message, *reply_id);
    messages_.push_back(std::move(message));
    return;
  }
  bool reply = IsFrame(frame, "reply", 3);
  bool outcome = IsFrame(frame, "result", 3) || IsFrame(frame, "failed", 3);
  // The name and size are tested first, so frame[1] and frame[2] are known to exist from here on.
  if (!(reply || outcome) || !std::holds_alternative<int64_t>(frame[1])) return;
  int64_t id = std::get<int64_t>(frame[1]);
  auto abandoned = abandoned_.find(id);
  if (reply) {
    const auto* bytes = std::get_if<std::vector<uint8_t>>(&frame[2]);
    std::vector<uint8_t> data = bytes ? *bytes : std::vector<uint8_t>();
    // An id not in abandoned_ may have a Call waiting for it, which finds the bytes in replies_
    // and decodes them itself.
    if (abandoned == abandoned_.end()) {
      replies_[id] = std::move(data);
    } else {
      // A call sent without waiting is answered now; one that was waited for, too late.
      bool unawaited = abandoned->second.rfind("send ", 0) == 0;
      // The wording hangs on the stored description: one beginning with "send " was never waited
      // for, while Call stores "call ..." and gets "late reply to". Changing those prefixes
      // changes this choice.
      output_->Arrived((unawaited ? "reply to " : "late reply to ") + abandoned->second + ": " +
                       FormatReply(DecodeReply(data)));
      abandoned_.erase(abandoned);
    }
    return;
  }
  Outcome result;
  result.ok = IsFrame(frame, "result", 3);
  if (result.ok) {
    result.result = frame[2];
  } else if (const auto* error = std::get_if<std::string>(&frame[2])) {
    result.error = *error;
  }
  if (abandoned == abandoned_.end()) {
    outcomes_[id] = std::move(result);
  } else {
    output_->Arrived("late answer to " + abandoned->second + ": " +
                     (result.ok ? FormatValue(result.result) : "failed: " + result.error));
    abandoned_.erase(abandoned);
  }
}

// Counted from the moment of asking, so each request gets the full timeout.
Clock::time_point Session::Deadline() const { return Clock::now() + options_.timeout; }

// Nullopt means that no reply was had, and the reason has been printed. An error sent back by the
// host is still a reply and is returned as one.
std::optional<Reply> Session::Call(const std::string& channel, const std::string& method,
                                   const EncodableValue& arguments) {
  int64_t id = next_id_++;
  if (!link_.Send({EncodableValue("send"), EncodableValue(id), EncodableValue(channel),
                   EncodableValue(EncodeMethodCall(method, arguments))})) {
    Fail("the driver connection is closed");
    return std::nullopt;
  }
  if (!PumpUntil(Deadline(), [this, id] { return replies_.count(id) > 0; })) {
    // PumpUntil has just found no reply, and frames are handled only while pumping, so none can
    // slip in before the id is noted here.
    abandoned_[id] = "call " + FormatWord(channel) + " " + FormatWord(method);
    Fail(interrupted ? "interrupted; a later reply is printed when it comes"
         : finished_ ? "Orvik is gone"
                     : "no reply in time; a later one is printed when it comes");
    return std::nullopt;
  }
  Reply reply = DecodeReply(replies_[id]);
  replies_.erase(id);
  return reply;
}

// Works like Call, but for commands to the engine itself, whose answers land in outcomes_. A
// refusal is returned with ok false and is not printed here; that is left to the caller.
std::optional<Session::Outcome> Session::DriverCommand(const std::string& name,
                                                       const EncodableMap& arguments) {
  int64_t id = next_id_++;
  if (!link_.Send({EncodableValue("command"), EncodableValue(id), EncodableValue(name),
                   EncodableValue(arguments)})) {
    Fail("the driver connection is closed");
    return std::nullopt;
  }
  if (!PumpUntil(Deadline(), [this, id] { return outcomes_.count(id) > 0; })) {
    abandoned_[id] = "the engine's " + name;
    Fail(interrupted ? "interrupted"
         : finished_ ? "Orvik is gone"
                     : "the engine did not answer in time");
    return std::nullopt;
  }
  Outcome outcome = outcomes_[id];
  outcomes_.erase(id);
  return outcome;
}

// Prints only the refusal, since DriverCommand has already reported a missing answer. A caller
// that gets nullopt has nothing more to say.
std::optional<EncodableValue> Session::Require(const std::string& name,
                                               const EncodableMap& arguments) {
  std::optional<Outcome> outcome = DriverCommand(name, arguments);
  if (!outcome) return std::nullopt;
  if (!outcome->ok) {
    Fail("the engine refused: " + outcome->error);
    return std::nullopt;
  }
  return outcome->result;
}

// Returns false so that a command can print its reason and fail in one return statement.
bool Session::Fail(const std::string& reason) {
  output_->Line("failed: " + reason);
  return false;
}

// Asks Orvik to close its main window, waits, and kills it if it does not end in time. A second
// call finds the exit code already there, skips the waiting and returns the same code; without a
// process the result is 0.
int Session::Quit() {
  finished_ = true;
  if (!orvik_) return 0;
  // Quitting means it: a request held, or one the close brings, is answered exit.
  for (int64_t id : held_exit_requests_) AnswerExitRequest(id, "exit");
  held_exit_requests_.clear();
  if (!orvik_->exit_code() && link_.connected()) {
    int64_t id = next_id_++;
    // Nobody waits for the reply to this call: the loop below looks only at platform messages and
    // at the exit code.
    link_.Send({EncodableValue("send"), EncodableValue(id),
                EncodableValue("lark_pane/window_control"),
                EncodableValue(EncodeMethodCall("closeCurrentWindow", EncodableValue()))});
  }
  Clock::time_point deadline = Clock::now() + kQuitTime;
  // PumpUntil would give up after one round, because finished_ is already set, so the frames are
  // read here directly.
  while (!orvik_->exit_code() && Clock::now() < deadline) {
    std::vector<Frame> frames;
    link_.Receive(&frames);
    for (const Frame& frame : frames) {
      // Any platform message that carries a reply id is answered with exit, without a look at its
      // method.
      if (IsFrame(frame, "message", 4) && frame[1] == EncodableValue("flutter/platform") &&
          std::holds_alternative<int64_t>(frame[3])) {
        AnswerExitRequest(std::get<int64_t>(frame[3]), "exit");
      }
    }
    PrintChildOutput(orvik_.get(), "orvik| ");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!orvik_->exit_code()) {
    // Under Wine the move loop of a drag takes the quit message for itself.
    output_->Line("Orvik did not end within " + std::to_string(kQuitTime.count()) +
                  " s (a window drag not ended with release-mouse keeps it); killing it");
    // The wait that follows is needed because the exit code is dereferenced at the end.
    orvik_->Kill();
    while (!orvik_->exit_code()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  PrintChildOutput(orvik_.get(), "orvik| ");
  link_.Close();
  return *orvik_->exit_code();
}

// Returns whether the command succeeded, which for quit means exit code 0. Blank lines, help and
// quit are handled before the finished_ test, so they work after Orvik has ended as well.
bool Session::Run(const Command& command) {
  const std::string& name = command.name;
  if (name.empty()) return true;
  if (name == "help") return RunHelp(command);
  if (name == "quit") {
    int code = Quit();
    output_->Line("Orvik exited with code " + std::to_string(code));
    return code == 0;
  }
  if (finished_) return Fail("Orvik is no longer running");
  if (name == "call") return RunCall(command);
  if (name == "send") return RunSend(command);
  if (name == "windows") return RunWindows();
  if (name == "new-window") return RunNewWindow(command);
  if (name == "close-window") return RunCloseWindow(command);
  if (name == "show") return RunShow();
  if (name == "kit") return RunKit(command);
  if (name == "power") return RunPower(command);
  if (name == "display-change") return RunDisplayChange();
  if (name == "link") return RunLink(command);
  if (name == "screenshot") return RunScreenshot(command);
  if (name == "release-mouse") return RunReleaseMouse();
  if (name == "expect") return RunExpect(command);
  if (name == "listen") return RunListen(command);
  if (name == "unlisten") return RunUnlisten(command);
  if (name == "exit-requests") return RunExitRequests(command);
  if (name == "answer") return RunAnswer(command);
  return Fail("no such command: " + name);
}

}  // namespace orvik_console
