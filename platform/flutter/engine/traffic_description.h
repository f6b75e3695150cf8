#ifndef FLUTTER_STANDIN_ENGINE_TRAFFIC_DESCRIPTION_H_
#define FLUTTER_STANDIN_ENGINE_TRAFFIC_DESCRIPTION_H_

#include <cstdint>
#include <string>
#include <vector>

namespace flutter_standin {

// One line for a view: the direction, the channel and, when the bytes hold a method call of the
// standard method codec, the method's name (otherwise the size).
std::wstring DescribeTraffic(bool from_host, const std::string& channel,
                             const std::vector<uint8_t>& bytes);

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_TRAFFIC_DESCRIPTION_H_
