/*
 * Wraps readline's callback interface so that a prompt can share the terminal with output that
 * arrives at any time. ReadCharacters feeds readline, which calls OnLine for a finished line;
 * OnLine takes the prompt down, runs on_line_ and puts the prompt back unless Stop was called.
 * prompting_ records whether the handler is installed, and the other methods consult it before
 * touching the edited line. Readline keeps global state and takes plain function pointers, so one
 * editor at a time is reached through current_editor.
 */
#include "line_editor.h"

#include <readline/history.h>
#include <readline/readline.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "commands.h"
#include "host_channels.h"

namespace orvik_console {
namespace {

constexpr int kHistoryLength = 1000;

LineEditor* current_editor = nullptr;
// Filled by Complete and read by NextCandidate, which has no parameter to receive the list
// through.
std::vector<std::string> completion_candidates;

// Readline calls this with state 0 for a new completion and then again for each further match
// until it returns nullptr.
char* NextCandidate(const char* text, int state) {
  static size_t index;
  if (state == 0) index = 0;
  size_t length = std::strlen(text);
  while (index < completion_candidates.size()) {
    const std::string& candidate = completion_candidates[index++];
    // Readline frees each match with free, so it must be a malloc copy and not a pointer into the
    // vector.
    if (candidate.compare(0, length, text) == 0) return strdup(candidate.c_str());
  }
  return nullptr;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while ((start = text.find_first_not_of(" \t", start)) != std::string::npos) {
    size_t end = text.find_first_of(" \t", start);
    // For the last word end is npos: substr then takes the rest, and the next search from npos
    // ends the loop.
    words.push_back(text.substr(start, end - start));
    start = end;
  }
  return words;
}

std::vector<std::string> ChannelNames() {
  std::vector<std::string> names;
  for (const HostChannel& channel : HostChannels()) names.push_back(channel.name);
  return names;
}

std::vector<std::string> MethodNames(const std::string& channel_name, bool sent) {
  std::vector<std::string> names;
  const HostChannel* channel = FindHostChannel(channel_name);
  if (!channel) return names;
  // An expected message is one the host sends, a call is one it handles, so the flag chooses which
  // list is offered.
  for (const ChannelMethod& method : sent ? channel->sent : channel->handled) {
    names.push_back(method.name);
  }
  return names;
}

// What may stand at word |index| after the |words| before it.
std::vector<std::string> Candidates(const std::vector<std::string>& words) {
  // After "expect message" there are two words, so index is 2 and channel names are offered; a
  // third word makes it 3 and brings that channel's sent methods.
  size_t index = words.size();
  if (index == 0) {
    std::vector<std::string> names;
    for (const CommandHelp& help : CommandHelps()) {
      // Drops repeats only when they are adjacent, so entries for one command need to stand
      // together in CommandHelps.
      if (names.empty() || names.back() != help.name) names.push_back(help.name);
    }
    return names;
  }
  const std::string& command = words[0];
  if (command == "call") {
    if (index == 1) return ChannelNames();
    if (index == 2) return MethodNames(words[1], false);
  } else if (command == "expect") {
    if (index == 1) return ExpectKinds();
    if (words[1] == "message" && index == 2) return ChannelNames();
    if (words[1] == "message" && index == 3) return MethodNames(words[2], true);
  } else if ((command == "listen" || command == "unlisten") && index == 1) {
    std::vector<std::string> names = ChannelNames();
    // These two are not in the HostChannels table, so they are added for listening only.
    names.insert(names.end(), {"flutter/platform", "flutter/lifecycle"});
    return names;
  } else if (command == "exit-requests" && index == 1) {
    return {"exit", "cancel", "ask"};
  } else if (command == "answer" && index == 1) {
    return {"exit", "cancel"};
  } else if (command == "power") {
    if (index == 1) return {"suspend", "resume", "display"};
    if (index == 2 && words[1] == "display") return {"off", "on", "dimmed"};
  } else if (command == "help" && index == 1) {
    std::vector<std::string> topics = ChannelNames();
    for (const CommandHelp& help : CommandHelps()) topics.push_back(help.name);
    topics.push_back("values");
    return topics;
  }
  return {};
}

char** Complete(const char* text, int start, int) {
  // Only the text before the word being completed is split, so the unfinished word never counts as
  // one of the words.
  completion_candidates = Candidates(Words(std::string(rl_line_buffer, start)));
  // File names only where a file is asked for.
  bool file = std::string(rl_line_buffer, start).rfind("screenshot", 0) == 0;
  // A nonzero value stops readline from falling back to file names when there are no candidates.
  rl_attempted_completion_over = file ? 0 : 1;
  if (completion_candidates.empty()) return nullptr;
  return rl_completion_matches(text, NextCandidate);
}

}  // namespace

LineEditor::LineEditor(std::string prompt, std::string history_file,
                       std::function<void(const char*)> on_line)
    : prompt_(std::move(prompt)),
      history_file_(std::move(history_file)),
      on_line_(std::move(on_line)) {
  current_editor = this;
  // The console handles Ctrl-C and resizes itself.
  rl_catch_signals = 0;
  rl_catch_sigwinch = 0;
  rl_readline_name = "orvik-console";
  // Completion and history are set up before the handler is installed, since installing it shows
  // the prompt.
  rl_attempted_completion_function = Complete;
  using_history();
  stifle_history(kHistoryLength);
  if (!history_file_.empty()) read_history(history_file_.c_str());
  rl_callback_handler_install(prompt_.c_str(), &LineEditor::OnLine);
  prompting_ = true;
}

LineEditor::~LineEditor() {
  Stop();
  current_editor = nullptr;
}

void LineEditor::Stop() {
  // The destructor calls Stop too; the flag keeps a second call from writing the history again.
  if (stopped_) return;
  stopped_ = true;
  // Removing the handler also gives the terminal back its normal settings.
  if (prompting_) rl_callback_handler_remove();
  prompting_ = false;
  if (!history_file_.empty()) {
    write_history(history_file_.c_str());
    history_truncate_file(history_file_.c_str(), kHistoryLength);
  }
}

void LineEditor::ReadCharacters() {
  if (prompting_) rl_callback_read_char();
}

void LineEditor::OnLine(char* line) {
  // Used again after on_line_ returns, so the callback may call Stop but must not destroy the
  // editor.
  LineEditor* editor = current_editor;
  // The command prints freely while it runs; the prompt comes back after it.
  rl_callback_handler_remove();
  editor->prompting_ = false;
  if (line && *line) add_history(line);
  // line is null at end of input and is passed on as such, so on_line_ has to accept null.
  editor->on_line_(line);
  std::free(line);
  if (!editor->stopped_) {
    rl_callback_handler_install(editor->prompt_.c_str(), &LineEditor::OnLine);
    editor->prompting_ = true;
  }
}

// Discards the typed text and shows a fresh prompt on the next row; does nothing while a command
// runs.
void LineEditor::CancelLine() {
  if (!prompting_) return;
  rl_callback_sigcleanup();
  rl_replace_line("", 0);
  rl_crlf();
  rl_on_new_line();
  rl_redisplay();
}

void LineEditor::ResizeTerminal() {
  if (prompting_) rl_resize_terminal();
}

void LineEditor::Line(const std::string& text) {
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
}

void LineEditor::Arrived(const std::string& text) {
  // No prompt is on screen while a command runs, so there is nothing to save and redraw.
  if (!prompting_) {
    Line(text);
    return;
  }
  // Clear the prompt and the edited line, print, and draw them again below.
  char* saved_line = rl_copy_text(0, rl_end);
  int saved_point = rl_point;
  rl_save_prompt();
  rl_replace_line("", 0);
  rl_redisplay();
  // Returns to the first column and erases the row, so no rest of the prompt is left behind the
  // message.
  std::printf("\r\033[K%s\n", text.c_str());
  std::fflush(stdout);
  rl_restore_prompt();
  rl_replace_line(saved_line, 0);
  // Set after the text is back, because the cursor position refers to the restored line.
  rl_point = saved_point;
  // Tells readline that the cursor is on an empty row, so it draws the prompt there in full.
  rl_on_new_line();
  rl_redisplay();
  std::free(saved_line);
}

}  // namespace orvik_console
