/*
 * Supplies both sides of a window-control exchange: Arguments and ViewId prepare the values that
 * CallBytes encodes with the library, while the replies are constants or come from
 * UnavailableReply.
 */
#include "support/window_call_bytes.h"

#include <flutter/method_call.h>
#include <flutter/standard_method_codec.h>

#include <cstdio>
#include <memory>

#include "support/standard_bytes.h"

namespace orvik_test {
const Bytes kNullReply = {0x00, 0x00};
const Bytes kTrueReply = {0x00, 0x01};
const Bytes kFalseReply = {0x00, 0x02};
const Bytes kNotImplementedReply = {};

// Filled in at start-up by a function call, so globals of another source file must not read these
// during their own initialization: the order between files is not defined.
const Bytes kNoWindowReply = UnavailableReply("Window handle is unavailable.");
const Bytes kNoTargetReply = UnavailableReply("Target window is unavailable.");
const Bytes kNoTargetOrParentReply = UnavailableReply("Target or parent window is unavailable.");
const Bytes kNoChildOrParentReply = UnavailableReply("Child or parent window is unavailable.");

flutter::EncodableValue Arguments(
    std::initializer_list<std::pair<std::string, flutter::EncodableValue>> entries) {
  flutter::EncodableMap map;
  // A repeated key keeps its last value. The map sorts its keys, so the order of |entries| does
  // not reach the bytes.
  for (const auto& [key, value] : entries) map[flutter::EncodableValue(key)] = value;
  return flutter::EncodableValue(map);
}

flutter::EncodableValue ViewId(int64_t id) {
  // 2147483647 still goes as 32 bits, 2147483648 as 64; the codec marks the two widths with
  // different type bytes.
  if (id >= INT32_MIN && id <= INT32_MAX) {
    return flutter::EncodableValue(static_cast<int32_t>(id));
  }
  return flutter::EncodableValue(id);
}

Bytes CallBytes(const std::string& method, const flutter::EncodableValue& arguments) {
  flutter::MethodCall<flutter::EncodableValue> call(
      method, std::make_unique<flutter::EncodableValue>(arguments));
  return *flutter::StandardMethodCodec::GetInstance().EncodeMethodCall(call);
}

Bytes UnavailableReply(const std::string& message) { return ErrorBytes("UNAVAILABLE", message); }

std::string Hex(const Bytes& bytes) {
  std::string text;
  // Room for two digits, a space and the terminator.
  char digits[4];
  for (uint8_t byte : bytes) {
    std::snprintf(digits, sizeof(digits), "%02x ", byte);
    text += digits;
  }
  return text.empty() ? "(empty)" : text.substr(0, text.size() - 1);
}

}  // namespace orvik_test
