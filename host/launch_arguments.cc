#include "launch_arguments.h"

#include <windows.h>

// CommandLineToArgvW; needs the types of windows.h.
#include <shellapi.h>

#include <cwchar>

namespace {

bool Contains(const std::string& argument, const char* form) {
  return argument.find(form) != std::string::npos;
}

bool StartsWith(const std::string& argument, const char* form) {
  return argument.compare(0, std::char_traits<char>::length(form), form) == 0;
}

struct HandOffForm {
  const char* text;
  bool anywhere;
};

// Tested in this order; an argument shorter than a form fails that form.
constexpr HandOffForm kHandOffForms[] = {
    {"orvik://", true},         {"orvik:", false},
    {"--extension-id=", false}, {"--market-extension-id=", false},
    {"--extend-id=", false},    {"--pid=", false},
};

bool IsHandOffArgument(const std::string& argument) {
  for (const HandOffForm& form : kHandOffForms) {
    if (argument.size() < std::char_traits<char>::length(form.text)) {
      continue;
    }
    if (form.anywhere ? Contains(argument, form.text) : StartsWith(argument, form.text)) {
      return true;
    }
  }
  return false;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Where the link starts when |command_line| is the program path, blanks and the single-argument
// switch; null for any other command line. The program path is read as CommandLineToArgvW reads
// it: up to the closing quote when quoted, else up to the first blank.
const wchar_t* SingleArgument(const wchar_t* command_line) {
  const wchar_t* cursor = command_line;
  if (*cursor == L'"') {
    cursor = wcschr(cursor + 1, L'"');
    if (!cursor) return nullptr;
    ++cursor;
  } else {
    while (*cursor && !IsBlank(*cursor)) ++cursor;
  }
  if (!IsBlank(*cursor)) return nullptr;
  while (IsBlank(*cursor)) ++cursor;
  size_t length = wcslen(kSingleArgumentSwitch);
  if (wcsncmp(cursor, kSingleArgumentSwitch, length) != 0) return nullptr;
  cursor += length;
  // The switch and the one space the command puts after it; the link is what follows, blanks,
  // quotes and backslashes included.
  if (*cursor == L'\0') return cursor;
  return *cursor == L' ' ? cursor + 1 : nullptr;
}

}  // namespace

std::vector<std::string> CollectLaunchArguments() {
  return SplitLaunchArguments(GetCommandLineW());
}

std::vector<std::string> SplitLaunchArguments(const wchar_t* command_line) {
  std::vector<std::string> arguments;
  if (const wchar_t* link = command_line ? SingleArgument(command_line) : nullptr) {
    // An empty link is no link: the start is an ordinary one with no arguments.
    if (*link != L'\0') arguments.push_back(ToUtf8(link));
    return arguments;
  }
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(command_line, &count);
  if (!argv) {
    return arguments;
  }
  // The program path is not an argument.
  for (int i = 1; i < count; ++i) {
    arguments.push_back(ToUtf8(argv[i]));
  }
  LocalFree(argv);
  return arguments;
}

std::string ToUtf8(const wchar_t* text) {
  if (!text) {
    return std::string();
  }
  // The count includes the terminator; 0 means the text is not valid UTF-16 (a lone surrogate).
  int count =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  if (count <= 1) {
    return std::string();
  }
  std::string utf8(static_cast<size_t>(count - 1), '\0');
  int written =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, static_cast<int>(wcslen(text)),
                          &utf8[0], count - 1, nullptr, nullptr);
  if (written == 0) {
    return std::string();
  }
  return utf8;
}

std::string FindHandOffArgument(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (IsHandOffArgument(argument)) {
      return argument;
    }
  }
  return std::string();
}
