/*
 * Starts a program with fork and exec, collects its output and reaps it. Start uses two pipes, one
 * for the output and one on which the child reports a failed start, and hands back an object
 * unless such a report arrives. ReadOutputLines and exit_code are then polled separately, since
 * output may still be waiting after the program ended.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace orvik_console {

std::unique_ptr<ChildProcess> ChildProcess::Start(const Options& options, std::string* error) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    *error = std::string("no pipe: ") + std::strerror(errno);
    return nullptr;
  }
  // Reports a failed exec to the parent: closed by a successful one.
  int exec_fds[2];
  if (pipe2(exec_fds, O_CLOEXEC) != 0) {
    close(fds[0]);
    close(fds[1]);
    *error = std::string("no pipe: ") + std::strerror(errno);
    return nullptr;
  }
  std::vector<char*> argv;
  for (const std::string& argument : options.argv)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    // dup2 does not copy the close-on-exec flag, so these two survive exec while the original
    // descriptors close.
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    int null_input = open("/dev/null", O_RDONLY);
    if (null_input >= 0) dup2(null_input, STDIN_FILENO);
    // An ignored signal stays ignored across exec, so the defaults are put back.
    signal(SIGINT, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    for (const auto& [name, value] : options.set_environment)
      setenv(name.c_str(), value.c_str(), 1);
    for (const std::string& name : options.unset_environment) unsetenv(name.c_str());
    int code = 0;
    if (options.working_directory.empty() || chdir(options.working_directory.c_str()) == 0) {
      execvp(argv[0], argv.data());
    }
    code = errno;
    ssize_t ignored = write(exec_fds[1], &code, sizeof(code));
    (void)ignored;
    // _exit skips the exit handlers and stdio buffers copied from the parent.
    _exit(127);
  }
  // With a write end left open here, neither pipe would ever report its end, and the read below
  // would hang.
  close(fds[1]);
  close(exec_fds[1]);
  if (pid < 0) {
    close(fds[0]);
    close(exec_fds[0]);
    *error = std::string("cannot fork: ") + std::strerror(errno);
    return nullptr;
  }
  // Both sides set the group, so that it is in place whichever runs first.
  setpgid(pid, pid);
  int exec_error = 0;
  ssize_t got;
  do {
    got = read(exec_fds[0], &exec_error, sizeof(exec_error));
  } while (got < 0 && errno == EINTR);
  close(exec_fds[0]);
  // A whole int is the child's errno; zero bytes mean that exec closed the pipe.
  if (got == static_cast<ssize_t>(sizeof(exec_error))) {
    waitpid(pid, nullptr, 0);
    close(fds[0]);
    *error = "cannot start " + options.argv[0] + ": " + std::strerror(exec_error);
    return nullptr;
  }
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  std::unique_ptr<ChildProcess> child(new ChildProcess());
  child->pid_ = pid;
  child->output_fd_ = fds[0];
  return child;
}

ChildProcess::~ChildProcess() {
  if (!exit_code()) {
    Kill();
    waitpid(pid_, nullptr, 0);
  }
  if (output_fd_ >= 0) close(output_fd_);
}

std::vector<std::string> ChildProcess::ReadOutputLines() {
  std::vector<std::string> lines;
  bool ended = false;
  while (output_fd_ >= 0) {
    char chunk[4096];
    ssize_t n = read(output_fd_, chunk, sizeof(chunk));
    if (n > 0) {
      partial_.append(chunk, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // An empty pipe is not the end; zero bytes or any other error is.
    ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    break;
  }
  // From "a\r\nb\nc" come "a" and "b", while "c" waits in partial_ for its newline.
  size_t start = 0;
  for (size_t end; (end = partial_.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = partial_.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  partial_.erase(0, start);
  if (ended) {
    if (!partial_.empty()) lines.push_back(partial_);
    partial_.clear();
    close(output_fd_);
    output_fd_ = -1;
  }
  return lines;
}

std::optional<int> ChildProcess::exit_code() {
  // A process can be reaped just once, so the result is kept and waitpid is not called again.
  if (exit_code_ || pid_ < 0) return exit_code_;
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid_, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == pid_) {
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return exit_code_;
}

void ChildProcess::Kill() {
  // The negative id addresses the group. After reaping, the number may belong to others, hence the
  // check.
  if (pid_ > 0 && !exit_code_) kill(-pid_, SIGKILL);
}

}  // namespace orvik_console
