#ifndef FLUTTER_STANDIN_ENGINE_JSON_TEXT_H_
#define FLUTTER_STANDIN_ENGINE_JSON_TEXT_H_

#include <flutter/encodable_value.h>

#include <optional>
#include <string>

namespace flutter_standin {

// The JSON that "flutter/platform" carries (the JSON method codec): objects become maps with
// string keys, integers int64, other numbers doubles.
std::string EncodeJson(const flutter::EncodableValue& value);
// Nullopt for anything that is not exactly one JSON value.
std::optional<flutter::EncodableValue> DecodeJson(const std::string& text);

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_JSON_TEXT_H_
