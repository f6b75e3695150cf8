#ifndef ORVIK_TESTS_HOST_FORCED_REDRAWS_H_
#define ORVIK_TESTS_HOST_FORCED_REDRAWS_H_

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "host/orvik_launcher.h"

namespace orvik_test {

// The engine's record of forced redraws, read with one "stats" command.
struct ForcedRedraws {
  int64_t count = -1;  // all so far; -1 when the stats could not be read
  // When the most recent ones happened, oldest first, in ms since the engine started.
  std::vector<int64_t> times;
};

ForcedRedraws ReadForcedRedraws(DrivenOrvik& orvik);

// The times of the redraws that |now| has and |before| had not.
std::vector<int64_t> RedrawTimesSince(const ForcedRedraws& before, const ForcedRedraws& now);

// Waits until at least |count| redraws have come after |before|; their times (all that came,
// possibly fewer than |count| at the deadline).
std::vector<int64_t> WaitForRedrawsSince(DrivenOrvik& orvik, const ForcedRedraws& before,
                                         size_t count,
                                         std::chrono::milliseconds timeout = kProcessTimeout);

// Whether |times| are one display refresh: a redraw, then four more 250, 500, 750 and 1000 ms
// after it, none more than |tolerance_ms| early. A timer's tick is never early, but on a loaded
// machine it can come late: each may be up to half a period late, which still tells a period of
// 250 ms from any other.
testing::AssertionResult IsRefreshBurst(const std::vector<int64_t>& times, int64_t tolerance_ms);

}  // namespace orvik_test

#endif  // ORVIK_TESTS_HOST_FORCED_REDRAWS_H_
