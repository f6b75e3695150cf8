#ifndef ORVIK_CONSOLE_OUTPUT_H_
#define ORVIK_CONSOLE_OUTPUT_H_

#include <string>

namespace orvik_console {

// Where the console prints. Lines that a command prints come while the command runs; lines that
// arrive on their own (host messages, Orvik's output) may come while a person is typing.
class Output {
 public:
  virtual ~Output() = default;
  virtual void Line(const std::string& text) = 0;
  virtual void Arrived(const std::string& text) = 0;
};

}  // namespace orvik_console

#endif  // ORVIK_CONSOLE_OUTPUT_H_
