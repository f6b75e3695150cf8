#ifndef FLUTTER_STANDIN_ENGINE_DRIVER_ARGUMENTS_H_
#define FLUTTER_STANDIN_ENGINE_DRIVER_ARGUMENTS_H_

#include <flutter/encodable_value.h>

#include <cstdint>
#include <string>

namespace flutter_standin {

// Readers of a driver command's argument map; a missing or mistyped value reads as absent.
const flutter::EncodableValue* FindArgument(const flutter::EncodableMap& map, const char* key);
const std::string* StringArgument(const flutter::EncodableMap& map, const char* key);
int64_t IntArgument(const flutter::EncodableMap& map, const char* key, int64_t fallback);

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_DRIVER_ARGUMENTS_H_
