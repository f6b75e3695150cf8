#ifndef ORVIK_TESTS_SUPPORT_WAIT_UNTIL_H_
#define ORVIK_TESTS_SUPPORT_WAIT_UNTIL_H_

#include <chrono>
#include <functional>

namespace orvik_test {

// Polls |predicate| until it holds or |timeout| has passed, dispatching the calling thread's
// window messages meanwhile, so that windows and posted tasks of this thread keep working.
// Returns the last value of the predicate.
bool WaitUntil(const std::function<bool()>& predicate,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Dispatches the calling thread's pending messages without waiting.
void PumpMessages();

}  // namespace orvik_test

#endif  // ORVIK_TESTS_SUPPORT_WAIT_UNTIL_H_
