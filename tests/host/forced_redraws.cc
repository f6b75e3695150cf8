#include "host/forced_redraws.h"

#include <string>

#include "support/wait_until.h"

namespace orvik_test {

ForcedRedraws ReadForcedRedraws(DrivenOrvik& orvik) {
  ForcedRedraws redraws;
  auto outcome = orvik.driver->Command("stats", {}, kProcessTimeout);
  if (!outcome || !outcome->ok) return redraws;
  const auto* times =
      std::get_if<flutter::EncodableList>(MapValue(outcome->result, "forcedRedrawTimes"));
  if (!times) return redraws;
  for (const flutter::EncodableValue& time : *times) {
    redraws.times.push_back(IntValue(&time).value_or(-1));
  }
  redraws.count = IntValue(MapValue(outcome->result, "forcedRedraws")).value_or(-1);
  return redraws;
}

std::vector<int64_t> RedrawTimesSince(const ForcedRedraws& before, const ForcedRedraws& now) {
  if (before.count < 0 || now.count < before.count) return {};
  // The engine keeps only the most recent times.
  size_t added = static_cast<size_t>(now.count - before.count);
  if (added > now.times.size()) added = now.times.size();
  return std::vector<int64_t>(now.times.end() - static_cast<std::ptrdiff_t>(added),
                              now.times.end());
}

std::vector<int64_t> WaitForRedrawsSince(DrivenOrvik& orvik, const ForcedRedraws& before,
                                         size_t count, std::chrono::milliseconds timeout) {
  std::vector<int64_t> times;
  WaitUntil(
      [&] {
        times = RedrawTimesSince(before, ReadForcedRedraws(orvik));
        return times.size() >= count;
      },
      timeout);
  return times;
}

testing::AssertionResult IsRefreshBurst(const std::vector<int64_t>& times, int64_t tolerance_ms) {
  std::string listed;
  for (int64_t time : times) listed += " " + std::to_string(time);
  if (times.size() != 5) {
    return testing::AssertionFailure() << times.size() << " redraws, not 5:" << listed;
  }
  constexpr int64_t kPeriodMs = 250;
  for (size_t i = 1; i < times.size(); ++i) {
    int64_t expected = static_cast<int64_t>(i) * kPeriodMs;
    int64_t offset = times[i] - times[0];
    if (offset < expected - tolerance_ms || offset >= expected + kPeriodMs / 2) {
      return testing::AssertionFailure()
             << "redraw " << i << " came " << offset << " ms after the first, not " << expected
             << " (-" << tolerance_ms << ", +" << kPeriodMs / 2 << "):" << listed;
    }
  }
  return testing::AssertionSuccess() << listed;
}

}  // namespace orvik_test
