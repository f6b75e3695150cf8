/*
 * Checks the number of redraws, then measures each from the first rather than from the one before,
 * so that lateness does not add up.
 */
#include "support/refresh_burst.h"

#include <string>

namespace orvik_test {

testing::AssertionResult IsRefreshBurst(const std::vector<int64_t>& times, int64_t tolerance_ms) {
  std::string listed;
  for (int64_t time : times) listed.append(" ").append(std::to_string(time));
  if (times.size() != 5) {
    return testing::AssertionFailure() << times.size() << " redraws, not 5:" << listed;
  }
  constexpr int64_t kPeriodMs = 250;
  for (size_t i = 1; i < times.size(); ++i) {
    int64_t expected = static_cast<int64_t>(i) * kPeriodMs;
    int64_t offset = times[i] - times[0];
    // With a tolerance of 20, redraw 2 must come 480 to 624 ms after the first.
    if (offset < expected - tolerance_ms || offset >= expected + kPeriodMs / 2) {
      return testing::AssertionFailure()
             << "redraw " << i << " came " << offset << " ms after the first, not " << expected
             << " (-" << tolerance_ms << ", +" << kPeriodMs / 2 << "):" << listed;
    }
  }
  return testing::AssertionSuccess() << listed;
}

}  // namespace orvik_test
