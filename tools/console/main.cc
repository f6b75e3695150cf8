// orvik-console: drives a running Orvik.exe from the terminal, playing the Flutter side through
// the stand-in engine's driver port. Interactive on a terminal; otherwise, or with --script, it
// runs a file of commands and exits non-zero when one fails.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "line_editor.h"
#include "session.h"

namespace {

using orvik_console::Command;
using orvik_console::Session;
using orvik_console::SessionOptions;

// These flags carry a signal from the handler to the loop of RunInteractive. The loop clears
// resized once it has redrawn; nothing clears terminated, so a SIGTERM or SIGHUP that arrives in
// the middle of a command still ends the loop afterwards.
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t terminated = 0;

class PlainOutput : public orvik_console::Output {
 public:
  void Line(const std::string& text) override { Print(text); }
  void Arrived(const std::string& text) override { Print(text); }

 private:
  static void Print(const std::string& text) {
    std::printf("%s\n", text.c_str());
    // Standard output is fully buffered when it is a pipe or a file, so without the flush a
    // script's caller would see the lines late.
    std::fflush(stdout);
  }
};

struct Options {
  SessionOptions session;
  std::string script;  // empty: interactive on a terminal, else standard input
  bool show = false;
  std::string history;
};

const char kUsage[] =
    "usage: orvik-console --bundle DIR [--script FILE|-] [--show] [--timeout SECONDS]\n"
    "                     [--wine PROGRAM] [--screenshot FILE] [--history FILE]\n"
    "                     [-- ORVIK_ARGUMENTS...]\n";

// Returns false, for which main prints the usage, on an unknown option, a missing value, no bundle
// directory or a timeout that is not positive. A value is taken as it stands: in "--script --show"
// the script is named "--show".
bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    if (option == "--") {
      options->session.orvik_arguments.assign(argv + i + 1, argv + argc);
      break;
    }
    if (option == "--show") {
      options->show = true;
      continue;
    }
    // From here on an option needs a value. The check comes before the name is looked at, so an
    // unknown option in last place is refused here too.
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    if (option == "--bundle") {
      options->session.bundle_dir = value;
    } else if (option == "--script") {
      options->script = value;
    } else if (option == "--timeout") {
      // Fractions count: "1.5" becomes 1500 ms. Text that atof cannot read gives 0, as does
      // "0.0004" after truncation, and the check at the end refuses both.
      options->session.timeout =
          std::chrono::milliseconds(static_cast<int64_t>(std::atof(value.c_str()) * 1000));
    } else if (option == "--wine") {
      options->session.wine = value;
    } else if (option == "--screenshot") {
      options->session.default_screenshot = value;
    } else if (option == "--history") {
      options->history = value;
    } else {
      return false;
    }
  }
  return !options->session.bundle_dir.empty() && options->session.timeout.count() > 0;
}

// Only sets flags, since little else may be done in a signal handler. SIGTERM and SIGHUP set
// interrupted as well, so that a command waiting in Session::PumpUntil gives up at once instead of
// running to its timeout.
void OnSignal(int signal_number) {
  if (signal_number == SIGINT) orvik_console::interrupted = 1;
  if (signal_number == SIGWINCH) resized = 1;
  if (signal_number == SIGTERM || signal_number == SIGHUP) {
    terminated = 1;
    orvik_console::interrupted = 1;
  }
}

void InstallSignals() {
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait in poll returns at once.
  for (int signal_number : {SIGINT, SIGWINCH, SIGTERM, SIGHUP}) {
    sigaction(signal_number, &action, nullptr);
  }
  // Writing to a connection whose other end has gone then fails with an error the caller can
  // report, instead of ending the console.
  signal(SIGPIPE, SIG_IGN);
}

Command Named(const char* name) {
  Command command;
  command.name = name;
  return command;
}

// ORVIK_CONSOLE_HISTORY wins even when it is set to nothing; the empty name then means that the
// editor keeps no history file. The same happens without a HOME.
std::string DefaultHistoryFile() {
  if (const char* file = std::getenv("ORVIK_CONSOLE_HISTORY")) return file;
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) + "/.orvik_console_history" : std::string();
}

// Ends Orvik if it still runs and folds its exit code into the console's own status: 0 stays 0,
// and a code of 3, or no known code, becomes 1.
int FinalStatus(Session& session, orvik_console::Output& output) {
  if (!session.finished()) {
    int code = session.Quit();
    output.Line("Orvik exited with code " + std::to_string(code));
    return code == 0 ? 0 : 1;
  }
  std::optional<int> code = session.orvik_exit_code();
  return code && *code == 0 ? 0 : 1;
}

// Makes the console the terminal's only foreground process group while it runs. Ctrl-C is then the
// console's alone: the X server and Wine's services that the calling script started share its
// group, and an X server ends on SIGINT whatever it inherited.
class TerminalForeground {
 public:
  TerminalForeground() {
    pid_t group = getpgrp();
    // Acts only if the console's group holds the terminal now. The old group is read before
    // setpgid, because afterwards getpgrp gives the new one.
    if (tcgetpgrp(STDIN_FILENO) != group || setpgid(0, 0) != 0) return;
    // A background group may change the foreground group only with SIGTTOU ignored.
    signal(SIGTTOU, SIG_IGN);
    // previous_ stays -1 unless the terminal was really handed over, so the destructor gives back
    // only what was taken.
    if (tcsetpgrp(STDIN_FILENO, getpgrp()) == 0) previous_ = group;
  }
  ~TerminalForeground() {
    if (previous_ > 0) tcsetpgrp(STDIN_FILENO, previous_);
  }
  TerminalForeground(const TerminalForeground&) = delete;
  TerminalForeground& operator=(const TerminalForeground&) = delete;

 private:
  pid_t previous_ = -1;
};

int RunInteractive(Session& session, const Options& options, PlainOutput& plain) {
  const char* display = std::getenv("DISPLAY");
  plain.Line("Orvik is running (pid " + std::to_string(session.orvik_pid()) + ") on display " +
             (display ? display : "?") + ", its engine driven by this console.");
  plain.Line("Type help for the commands, Tab to complete, quit to close Orvik.");
  if (options.show) session.Run(Named("show"));
  int status = 0;
  bool quit = false;
  // The callback needs the editor it is being passed to, so it goes through this pointer, which is
  // set before the loop reads the first character.
  orvik_console::LineEditor* editor_pointer = nullptr;
  orvik_console::LineEditor editor(
      "orvik> ", options.history.empty() ? DefaultHistoryFile() : options.history,
      [&](const char* line) {
        std::string error;
        std::optional<Command> command =
            line ? orvik_console::ParseCommand(line, &error) : Named("quit");
        if (!line) editor_pointer->Line("quit");
        if (!command) {
          editor_pointer->Line("error: " + error);
          return;
        }
        bool ok = session.Run(*command);
        // A Ctrl-C that ended the command is used up here; left set, it would also cancel the next
        // line in the loop below.
        orvik_console::interrupted = 0;
        if (command->name == "quit") {
          quit = true;
          status = ok ? 0 : 1;
          editor_pointer->Stop();
        }
      });
  editor_pointer = &editor;
  session.set_output(&editor);
  while (!quit && !session.finished() && !terminated) {
    // Built anew each round, because the session's descriptors come and go and revents must start
    // at zero. Standard input stays at index 0, where the check below expects it.
    std::vector<pollfd> waiting = {{STDIN_FILENO, POLLIN, 0}};
    for (int fd : session.WaitFds()) waiting.push_back({fd, POLLIN, 0});
    // The 200 ms limit lets session.Poll notice what no descriptor announces, such as the end of
    // the process.
    poll(waiting.data(), waiting.size(), 200);
    if (orvik_console::interrupted && !terminated) {
      orvik_console::interrupted = 0;
      editor.CancelLine();
    }
    if (resized) {
      resized = 0;
      editor.ResizeTerminal();
    }
    session.Poll();
    // A closed terminal may report only POLLHUP; reading then lets the editor find the end of
    // input.
    if (waiting[0].revents & (POLLIN | POLLHUP)) editor.ReadCharacters();
  }
  editor.Stop();
  // The session outlives the editor and may still print, in FinalStatus or its destructor, so it
  // must stop pointing at the editor before this function returns.
  session.set_output(&plain);
  return quit ? status : FinalStatus(session, plain);
}

int RunScript(Session& session, const std::string& script, PlainOutput& output) {
  std::ifstream file;
  if (script != "-") {
    file.open(script);
    if (!file) {
      output.Line("orvik-console: cannot read " + script);
      // Orvik has already been started by the time the script is opened, so it has to be closed
      // here as well.
      session.Quit();
      return 1;
    }
  }
  std::istream& input = script == "-" ? std::cin : file;
  std::string name = script == "-" ? "<stdin>" : script;
  std::string line;
  int number = 0;
  while (std::getline(input, line)) {
    ++number;
    std::string error;
    std::optional<Command> command = orvik_console::ParseCommand(line, &error);
    // Lines that parse to no command are skipped without an echo, but they have been counted, so
    // that error messages give the line's real number in the file.
    if (command && command->name.empty()) continue;
    output.Line("> " + line);
    if (!command) {
      output.Line(name + ":" + std::to_string(number) + ": " + error);
      FinalStatus(session, output);
      return 1;
    }
    if (!session.Run(*command)) {
      output.Line(name + ":" + std::to_string(number) + ": this command failed");
      FinalStatus(session, output);
      // 130 is the shell's convention for an end by SIGINT, 128 + 2. The call above is there to
      // close Orvik; its status is dropped, as the script has failed anyway.
      return orvik_console::interrupted ? 130 : 1;
    }
    if (command->name == "quit") return 0;
  }
  return FinalStatus(session, output);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  InstallSignals();
  bool interactive = options.script.empty() && isatty(STDIN_FILENO);
  std::optional<TerminalForeground> foreground;
  if (interactive) {
    // Ctrl-Z would stop the console under a script that waits for it, with no shell to resume it.
    signal(SIGTSTP, SIG_IGN);
    foreground.emplace();
  }
  PlainOutput plain;
  // Declared after foreground and plain, so it is destroyed first: its destructor may still close
  // Orvik and print, with the terminal still held.
  Session session(options.session, &plain);
  std::string error;
  if (!session.Start(&error)) {
    std::fprintf(stderr, "orvik-console: %s\n", error.c_str());
    return 1;
  }
  if (interactive) return RunInteractive(session, options, plain);
  return RunScript(session, options.script.empty() ? "-" : options.script, plain);
}
