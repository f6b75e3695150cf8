/*
 * Reads the engine's forced redraw record through the driver's "stats" command and works out which
 * redraws came after an earlier reading. The growth of the total count, not the times themselves,
 * decides how many are new, and that many are taken from the end of the list. Waiting repeats this
 * reading and comparison until enough new times appear.
 */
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
  // With counts 3 and 8 but four times kept, |added| drops from 5 to 4, and the iterator below
  // stays inside the list.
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

}  // namespace orvik_test
