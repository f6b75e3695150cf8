#ifndef ORVIK_TESTS_HOST_FORCED_REDRAWS_H_
#define ORVIK_TESTS_HOST_FORCED_REDRAWS_H_

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "host/orvik_launcher.h"
#include "support/refresh_burst.h"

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

}  // namespace orvik_test

#endif  // ORVIK_TESTS_HOST_FORCED_REDRAWS_H_
