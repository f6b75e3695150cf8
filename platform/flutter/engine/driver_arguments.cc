#include "driver_arguments.h"

namespace flutter_standin {

using flutter::EncodableMap;
using flutter::EncodableValue;

const EncodableValue* FindArgument(const EncodableMap& map, const char* key) {
  auto found = map.find(EncodableValue(key));
  return found == map.end() ? nullptr : &found->second;
}

const std::string* StringArgument(const EncodableMap& map, const char* key) {
  const EncodableValue* value = FindArgument(map, key);
  return value ? std::get_if<std::string>(value) : nullptr;
}

int64_t IntArgument(const EncodableMap& map, const char* key, int64_t fallback) {
  const EncodableValue* value = FindArgument(map, key);
  if (value && (std::holds_alternative<int32_t>(*value) || std::holds_alternative<int64_t>(*value)))
    return value->LongValue();
  return fallback;
}

}  // namespace flutter_standin
