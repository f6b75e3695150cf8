/*
 * Matches an address against one fixed prefix and turns the digits after it into a port.
 */
#include "driver_address.h"

namespace flutter_standin {

std::optional<uint16_t> ParseDriverAddress(const std::string& address) {
  const std::string prefix = "127.0.0.1:";
  if (address.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  std::string port = address.substr(prefix.size());
  // Five digits give 99999 at most, so |value| cannot wrap before the range check.
  if (port.empty() || port.size() > 5 || port[0] == '0') return std::nullopt;
  uint32_t value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  if (value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

}  // namespace flutter_standin
