#ifndef HOST_LAUNCH_ARGUMENTS_H_
#define HOST_LAUNCH_ARGUMENTS_H_

#include <string>
#include <vector>

// Put by the registered link command between the program path and the link: the rest of the
// command line is one argument, taken as it stands. The shell puts a link in place of %1 without
// escaping it, so a quote or backslash in the link must not be read by the command-line rules.
inline constexpr wchar_t kSingleArgumentSwitch[] = L"--single-argument";

// Every argument after the program path of this process's command line, in order, as UTF-8.
std::vector<std::string> CollectLaunchArguments();

// The same for a given command line. After the program path and kSingleArgumentSwitch, the rest
// is the only argument (none when it is empty); any other command line is split as
// CommandLineToArgvW splits it, and is empty when it cannot be split.
std::vector<std::string> SplitLaunchArguments(const wchar_t* command_line);

// UTF-8 of a NUL-terminated UTF-16 text; empty for null and for text that is not valid UTF-16.
std::string ToUtf8(const wchar_t* text);

// The first argument that is an "orvik:" link or a launch option a running copy must get; empty
// when there is none.
std::string FindHandOffArgument(const std::vector<std::string>& arguments);

#endif  // HOST_LAUNCH_ARGUMENTS_H_
