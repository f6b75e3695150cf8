#ifndef ORVIK_TESTS_CODEC_ALLOCATION_PROBE_H_
#define ORVIK_TESTS_CODEC_ALLOCATION_PROBE_H_

#include <cstddef>

namespace orvik_test {

// The largest single request made of the global operator new since the last reset, so that a
// test can show that a forged size never turned into an allocation of that size.
void ResetLargestAllocation();
size_t LargestAllocation();

}  // namespace orvik_test

#endif  // ORVIK_TESTS_CODEC_ALLOCATION_PROBE_H_
