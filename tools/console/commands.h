#ifndef ORVIK_CONSOLE_COMMANDS_H_
#define ORVIK_CONSOLE_COMMANDS_H_

#include <flutter/encodable_value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_console {

// One console line, parsed. Which fields mean something depends on |name|.
struct Command {
  std::string name;  // "call", "windows", ..., "" for a blank line or a comment
  // call, send, expect message: the channel and method; for call and send, |value| holds the
  // arguments (null when none are given).
  std::string channel;
  std::string method;
  // call, send: the arguments; expect: the value expected, nullopt when any value will do.
  std::optional<flutter::EncodableValue> value;
  // expect: "success", "error", "not-implemented", "message", "window", "no-window";
  // power: "suspend", "resume", "display off", "display on", "display dimmed";
  // exit-requests: "exit", "cancel", "ask"; answer: "exit", "cancel".
  std::string kind;
  // new-window: the title; link: the link; screenshot: the file; help: the topic;
  // listen, unlisten: the channel;
  // expect error: the code; expect window: the key.
  std::string text;
  std::optional<std::string> error_message;  // expect error
  std::optional<flutter::EncodableValue> error_details;
  int64_t view_id = 0;  // close-window, expect window, expect no-window
  bool has_text = false;
  bool has_size = false;  // new-window
  int width = 0;
  int height = 0;
};

// Nullopt, with |error| set, when the line is not a command the console knows.
std::optional<Command> ParseCommand(std::string_view line, std::string* error);

struct CommandHelp {
  const char* name;
  const char* usage;
  const char* summary;
};
const std::vector<CommandHelp>& CommandHelps();

// What each "power" event delivers.
const std::vector<std::string>& PowerEvents();
const std::vector<std::string>& ExpectKinds();
// The keys of a window's description that "expect window" can check.
const std::vector<std::string>& WindowKeys();

}  // namespace orvik_console

#endif  // ORVIK_CONSOLE_COMMANDS_H_
