#ifndef ORVIK_TESTS_BENCH_BENCH_TIMING_H_
#define ORVIK_TESTS_BENCH_BENCH_TIMING_H_

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <vector>

// The clocks and the statistic the benchmarks share. Header-only, so that the bare program links
// nothing of ours.

// Milliseconds from the creation of this process (by the wineserver or the kernel) to now:
// starting the process and loading every module it imports.
inline double MillisecondsSinceCreation() {
  FILETIME created, exited, kernel, user, now;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  GetSystemTimePreciseAsFileTime(&now);
  ULARGE_INTEGER from = {{created.dwLowDateTime, created.dwHighDateTime}};
  ULARGE_INTEGER to = {{now.dwLowDateTime, now.dwHighDateTime}};
  return static_cast<double>(to.QuadPart - from.QuadPart) / 10000.0;
}

inline double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The median; -1 for no values.
inline double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

#endif  // ORVIK_TESTS_BENCH_BENCH_TIMING_H_
