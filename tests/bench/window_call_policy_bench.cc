// What a window call costs with the Dart side on the window thread (today's engine: the view
// runs the Dart side's work inside its WM_SIZE while it waits for a frame, and calls nest) beside
// a Dart side on a thread of its own (the 2024 release). Rounds of maximise and unmaximise on a
// window of the Flutter side, each call awaited, then the same two sent back to back; prints the
// median per call for each engine, their ratio and the difference against one frame at 60 Hz.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "host/orvik_launcher.h"
#include "support/window_call_bytes.h"

namespace orvik_test {
namespace {

constexpr int kRounds = 40;
constexpr double kFrameMs = 1000.0 / 60.0;

struct Figures {
  double awaited_ms = -1;   // median per call, each awaited
  double together_ms = -1;  // median per call, two sent back to back
  int64_t nested = -1;
};

Bytes OnView(const char* method, int64_t view_id) {
  return CallBytes(method, Arguments({{"targetViewId", ViewId(view_id)}}));
}

Figures Measure(const wchar_t* release) {
  SetEnvironmentVariableW(L"FLUTTER_STANDIN_RELEASE", release);
  std::unique_ptr<DrivenOrvik> orvik = StartDrivenOrvik();
  SetEnvironmentVariableW(L"FLUTTER_STANDIN_RELEASE", nullptr);
  Figures figures;
  if (!orvik) return figures;
  DriverServer& driver = *orvik->driver;
  auto created = driver.Command("createWindow", {}, kProcessTimeout);
  if (!created || !created->ok) return figures;
  int64_t view = IntValue(MapValue(created->result, "viewId")).value_or(-1);
  const Bytes maximise = OnView("maximizeWindowByViewId", view);
  const Bytes unmaximise = OnView("unmaximizeWindowByViewId", view);
  std::vector<double> awaited, together;
  for (int round = 0; round < kRounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    driver.Send(kWindowControlChannel, maximise, kProcessTimeout);
    driver.Send(kWindowControlChannel, unmaximise, kProcessTimeout);
    awaited.push_back(MillisecondsSince(start) / 2);
    start = std::chrono::steady_clock::now();
    auto first = driver.Post(kWindowControlChannel, maximise);
    auto second = driver.Post(kWindowControlChannel, unmaximise);
    if (first) driver.AwaitReply(*first, kProcessTimeout);
    if (second) driver.AwaitReply(*second, kProcessTimeout);
    together.push_back(MillisecondsSince(start) / 2);
  }
  figures.awaited_ms = Median(awaited);
  figures.together_ms = Median(together);
  figures.nested = orvik->Stat("nestedDeliveries");
  orvik->process->Kill();
  orvik->process->WaitForExit(kProcessTimeout);
  return figures;
}

int Run() {
  Figures today = Measure(nullptr);
  Figures older = Measure(L"2024");
  if (today.awaited_ms < 0 || older.awaited_ms < 0) {
    std::fprintf(stderr, "Orvik did not start or did not answer\n");
    return 1;
  }
  std::printf("window call, median of %d rounds (ms)   today  2024 release  ratio\n", kRounds);
  std::printf("  each awaited                          %6.2f  %12.2f  %5.2f\n", today.awaited_ms,
              older.awaited_ms, today.awaited_ms / older.awaited_ms);
  std::printf("  two back to back                      %6.2f  %12.2f  %5.2f\n", today.together_ms,
              older.together_ms, today.together_ms / older.together_ms);
  std::printf("calls that nested: today %lld, 2024 release %lld\n",
              static_cast<long long>(today.nested), static_cast<long long>(older.nested));
  std::printf("what a nested turn adds to a call back to back: %.2f ms (one frame: %.2f ms)\n",
              today.together_ms - older.together_ms, kFrameMs);
  return 0;
}

}  // namespace
}  // namespace orvik_test

int main() { return orvik_test::Run(); }
