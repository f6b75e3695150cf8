#ifndef ORVIK_CONSOLE_SESSION_H_
#define ORVIK_CONSOLE_SESSION_H_

#include <flutter/encodable_value.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "commands.h"
#include "driver_link.h"
#include "output.h"
#include "replies.h"

namespace orvik_console {

struct SessionOptions {
  std::string bundle_dir;  // where Orvik.exe and its data folder are
  std::string wine = "wine";
  std::vector<std::string> orvik_arguments;
  std::chrono::milliseconds timeout{10000};        // for a reply, a message, a condition
  std::chrono::milliseconds start_timeout{60000};  // for Orvik's engine to connect
  std::string default_screenshot = "orvik-screenshot.png";
};

// Set from a signal handler: the wait in progress gives up.
extern volatile std::sig_atomic_t interrupted;

// A running Orvik.exe driven through its engine's driver port: the console plays the Dart side.
class Session {
 public:
  Session(SessionOptions options, Output* output);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void set_output(Output* output) { output_ = output; }

  // Starts Orvik and waits for its engine's hello.
  bool Start(std::string* error);
  const flutter::EncodableValue& hello() const { return hello_; }
  pid_t orvik_pid() const;

  // Runs one command; false when it failed (the reason is printed). A blank command does nothing.
  bool Run(const Command& command);
  // Whether "quit" ran or Orvik is gone.
  bool finished() const { return finished_; }
  // Orvik's exit code once it ended.
  std::optional<int> orvik_exit_code();

  // Takes what arrived without waiting, printing it; for a loop that waits on WaitFds itself.
  void Poll();
  std::vector<int> WaitFds() const;

  // Closes Orvik (through the host's own "closeCurrentWindow", killing it if it does not go)
  // and returns its exit code.
  int Quit();

 private:
  struct Outcome {
    bool ok = false;
    flutter::EncodableValue result;
    std::string error;
  };

  // Handles what arrives until |done| holds or |deadline| passes; false at the deadline, on an
  // interrupt or when Orvik's engine is gone.
  bool PumpUntil(std::chrono::steady_clock::time_point deadline, const std::function<bool()>& done);
  void HandleFrame(const Frame& frame);
  void PrintChildOutput(ChildProcess* child, const std::string& prefix);
  std::chrono::steady_clock::time_point Deadline() const;

  std::optional<Reply> Call(const std::string& channel, const std::string& method,
                            const flutter::EncodableValue& arguments);
  std::optional<Outcome> DriverCommand(const std::string& name,
                                       const flutter::EncodableMap& arguments);
  // The engine's command, printed as an error when it fails.
  std::optional<flutter::EncodableValue> Require(const std::string& name,
                                                 const flutter::EncodableMap& arguments = {});
  // Every window with "fullscreen" and "ownerViewId" added.
  std::optional<flutter::EncodableList> DescribeWindows();
  bool Fail(const std::string& reason);

  bool RunCall(const Command& command);
  bool RunSend(const Command& command);
  bool RunWindows();
  bool RunNewWindow(const Command& command);
  bool RunCloseWindow(const Command& command);
  bool RunShow();
  bool RunKit(const Command& command);
  bool RunPower(const Command& command);
  bool RunDisplayChange();
  bool RunLink(const Command& command);
  bool RunScreenshot(const Command& command);
  bool RunReleaseMouse();
  bool RunHelp(const Command& command);
  bool RunListen(const Command& command);
  bool RunUnlisten(const Command& command);
  bool RunExitRequests(const Command& command);
  bool RunAnswer(const Command& command);
  // Listens on every host channel and on "flutter/platform", as an app's main does.
  bool ListenAtStart(std::string* error);
  bool ReportPowerSettingsAtStart(std::string* error);
  // A message that awaits the Dart side's answer: exit requests as "exit-requests" says.
  void OnMessageWithReply(const HostMessage& message, int64_t reply_id);
  void AnswerExitRequest(int64_t reply_id, const std::string& answer);
  bool RunExpect(const Command& command);
  bool ExpectReply(const Command& command);
  bool ExpectMessage(const Command& command);
  bool ExpectWindow(const Command& command);

  SessionOptions options_;
  Output* output_;
  DriverLink link_;
  std::unique_ptr<ChildProcess> orvik_;
  flutter::EncodableValue hello_;
  int64_t next_id_ = 1;
  // Replies and command outcomes that came, by request id; ids given up on are printed late.
  std::map<int64_t, std::vector<uint8_t>> replies_;
  std::map<int64_t, Outcome> outcomes_;
  std::map<int64_t, std::string> abandoned_;
  // Host messages not yet taken by "expect message", oldest first.
  std::deque<HostMessage> messages_;
  std::optional<Reply> last_;
  bool finished_ = false;
  // How exit requests are answered: "exit", "cancel" or "ask" (held for "answer").
  std::string exit_answer_ = "exit";
  std::deque<int64_t> held_exit_requests_;
};

}  // namespace orvik_console

#endif  // ORVIK_CONSOLE_SESSION_H_
