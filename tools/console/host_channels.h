#ifndef ORVIK_CONSOLE_HOST_CHANNELS_H_
#define ORVIK_CONSOLE_HOST_CHANNELS_H_

#include <string>
#include <vector>

namespace orvik_console {

struct ChannelMethod {
  std::string name;
  std::string arguments;  // what the host reads, in the console's syntax; empty for none
};

// A channel that Orvik's own code serves or sends on, for completion and help.
struct HostChannel {
  std::string name;
  std::string summary;
  std::vector<ChannelMethod> handled;  // the Flutter side calls these
  std::vector<ChannelMethod> sent;     // the host calls these on the Flutter side
};

const std::vector<HostChannel>& HostChannels();
const HostChannel* FindHostChannel(const std::string& name);

}  // namespace orvik_console

#endif  // ORVIK_CONSOLE_HOST_CHANNELS_H_
