/*
 * Calls go through Flutter's standard codec, while expected replies are assembled by hand and so
 * do not depend on it.
 */
#include "standard_bytes.h"

#include <flutter/method_call.h>
#include <flutter/standard_method_codec.h>

namespace orvik_test {

std::vector<uint8_t> EncodeCall(const std::string& method,
                                std::unique_ptr<flutter::EncodableValue> arguments) {
  flutter::MethodCall<flutter::EncodableValue> call(method, std::move(arguments));
  return *flutter::StandardMethodCodec::GetInstance().EncodeMethodCall(call);
}

std::vector<uint8_t> StringSuccessBytes(const std::string& text) {
  // Zero-filled, so byte 0 is already the success mark: "Windows 8" becomes 00 07 09 and nine
  // characters.
  std::vector<uint8_t> bytes(3 + text.size());
  bytes[1] = 0x07;
  bytes[2] = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    bytes[3 + i] = static_cast<uint8_t>(text[i]);
  }
  return bytes;
}

std::vector<uint8_t> Int64SuccessBytes(int64_t value) {
  std::vector<uint8_t> bytes = {0x00, 0x04};
  for (int shift = 0; shift < 64; shift += 8) {
    // Lowest byte first: 1 gives 01 and seven zero bytes.
    bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> shift));
  }
  return bytes;
}

}  // namespace orvik_test
