// Start-up and memory of Orvik.exe beside a bare Win32 window program started the same way, and
// Orvik's start-up step by step (startup_probe). Prints medians and ratios; nothing fails on them.
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "support/child_process.h"

namespace orvik_test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 9;
constexpr std::chrono::seconds kTimeout(30);
// Memory is read once the program has settled after its loop started.
constexpr DWORD kSettleMs = 1000;

struct StartFigures {
  double shown_ms = -1, loop_ms = -1;
  double resident_mb = -1, private_mb = -1;
};

struct WindowSearch {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM search_address) {
  auto* search = reinterpret_cast<WindowSearch*>(search_address);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != search->pid || !IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

// Polls every millisecond for a visible top-level window of |process|; null when none comes.
HWND WaitForVisibleWindow(ChildProcess& process) {
  Clock::time_point start = Clock::now();
  WindowSearch search = {process.pid(), nullptr};
  while (!search.found && process.IsRunning() && Clock::now() - start < kTimeout) {
    EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(1);
  }
  return search.found;
}

// Resident and private memory of the process started with the argument |marker|. Wine answers
// GetProcessMemoryInfo for another process with swap alone as its private usage, so under Wine
// the Linux process's own figures are read (through drive Z:; its command line there is the
// Windows one): VmRSS, and RssAnon plus VmSwap. Elsewhere, what GetProcessMemoryInfo says.
void ReadMemory(HANDLE process, const std::string& marker, StartFigures& figures) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &found);
  if (search == INVALID_HANDLE_VALUE) {
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof(memory);
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                             sizeof(memory))) {
      figures.resident_mb = memory.WorkingSetSize / 1048576.0;
      figures.private_mb = memory.PrivateUsage / 1048576.0;
    }
    return;
  }
  std::string entry = marker + '\0';
  do {
    std::wstring folder = std::wstring(L"Z:\\proc\\") + found.cFileName;
    if (!iswdigit(found.cFileName[0])) continue;
    std::string command_line = ReadFileBytes(folder + L"\\cmdline");
    if (command_line.find('\0' + entry) == std::string::npos) continue;
    std::istringstream status(ReadFileBytes(folder + L"\\status"));
    std::string name;
    double kb = 0, resident = 0, anonymous = 0, swapped = 0;
    while (status >> name) {
      if (name == "VmRSS:" && status >> kb) resident = kb;
      if (name == "RssAnon:" && status >> kb) anonymous = kb;
      if (name == "VmSwap:" && status >> kb) swapped = kb;
    }
    figures.resident_mb = resident / 1024;
    figures.private_mb = (anonymous + swapped) / 1024;
    break;
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// Starts |program| from the bundle folder (as a shortcut starts Orvik.exe; the probe, outside the
// bundle, finds the bundle's DLLs there) and times it until a top-level window of it is visible
// and until its thread answers a message sent to that window (its loop runs); then reads its
// memory, closes the window and waits for the exit.
StartFigures TimeOneStart(const std::wstring& program) {
  static int starts = 0;
  StartFigures figures;
  ProcessOptions options;
  options.working_directory = BundleFolder();
  std::wstring id = std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(++starts);
  options.arguments = {L"bench-start-" + id};
  Clock::time_point start = Clock::now();
  std::unique_ptr<ChildProcess> process = ChildProcess::Start(program, options);
  if (!process) return figures;
  HWND window = WaitForVisibleWindow(*process);
  if (!window) return figures;
  figures.shown_ms = MillisecondsSince(start);
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &answer)) {
    return figures;
  }
  figures.loop_ms = MillisecondsSince(start);
  Sleep(kSettleMs);
  ReadMemory(process->handle(), "bench-start-" + std::string(id.begin(), id.end()), figures);
  PostMessageW(window, WM_CLOSE, 0, 0);
  if (!process->WaitForExit(kTimeout)) process->Kill();
  return figures;
}

// Runs |program| with |arguments| to its exit with its output in a file and reads its "name
// milliseconds" lines.
std::map<std::string, double> RunForSteps(const std::wstring& program,
                                          const std::vector<std::wstring>& arguments,
                                          bool close_window) {
  std::map<std::string, double> steps;
  ProcessOptions options;
  options.arguments = arguments;
  options.working_directory = BundleFolder();
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  options.output_path =
      std::wstring(temp) + L"orvik-startup-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  std::unique_ptr<ChildProcess> process = ChildProcess::Start(program, options);
  if (!process) return steps;
  if (close_window) {
    if (HWND window = WaitForVisibleWindow(*process)) PostMessageW(window, WM_CLOSE, 0, 0);
  }
  if (process->WaitForExit(kTimeout) != std::optional<DWORD>(0)) process->Kill();
  std::istringstream lines(ReadFileBytes(options.output_path));
  DeleteFileW(options.output_path.c_str());
  std::string name;
  double ms = 0;
  while (lines >> name >> ms) steps[name] = ms;
  return steps;
}

struct Medians {
  double shown_ms, loop_ms, resident_mb, private_mb;
};

Medians MediansOf(const std::vector<StartFigures>& runs) {
  std::vector<double> shown, loop, resident, private_mb;
  for (const StartFigures& run : runs) {
    shown.push_back(run.shown_ms);
    loop.push_back(run.loop_ms);
    resident.push_back(run.resident_mb);
    private_mb.push_back(run.private_mb);
  }
  return {Median(shown), Median(loop), Median(resident), Median(private_mb)};
}

void PrintStartUp(const Medians& orvik, const Medians& bare) {
  std::printf("start-up, %d starts each alternating, median from CreateProcess:\n", kRounds);
  std::printf("                       window shown   loop running\n");
  std::printf("  Orvik.exe            %9.1f ms   %9.1f ms\n", orvik.shown_ms, orvik.loop_ms);
  std::printf("  bare_window.exe      %9.1f ms   %9.1f ms\n", bare.shown_ms, bare.loop_ms);
  std::printf("  ratio Orvik/bare     %9.2f      %9.2f     (target for the loop: at most 1.30)\n",
              orvik.shown_ms / bare.shown_ms, orvik.loop_ms / bare.loop_ms);
  std::printf("memory once the loop runs and %lu ms have passed, median:\n",
              static_cast<unsigned long>(kSettleMs));
  std::printf("                       resident       private\n");
  std::printf("  Orvik.exe            %9.1f MB   %9.1f MB\n", orvik.resident_mb, orvik.private_mb);
  std::printf("  bare_window.exe      %9.1f MB   %9.1f MB\n", bare.resident_mb, bare.private_mb);
  std::printf("  ratio Orvik/bare     %9.2f      %9.2f     (target for private: at most 2.00)\n",
              orvik.resident_mb / bare.resident_mb, orvik.private_mb / bare.private_mb);
}

using Steps = std::map<std::string, double>;

// The probe and the bare program, started in turn |kRounds| times each: the medians of their
// "name milliseconds" lines.
std::pair<Steps, Steps> MedianSteps(const std::wstring& probe, const std::wstring& bare) {
  std::map<std::string, std::vector<double>> probe_runs, bare_runs;
  for (int round = 0; round < kRounds; ++round) {
    for (const auto& [name, ms] : RunForSteps(probe, {}, false)) probe_runs[name].push_back(ms);
    for (const auto& [name, ms] : RunForSteps(bare, {L"--report"}, true)) {
      bare_runs[name].push_back(ms);
    }
  }
  std::pair<Steps, Steps> medians;
  for (const auto& [name, values] : probe_runs) medians.first[name] = Median(values);
  for (const auto& [name, values] : bare_runs) medians.second[name] = Median(values);
  return medians;
}

void PrintBreakdown(const std::wstring& probe, const std::wstring& bare) {
  auto [orvik, plain] = MedianSteps(probe, bare);
  auto value = [](Steps& steps, const char* name) {
    return steps.count(name) ? steps[name] : -1.0;
  };
  std::printf(
      "start-up step by step, median of %d runs each in turn: startup_probe.exe (Orvik's\n"
      "modules and steps) beside bare_window.exe:\n"
      "                                      Orvik        bare\n",
      kRounds);
  const struct {
    const char* label;
    const char* orvik_step;
    const char* bare_step;
  } rows[] = {{"process start to entry point", "entry", "entry"},
              {"COM", "com", nullptr},
              {"registration (URL scheme)", "registration", nullptr},
              {"launch arguments, project", "arguments", nullptr},
              {"main window", "window", "window"},
              {"engine, view, plugins, channels", "engine", nullptr},
              {"to the first frame shown", "first_frame", "show"}};
  double orvik_total = 0, bare_total = 0;
  for (const auto& row : rows) {
    double orvik_ms = value(orvik, row.orvik_step);
    orvik_total += orvik_ms;
    if (!row.bare_step) {
      std::printf("  %-32s %8.1f ms\n", row.label, orvik_ms);
      continue;
    }
    double bare_ms = value(plain, row.bare_step);
    bare_total += bare_ms;
    std::printf("  %-32s %8.1f ms %8.1f ms\n", row.label, orvik_ms, bare_ms);
  }
  std::printf("  %-32s %8.1f ms %8.1f ms\n", "sum", orvik_total, bare_total);
  std::printf(
      "Process start to entry point is mostly Wine starting a process; the difference is the\n"
      "loading of Orvik's modules. The first window of a process loads Wine's display driver:\n"
      "the bare program pays for it in its window, Orvik in COM, whose apartment has a window.\n");
}

int Run() {
  std::wstring orvik = BundleFolder() + L"\\Orvik.exe";
  std::wstring bare = ExecutableFolder() + L"\\bare_window.exe";
  // One start of each first, not measured: the first start of a program loads its files.
  TimeOneStart(orvik);
  TimeOneStart(bare);
  std::vector<StartFigures> orvik_runs, bare_runs;
  for (int round = 0; round < kRounds; ++round) {
    orvik_runs.push_back(TimeOneStart(orvik));
    bare_runs.push_back(TimeOneStart(bare));
    if (orvik_runs.back().loop_ms < 0 || bare_runs.back().loop_ms < 0) {
      std::fprintf(stderr, "a start failed in round %d\n", round);
      return 1;
    }
  }
  PrintStartUp(MediansOf(orvik_runs), MediansOf(bare_runs));
  PrintBreakdown(ExecutableFolder() + L"\\startup_probe.exe", bare);
  return 0;
}

}  // namespace
}  // namespace orvik_test

int main() { return orvik_test::Run(); }
