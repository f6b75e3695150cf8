/*
 * Starts child processes with a chosen command line, environment and output file, and finds and
 * reads the files that tests work on. ChildProcess::Start prepares the command line and the
 * environment block before it launches, then hands the process handle to a ChildProcess, which
 * keeps it open until its destructor. Waiting, polling and killing go through that one handle.
 */
#include "support/child_process.h"

#include <iterator>
#include <map>

#include "support/process_start.h"

namespace orvik_test {
namespace {

// Windows ignores case in variable names. With this order an extra "PATH" replaces the value of an
// inherited "Path" instead of adding a second variable.
struct CaseInsensitiveLess {
  bool operator()(const std::wstring& a, const std::wstring& b) const {
    return _wcsicmp(a.c_str(), b.c_str()) < 0;
  }
};

// The current environment with |extra| applied, as a block for CREATE_UNICODE_ENVIRONMENT.
std::wstring BuildEnvironmentBlock(
    const std::vector<std::pair<std::wstring, std::wstring>>& extra) {
  std::map<std::wstring, std::wstring, CaseInsensitiveLess> variables;
  wchar_t* strings = GetEnvironmentStringsW();
  // The strings lie one after another, and an empty one ends the list, so the step is the length
  // plus its null.
  for (const wchar_t* entry = strings; *entry; entry += wcslen(entry) + 1) {
    std::wstring text(entry);
    // Entries such as "=C:=C:\dir" start with '=': the name runs to the second '='.
    size_t equals = text.find(L'=', 1);
    if (equals == std::wstring::npos) continue;
    variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  FreeEnvironmentStringsW(strings);
  // Applied after the inherited variables so that these win; of two extras with the same name, the
  // later one counts.
  for (const auto& [name, value] : extra) variables[name] = value;
  std::wstring block;
  for (const auto& [name, value] : variables) {
    block += name + L"=" + value;
    block.push_back(L'\0');
  }
  // One more null ends the whole block. The nulls inside it are why callers must pass the buffer
  // itself and not treat it as one C string.
  block.push_back(L'\0');
  return block;
}

// The handle is inheritable, or the child could not write through it. Sharing lets ReadFileBytes
// open the file while the child still runs; earlier content is dropped.
HANDLE OpenOutputFile(const std::wstring& path) {
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::wstring CommandLineFor(const std::wstring& executable_path, const ProcessOptions& options) {
  if (!options.command_line.empty()) return options.command_line;
  std::wstring command_line = QuoteArgument(executable_path);
  for (const std::wstring& argument : options.arguments) {
    command_line += L" " + QuoteArgument(argument);
  }
  return command_line;
}

}  // namespace

std::wstring QuoteArgument(const std::wstring& argument) {
  // An empty argument needs its quotes, or it would vanish from the command line.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  // Counts the backslashes held back until the next character shows what they mean. For a\"b one
  // is pending at the quote, so 1 * 2 + 1 = 3 are written before it: a\\\"b.
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes only escape when they precede a quote.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(backslashes * 2, L'\\');
  quoted.push_back(L'"');
  return quoted;
}

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::wstring& executable_path,
                                                  const ProcessOptions& options, DWORD* error) {
  std::wstring command_line = CommandLineFor(executable_path, options);
  std::wstring environment = BuildEnvironmentBlock(options.environment);
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  HANDLE output = INVALID_HANDLE_VALUE;
  if (!options.output_path.empty()) {
    output = OpenOutputFile(options.output_path);
    // The flag replaces all three standard handles, so the input has to be passed on as well.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = output;
  }
  PROCESS_INFORMATION info = {};
  BOOL started = CreateProcessKeepingLostStarts(
      executable_path.c_str(), &command_line[0], output != INVALID_HANDLE_VALUE,
      CREATE_UNICODE_ENVIRONMENT, &environment[0],
      options.working_directory.empty() ? nullptr : options.working_directory.c_str(), &startup,
      &info);
  // Read before CloseHandle, which may change the last error.
  DWORD last_error = GetLastError();
  if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
  if (!started) {
    if (error) *error = last_error;
    return nullptr;
  }
  CloseHandle(info.hThread);
  return std::unique_ptr<ChildProcess>(new ChildProcess(info.hProcess, info.dwProcessId));
}

ChildProcess::~ChildProcess() {
  // TerminateProcess only begins the end of a process; the wait gives it up to five seconds to be
  // gone.
  if (IsRunning()) {
    Kill();
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
}

// Polls the handle rather than the exit code, so a process that ended with 259 (STILL_ACTIVE) does
// not count as running.
bool ChildProcess::IsRunning() const { return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

std::optional<DWORD> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  if (WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return code;
}

void ChildProcess::Kill(UINT exit_code) { TerminateProcess(process_, exit_code); }

std::wstring ExecutableFolder() {
  wchar_t path[MAX_PATH * 4];
  DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  std::wstring folder(path, length);
  size_t slash = folder.find_last_of(L"\\/");
  return slash == std::wstring::npos ? folder : folder.substr(0, slash);
}

std::wstring BundleFolder() {
  std::wstring relative = ExecutableFolder() + L"\\..\\runner\\" ORVIK_BUNDLE_CONFIG;
  wchar_t path[MAX_PATH * 4];
  DWORD length =
      GetFullPathNameW(relative.c_str(), static_cast<DWORD>(std::size(path)), path, nullptr);
  // Zero means failure, and a length of at least the buffer's size means the path did not fit. The
  // unresolved path, with its "..", still names the same folder.
  return length == 0 || length >= std::size(path) ? relative : std::wstring(path, length);
}

std::string ReadFileBytes(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  // At the end of the file ReadFile succeeds with zero bytes, hence the second condition.
  while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
    bytes.append(buffer, read);
  }
  CloseHandle(file);
  return bytes;
}

}  // namespace orvik_test
