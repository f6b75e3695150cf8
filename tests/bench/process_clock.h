#ifndef ORVIK_TESTS_BENCH_PROCESS_CLOCK_H_
#define ORVIK_TESTS_BENCH_PROCESS_CLOCK_H_

#include <windows.h>

// Milliseconds from the creation of this process (by the wineserver or the kernel) to now:
// starting the process and loading every module it imports. Header-only, so that the bare
// program links nothing of ours.
inline double MillisecondsSinceCreation() {
  FILETIME created, exited, kernel, user, now;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  GetSystemTimePreciseAsFileTime(&now);
  ULARGE_INTEGER from = {{created.dwLowDateTime, created.dwHighDateTime}};
  ULARGE_INTEGER to = {{now.dwLowDateTime, now.dwHighDateTime}};
  return static_cast<double>(to.QuadPart - from.QuadPart) / 10000.0;
}

#endif  // ORVIK_TESTS_BENCH_PROCESS_CLOCK_H_
