/*
 * Builds messages of Flutter's standard method codec for tests. EncodeCall goes through the
 * library's encoder; the other functions spell out the envelope, type and size bytes themselves
 * and share AppendShortString for their strings.
 */
#include "support/standard_bytes.h"

#include <flutter/method_call.h>
#include <flutter/standard_method_codec.h>

namespace orvik_test {

std::vector<uint8_t> EncodeCall(const std::string& method,
                                std::unique_ptr<flutter::EncodableValue> arguments) {
  flutter::MethodCall<flutter::EncodableValue> call(method, std::move(arguments));
  return *flutter::StandardMethodCodec::GetInstance().EncodeMethodCall(call);
}

void AppendShortString(std::vector<uint8_t>* bytes, const std::string& text) {
  // "ok" becomes 07 02 6F 6B. The codec reserves 254 and 255 in the size byte for longer sizes,
  // hence the limit.
  bytes->push_back(0x07);
  bytes->push_back(static_cast<uint8_t>(text.size()));
  bytes->insert(bytes->end(), text.begin(), text.end());
}

std::vector<uint8_t> StringSuccessBytes(const std::string& text) {
  std::vector<uint8_t> bytes = {0x00};
  AppendShortString(&bytes, text);
  return bytes;
}

std::vector<uint8_t> Int64SuccessBytes(int64_t value) {
  // The type stays 0x04 (64-bit) even for small values. The payload is little-endian: 258 gives 02
  // 01 and six zero bytes.
  std::vector<uint8_t> bytes = {0x00, 0x04};
  for (int shift = 0; shift < 64; shift += 8) {
    bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> shift));
  }
  return bytes;
}

std::vector<uint8_t> NullArgumentsCallBytes(const std::string& method) {
  std::vector<uint8_t> bytes;
  AppendShortString(&bytes, method);
  bytes.push_back(0x00);
  return bytes;
}

std::vector<uint8_t> KeepAliveStatusBytes(bool active, const std::string& detail) {
  // A map of two entries. Key order counts: the same map with "detail" first would not compare
  // equal.
  std::vector<uint8_t> bytes = {0x00, 0x0D, 0x02};
  AppendShortString(&bytes, "active");
  bytes.push_back(active ? 0x01 : 0x02);
  AppendShortString(&bytes, "detail");
  AppendShortString(&bytes, detail);
  return bytes;
}

std::vector<uint8_t> ErrorBytes(const std::string& code, const std::string& message) {
  std::vector<uint8_t> bytes = {0x01};
  AppendShortString(&bytes, code);
  AppendShortString(&bytes, message);
  bytes.push_back(0x00);
  return bytes;
}

}  // namespace orvik_test
