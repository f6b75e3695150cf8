#ifndef ORVIK_CONSOLE_CHILD_PROCESS_H_
#define ORVIK_CONSOLE_CHILD_PROCESS_H_

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvik_console {

// A program the console started, in a process group of its own (so that the terminal's Ctrl-C
// reaches the console only), with its standard output and error on one pipe.
class ChildProcess {
 public:
  struct Options {
    std::vector<std::string> argv;  // argv[0] is looked up on PATH
    std::string working_directory;
    std::vector<std::pair<std::string, std::string>> set_environment;
    std::vector<std::string> unset_environment;
  };

  // Null, with |error| set, when the program cannot be started.
  static std::unique_ptr<ChildProcess> Start(const Options& options, std::string* error);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The pipe's reading end, -1 once the program closed it.
  int output_fd() const { return output_fd_; }
  // Reads what is on the pipe without waiting and returns the complete lines; at the end of the
  // output, the last partial line too.
  std::vector<std::string> ReadOutputLines();

  // The exit code once the program ended (128 + the signal when a signal ended it).
  std::optional<int> exit_code();
  // Ends the program's whole process group.
  void Kill();

 private:
  ChildProcess() = default;

  pid_t pid_ = -1;
  int output_fd_ = -1;
  std::string partial_;
  std::optional<int> exit_code_;
};

}  // namespace orvik_console

#endif  // ORVIK_CONSOLE_CHILD_PROCESS_H_
