#ifndef ORVIK_CONSOLE_LINE_EDITOR_H_
#define ORVIK_CONSOLE_LINE_EDITOR_H_

#include <functional>
#include <string>

#include "output.h"

namespace orvik_console {

// The terminal side of an interactive console, on GNU Readline's callback interface: the caller
// waits on standard input together with its other sources and hands over each keystroke, so
// that lines that arrive meanwhile are printed above the line being edited, which is then
// drawn again. History persists in |history_file| (when not empty); Tab completes commands,
// host channels and their methods.
class LineEditor : public Output {
 public:
  // |on_line| gets each line entered, or null at the end of input (Ctrl-D on an empty line).
  LineEditor(std::string prompt, std::string history_file,
             std::function<void(const char*)> on_line);
  ~LineEditor() override;
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  // Reads what the terminal has (call when standard input is readable).
  void ReadCharacters();
  // Drops the line being edited and starts a fresh prompt (after Ctrl-C).
  void CancelLine();
  void ResizeTerminal();
  // Stops editing: the prompt goes, the terminal is left as it was found.
  void Stop();

  void Line(const std::string& text) override;
  void Arrived(const std::string& text) override;

 private:
  static void OnLine(char* line);

  std::string prompt_;
  std::string history_file_;
  std::function<void(const char*)> on_line_;
  bool prompting_ = false;  // the prompt and the edited line are on the screen
  bool stopped_ = false;
};

}  // namespace orvik_console

#endif  // ORVIK_CONSOLE_LINE_EDITOR_H_
