/*
 * Turns one line typed at the console into a Command, and supplies the tables of help texts, power
 * events, expectation kinds and window keys. ParseCommand reads the command's name with a Scanner,
 * finds the parser for it in Parsers and passes on the same Scanner, which then stands just after
 * the name. That parser reads the rest of the line from left to right and fills in the Command. A
 * parser that returns false leaves its message in |error|, and ParseCommand then drops the partly
 * filled Command and returns nullopt. Nothing is executed here.
 */
#include "commands.h"

#include <charconv>
#include <functional>
#include <map>
#include <utility>

#include "value_syntax.h"

namespace orvik_console {
namespace {

using flutter::EncodableValue;

// Compares characters directly because std::isspace is undefined for negative char values, which
// the bytes of non-ASCII text can have. ParseCommand repeats this set when it looks for a comment,
// so the two must stay equal.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads the words and values of one line, left to right.
class Scanner {
 public:
  explicit Scanner(std::string_view line) : line_(line) {}

  // Not a plain query: it moves position_ past any spaces first. Word relies on this to index the
  // line at a character that exists and is not a space.
  bool AtEnd() {
    SkipSpaces();
    return position_ >= line_.size();
  }

  // A bare word (up to the next space) or a string in double quotes.
  std::optional<std::string> Word(const char* what, std::string* error) {
    if (AtEnd()) {
      *error = std::string(what) + " is missing";
      return std::nullopt;
    }
    if (line_[position_] == '"') {
      std::optional<EncodableValue> value = ParseValue(line_, &position_, error);
      if (!value) return std::nullopt;
      // A value that opens with a quote is taken to be a string; std::get would throw for any
      // other type.
      return std::get<std::string>(*value);
    }
    // A quote matters only as the first character. In ab"c d" the first word is ab"c and the
    // second is d".
    size_t start = position_;
    while (position_ < line_.size() && !IsSpace(line_[position_])) ++position_;
    return std::string(line_.substr(start, position_ - start));
  }

  std::optional<int64_t> Integer(const char* what, std::string* error) {
    std::optional<std::string> word = Word(what, error);
    if (!word) return std::nullopt;
    int64_t number = 0;
    auto result = std::from_chars(word->data(), word->data() + word->size(), number);
    // from_chars stops at the first character it cannot use, so the end pointer is checked as
    // well: 12x would otherwise pass as 12. A leading plus sign and a number too large for 64 bits
    // are refused too.
    if (result.ec != std::errc() || result.ptr != word->data() + word->size()) {
      *error = std::string(what) + " must be an integer, not \"" + *word + "\"";
      return std::nullopt;
    }
    return number;
  }

  // Unlike Word, this neither skips spaces nor reports a missing value itself; both are left to
  // ParseValue, which works on the same position.
  std::optional<EncodableValue> Value(std::string* error) {
    return ParseValue(line_, &position_, error);
  }

  bool ExpectEnd(std::string* error) {
    // AtEnd has skipped the spaces, so the message below starts at the first unexpected character.
    if (AtEnd()) return true;
    *error = "unexpected \"" + std::string(line_.substr(position_)) + "\"";
    return false;
  }

 private:
  void SkipSpaces() {
    while (position_ < line_.size() && IsSpace(line_[position_])) ++position_;
  }

  std::string_view line_;
  size_t position_ = 0;
};

using Parse = std::function<bool(Scanner&, Command*, std::string*)>;

bool NoArguments(Scanner& scanner, Command*, std::string* error) {
  return scanner.ExpectEnd(error);
}

// A value that may be left out: nullopt when the line ends here.
bool OptionalValue(Scanner& scanner, std::optional<EncodableValue>* value, std::string* error) {
  // Leaves |value| empty and still succeeds. Callers therefore learn of a failure from the return
  // value, not from an empty |value|.
  if (scanner.AtEnd()) return true;
  *value = scanner.Value(error);
  return value->has_value() && scanner.ExpectEnd(error);
}

bool ParseCall(Scanner& scanner, Command* command, std::string* error) {
  std::optional<std::string> channel = scanner.Word("the channel", error);
  // The method is read only when the channel was, so the single check below covers both and the
  // message of the first failure is not overwritten.
  std::optional<std::string> method = channel ? scanner.Word("the method", error) : std::nullopt;
  if (!method) return false;
  command->channel = *channel;
  command->method = *method;
  if (!OptionalValue(scanner, &command->value, error)) return false;
  // An omitted argument becomes a null EncodableValue, so after success the value is set in every
  // case. ParseExpectMessage reads the same words but leaves it empty, which keeps "not given"
  // apart from "null".
  if (!command->value) command->value = EncodableValue();
  return true;
}

// kit CALL [ARGS]: the call in |method|, its arguments (a map, or none) in |value|.
bool ParseKit(Scanner& scanner, Command* command, std::string* error) {
  std::optional<std::string> call = scanner.Word("the kit's call", error);
  if (!call) return false;
  command->method = *call;
  if (!OptionalValue(scanner, &command->value, error)) return false;
  // Only a value that was given is checked; a call without arguments passes with the value empty.
  if (command->value && !std::holds_alternative<flutter::EncodableMap>(*command->value)) {
    *error = "the kit's call takes a map of arguments";
    return false;
  }
  return true;
}

bool ParseNewWindow(Scanner& scanner, Command* command, std::string* error) {
  std::vector<std::string> words;
  // All words are collected first, because what the first one means depends on how many there are.
  while (!scanner.AtEnd()) {
    std::optional<std::string> word = scanner.Word("a word", error);
    if (!word) return false;
    words.push_back(*word);
  }
  if (words.size() > 3) {
    *error = "new-window takes [TITLE] [WIDTH HEIGHT]";
    return false;
  }
  // An odd count means that a title comes first: one word is a title, two are a width and a
  // height, three are all of them. A title of two words therefore needs quotes. With no words,
  // neither has_text nor has_size is set here.
  if (words.size() % 2 == 1) {
    command->has_text = true;
    command->text = words[0];
  }
  if (words.size() >= 2) {
    Scanner size(words[words.size() - 2] + " " + words[words.size() - 1]);
    std::optional<int64_t> width = size.Integer("the width", error);
    std::optional<int64_t> height = width ? size.Integer("the height", error) : std::nullopt;
    if (!height) return false;
    // The upper limit also keeps both numbers within the range of int for the casts below.
    if (*width <= 0 || *height <= 0 || *width > 100000 || *height > 100000) {
      *error = "the width and height must be between 1 and 100000";
      return false;
    }
    command->has_size = true;
    command->width = static_cast<int>(*width);
    command->height = static_cast<int>(*height);
  }
  return true;
}

// Does not check for the end of the line, since "expect window" goes on with a key and a value.
// Callers for which the id comes last add ExpectEnd themselves. Any 64-bit integer is accepted,
// negative ones included.
bool ParseViewId(Scanner& scanner, Command* command, std::string* error) {
  std::optional<int64_t> id = scanner.Integer("the view id", error);
  if (!id) return false;
  command->view_id = *id;
  return true;
}

bool ParsePower(Scanner& scanner, Command* command, std::string* error) {
  std::optional<std::string> event = scanner.Word("the event", error);
  if (!event) return false;
  // The only event of two words. They are joined with exactly one space to match the entries of
  // PowerEvents, however many spaces were typed between them.
  if (*event == "display") {
    std::optional<std::string> state = scanner.Word("the display state", error);
    if (!state) return false;
    *event += " " + *state;
  }
  for (const std::string& known : PowerEvents()) {
    if (*event == known) {
      command->kind = known;
      // The end is checked only once the event is known, so "suspend now" complains about "now",
      // not about the event.
      return scanner.ExpectEnd(error);
    }
  }
  *error = "power takes suspend, resume or display off|on|dimmed, not \"" + *event + "\"";
  return false;
}

// A single word to the end of the line, which may be left out when |optional|.
Parse OneWord(const char* what, bool optional) {
  // |what| is captured as a pointer, and the returned parser lives on in the table of Parsers, so
  // it must point to text that lasts as long, such as a string literal.
  return [what, optional](Scanner& scanner, Command* command, std::string* error) {
    // has_text stays false, which tells a word left out from one that was given.
    if (optional && scanner.AtEnd()) return true;
    std::optional<std::string> word = scanner.Word(what, error);
    if (!word) return false;
    command->has_text = true;
    command->text = *word;
    return scanner.ExpectEnd(error);
  };
}

bool ParseExpectError(Scanner& scanner, Command* command, std::string* error) {
  std::optional<std::string> code = scanner.Word("the error code", error);
  if (!code) return false;
  command->text = *code;
  // Parts can be left out only from the right: details need a message before them. With just a
  // code, error_message and error_details are not touched.
  if (scanner.AtEnd()) return true;
  std::optional<std::string> message = scanner.Word("the error message", error);
  if (!message) return false;
  command->error_message = *message;
  return OptionalValue(scanner, &command->error_details, error);
}

bool ParseExpectMessage(Scanner& scanner, Command* command, std::string* error) {
  std::optional<std::string> channel = scanner.Word("the channel", error);
  std::optional<std::string> method = channel ? scanner.Word("the method", error) : std::nullopt;
  if (!method) return false;
  command->channel = *channel;
  command->method = *method;
  return OptionalValue(scanner, &command->value, error);
}

bool ParseExpectWindow(Scanner& scanner, Command* command, std::string* error) {
  if (!ParseViewId(scanner, command, error)) return false;
  std::optional<std::string> key = scanner.Word("the key", error);
  if (!key) return false;
  bool known = false;
  // The key is checked while parsing, so a misspelt one is reported as such instead of being
  // compared with a window.
  for (const std::string& name : WindowKeys()) known = known || name == *key;
  if (!known) {
    *error = "windows have no key \"" + *key + "\"";
    return false;
  }
  command->text = *key;
  // The value is required here, so Scanner::Value is called directly; OptionalValue would accept a
  // line that ends after the key.
  command->value = scanner.Value(error);
  return command->value.has_value() && scanner.ExpectEnd(error);
}

bool ParseExpect(Scanner& scanner, Command* command, std::string* error) {
  std::optional<std::string> kind = scanner.Word("what to expect", error);
  if (!kind) return false;
  // Stored before it is known to be valid. That does no harm, because an unknown kind returns
  // false below and ParseCommand discards the Command.
  command->kind = *kind;
  if (*kind == "success") return OptionalValue(scanner, &command->value, error);
  if (*kind == "error") return ParseExpectError(scanner, command, error);
  if (*kind == "not-implemented") return scanner.ExpectEnd(error);
  if (*kind == "message") return ParseExpectMessage(scanner, command, error);
  if (*kind == "window") return ParseExpectWindow(scanner, command, error);
  if (*kind == "no-window") return ParseViewId(scanner, command, error) && scanner.ExpectEnd(error);
  *error = "expect takes success, error, not-implemented, message, window or no-window";
  return false;
}

// One word out of |choices|, kept in |kind|.
Parse OneOf(const char* name, std::vector<std::string> choices) {
  // |choices| is captured by value because the parser outlives the vector passed to OneOf.
  return [name, choices](Scanner& scanner, Command* command, std::string* error) {
    std::optional<std::string> word = scanner.Word("the answer", error);
    // Extra words are refused before the choice is looked at, so "answer exit now" reports the
    // unexpected "now".
    if (!word || !scanner.ExpectEnd(error)) return false;
    for (const std::string& choice : choices) {
      if (*word == choice) {
        command->kind = *word;
        return true;
      }
    }
    std::string list;
    // Joins the choices for the message with a bar between them, for example exit|cancel|ask.
    for (const std::string& choice : choices) list += (list.empty() ? "" : "|") + choice;
    *error = std::string(name) + " takes " + list + ", not \"" + *word + "\"";
    return false;
  };
}

const std::map<std::string, Parse>& Parsers() {
  // Built on first use and deliberately never deleted, so no destructor runs at exit while other
  // code might still use the table. "call" and "send" share a parser; only command.name tells them
  // apart afterwards.
  static const auto* parsers = new std::map<std::string, Parse>{
      {"call", ParseCall},
      {"send", ParseCall},
      {"windows", NoArguments},
      {"new-window", ParseNewWindow},
      {"close-window", [](Scanner& s, Command* c,
                          std::string* e) { return ParseViewId(s, c, e) && s.ExpectEnd(e); }},
      {"show", NoArguments},
      {"kit", ParseKit},
      {"power", ParsePower},
      {"display-change", NoArguments},
      {"link", OneWord("the link", false)},
      {"screenshot", OneWord("the file", true)},
      {"release-mouse", NoArguments},
      {"expect", ParseExpect},
      {"listen", OneWord("the channel", false)},
      {"unlisten", OneWord("the channel", false)},
      {"exit-requests", OneOf("exit-requests", {"exit", "cancel", "ask"})},
      {"answer", OneOf("answer", {"exit", "cancel"})},
      {"help", OneWord("the topic", true)},
      {"quit", NoArguments},
  };
  return *parsers;
}

}  // namespace

std::optional<Command> ParseCommand(std::string_view line, std::string* error) {
  Command command;
  Scanner scanner(line);
  // A blank line is not an error: it gives a Command without a name, while nullopt is kept for
  // lines that cannot be parsed. A comment line is treated the same way.
  if (scanner.AtEnd()) return command;
  // Always finds a character, as AtEnd has just ruled out a line of spaces only. A # begins a
  // comment only here, as the first character that is not a space; later in the line it is
  // ordinary text.
  size_t start = line.find_first_not_of(" \t\r\n");
  if (line[start] == '#') return command;
  std::optional<std::string> name = scanner.Word("the command", error);
  if (!name) return std::nullopt;
  // Replaced before the lookup, so the table needs no entry for "exit" and a returned Command is
  // named "quit" for both.
  if (*name == "exit") *name = "quit";
  auto parser = Parsers().find(*name);
  if (parser == Parsers().end()) {
    *error = "unknown command \"" + *name + "\" (try help)";
    return std::nullopt;
  }
  command.name = *name;
  // The name is already set at this point, but a failure returns nullopt, so the caller never sees
  // a half-filled Command.
  if (!parser->second(scanner, &command, error)) return std::nullopt;
  return command;
}

const std::vector<CommandHelp>& CommandHelps() {
  // "expect" has three entries, so a search by name must not stop at the first match. The table is
  // separate from Parsers: a new command needs an entry in each.
  static const auto* helps = new std::vector<CommandHelp>{
      {"call", "call CHANNEL METHOD [ARGS]",
       "send a method call and print the reply; ARGS as in \"help values\""},
      {"send", "send CHANNEL METHOD [ARGS]",
       "send a method call without waiting, as an app does with a call it does not await; its "
       "reply is printed when it comes"},
      {"windows", "windows",
       "every top-level window of Orvik: view, handle, title, rectangle, state, owner"},
      {"new-window", "new-window [TITLE] [WIDTH HEIGHT]",
       "open a window with a new view, as the Flutter side does"},
      {"close-window", "close-window VIEW_ID", "destroy the window of a view the console opened"},
      {"show", "show", "show the main window through the custom-frame kit"},
      {"kit", "kit CALL [ARGS]",
       "what the kit's Dart package does: a call of its table (setMinSize {\"width\": W, "
       "\"height\": H}, setWindowCanBeShown {\"value\": true}, ...) or a window operation "
       "(show, hide, close, maximize, minimize, restore, setRect, setPosition, setTitle)"},
      {"power", "power suspend|resume|display off|on|dimmed",
       "deliver a power event to the main window"},
      {"display-change", "display-change", "tell the main window the display mode changed"},
      {"link", "link URL", "start a second Orvik.exe with URL, as the shell does on a click"},
      {"screenshot", "screenshot [FILE]",
       "save a PNG of the display Orvik runs on in FILE (by default the --screenshot file, or "
       "orvik-screenshot.png in the current folder) and print its path"},
      {"release-mouse", "release-mouse", "release the left mouse button, which ends a window drag"},
      {"expect", "expect success [VALUE] | error CODE [MESSAGE [DETAILS]] | not-implemented",
       "check the last result (every command leaves one)"},
      {"expect", "expect message CHANNEL METHOD [ARGS]",
       "check the next message the host sent (waits for it)"},
      {"expect", "expect window VIEW_ID KEY VALUE | no-window VIEW_ID",
       "check a window's description (keys as in \"help windows\")"},
      {"listen", "listen CHANNEL",
       "set the Dart side's handler of CHANNEL: what its buffer kept arrives, then all"},
      {"unlisten", "unlisten CHANNEL", "clear it: the channel buffers again (one message)"},
      {"exit-requests", "exit-requests exit|cancel|ask",
       "how to answer when closing Orvik asks the Dart side first (exit at start)"},
      {"answer", "answer exit|cancel",
       "answer the exit request held by \"exit-requests ask\" (waits for one)"},
      {"help", "help [COMMAND|CHANNEL|values|windows]", "this, or more on one topic"},
      {"quit", "quit", "close Orvik and leave (also exit, or Ctrl-D)"},
  };
  return *helps;
}

const std::vector<std::string>& PowerEvents() {
  // ParsePower accepts exactly these strings, case included. It joins a second word only after
  // "display", so another event of two words would need a change there as well.
  static const auto* events = new std::vector<std::string>{"suspend", "resume", "display off",
                                                           "display on", "display dimmed"};
  return *events;
}

const std::vector<std::string>& ExpectKinds() {
  // ParseExpect compares with its own literals and does not read this list, so a new kind has to
  // be added in both places.
  static const auto* kinds = new std::vector<std::string>{"success", "error",  "not-implemented",
                                                          "message", "window", "no-window"};
  return *kinds;
}

const std::vector<std::string>& WindowKeys() {
  // ParseExpectWindow refuses any key that is not listed here, and the comparison is
  // case-sensitive: "ownerViewId" is accepted, "ownerviewid" is not.
  static const auto* keys =
      new std::vector<std::string>{"title",     "className",  "rect",  "visible",     "maximized",
                                   "minimized", "fullscreen", "owner", "ownerViewId", "hwnd"};
  return *keys;
}

}  // namespace orvik_console
