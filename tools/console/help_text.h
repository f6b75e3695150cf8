#ifndef ORVIK_CONSOLE_HELP_TEXT_H_
#define ORVIK_CONSOLE_HELP_TEXT_H_

#include <string>
#include <vector>

namespace orvik_console {

// The lines of "help" on |topic| (empty for the overview): a command, a host channel, "values"
// or "windows". False for a topic the console knows nothing of.
bool HelpLines(const std::string& topic, std::vector<std::string>* lines);

}  // namespace orvik_console

#endif  // ORVIK_CONSOLE_HELP_TEXT_H_
