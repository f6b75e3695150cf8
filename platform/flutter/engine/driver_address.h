#ifndef FLUTTER_STANDIN_ENGINE_DRIVER_ADDRESS_H_
#define FLUTTER_STANDIN_ENGINE_DRIVER_ADDRESS_H_

#include <cstdint>
#include <optional>
#include <string>

namespace flutter_standin {

// The environment variable that names the driver's address.
inline constexpr char kDriverVariable[] = "FLUTTER_STANDIN_DRIVER";

// Accepts exactly "127.0.0.1:PORT" with PORT in 1..65535 written in plain digits (no sign, no
// leading zero, no spaces). The driver can push messages into the host, so nothing off this
// machine's loopback is ever contacted.
std::optional<uint16_t> ParseDriverAddress(const std::string& address);

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_DRIVER_ADDRESS_H_
