#ifndef HOST_LAUNCH_ARGUMENTS_H_
#define HOST_LAUNCH_ARGUMENTS_H_

#include <string>
#include <vector>

// Every argument after the program path of this process's command line, in order, as UTF-8.
std::vector<std::string> CollectLaunchArguments();

// The same for a given command line, split as CommandLineToArgvW splits it. Empty when it cannot
// be split.
std::vector<std::string> SplitLaunchArguments(const wchar_t* command_line);

// UTF-8 of a NUL-terminated UTF-16 text; empty for null and for text that is not valid UTF-16.
std::string ToUtf8(const wchar_t* text);

// The first argument that is an "orvik:" link or a launch option a running copy must get; empty
// when there is none.
std::string FindHandOffArgument(const std::vector<std::string>& arguments);

#endif  // HOST_LAUNCH_ARGUMENTS_H_
