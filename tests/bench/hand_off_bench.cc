// Time from starting a second process until it has exited and the running copy's Dart side has
// the "openUrl": a second Orvik.exe against a sender that does nothing but send the record.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/bench_timing.h"
#include "hand_off/driven_copy.h"

namespace orvik_test {
namespace {

constexpr int kRounds = 15;

// Milliseconds for one start; negative when it failed.
double TimeOneHandOff(DrivenOrvik& first, const std::wstring& program) {
  ProcessOptions options;
  options.arguments = {L"orvik://bench"};
  auto start = std::chrono::steady_clock::now();
  std::unique_ptr<ChildProcess> second = ChildProcess::Start(program, options);
  if (!second || second->WaitForExit(kProcessTimeout) != std::optional<DWORD>(0)) return -1;
  if (WaitForOpenedLinks(*first.driver, 1, kProcessTimeout).size() != 1) return -1;
  return MillisecondsSince(start);
}

int Run() {
  std::unique_ptr<DrivenOrvik> first = StartDrivenOrvik();
  if (!first || !first->MainWindow()) {
    std::fprintf(stderr, "the first copy did not start\n");
    return 1;
  }
  std::wstring orvik = BundleOrvikPath();
  std::wstring sender = ExecutableFolder() + L"\\hand_off_sender.exe";
  // One start of each first, not measured: the first start of a program loads its files.
  TimeOneHandOff(*first, orvik);
  TimeOneHandOff(*first, sender);
  std::vector<double> orvik_times, sender_times;
  for (int round = 0; round < kRounds; ++round) {
    double orvik_time = TimeOneHandOff(*first, orvik);
    double sender_time = TimeOneHandOff(*first, sender);
    if (orvik_time < 0 || sender_time < 0) {
      std::fprintf(stderr, "a hand-off failed in round %d\n", round);
      return 1;
    }
    orvik_times.push_back(orvik_time);
    sender_times.push_back(sender_time);
  }
  double orvik_median = Median(orvik_times);
  double sender_median = Median(sender_times);
  std::printf(
      "hand-off, %d rounds, start of the second process until it has exited and the\n"
      "running copy's Dart side has the \"openUrl\":\n",
      kRounds);
  std::printf("  Orvik.exe          median %8.1f ms\n", orvik_median);
  std::printf("  hand_off_sender    median %8.1f ms\n", sender_median);
  std::printf("  ratio Orvik/sender        %8.2f\n", orvik_median / sender_median);
  first->process->Kill();
  return 0;
}

}  // namespace
}  // namespace orvik_test

int main() { return orvik_test::Run(); }
