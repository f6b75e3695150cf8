#ifndef ORVIK_TESTS_SUPPORT_REFRESH_BURST_H_
#define ORVIK_TESTS_SUPPORT_REFRESH_BURST_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace orvik_test {

// Whether |times| are one display refresh: a redraw, then four more 250, 500, 750 and 1000 ms
// after it, none more than |tolerance_ms| early. A timer's tick is never early, but on a loaded
// machine it can come late: each may be up to half a period late, which still tells a period of
// 250 ms from any other.
testing::AssertionResult IsRefreshBurst(const std::vector<int64_t>& times, int64_t tolerance_ms);

}  // namespace orvik_test

#endif  // ORVIK_TESTS_SUPPORT_REFRESH_BURST_H_
