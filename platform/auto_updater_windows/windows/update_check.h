#ifndef AUTO_UPDATER_STANDIN_UPDATE_CHECK_H_
#define AUTO_UPDATER_STANDIN_UPDATE_CHECK_H_

#include <string>

namespace auto_updater_windows {

enum class CheckOutcome { kUpdateAvailable, kNoUpdate, kError };

// The application's version as the updater reads it: the FileVersion of the executable's version
// resource.
std::string ApplicationVersion();

// Compares dotted versions part by part, numbers as numbers ("1.10" is after "1.9"); a missing
// part counts as 0. Negative, zero or positive, as for strcmp.
int CompareVersions(const std::string& a, const std::string& b);

// Reads the appcast at |feed_url| (http, https or file) and tells whether one of its items has a
// version after |current_version|. Blocks on the network: call it off the window thread.
CheckOutcome CheckFeed(const std::string& feed_url, const std::string& current_version);

// The newest sparkle:version among the feed's items, "" for none. Exposed for the tests of the
// comparison.
std::string NewestFeedVersion(const std::string& feed);

}  // namespace auto_updater_windows

#endif  // AUTO_UPDATER_STANDIN_UPDATE_CHECK_H_
