#ifndef ORVIK_TESTS_SUPPORT_STANDARD_BYTES_H_
#define ORVIK_TESTS_SUPPORT_STANDARD_BYTES_H_

#include <flutter/encodable_value.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvik_test {

// A method call as the Dart side encodes it with the standard method codec.
std::vector<uint8_t> EncodeCall(const std::string& method,
                                std::unique_ptr<flutter::EncodableValue> arguments = nullptr);

// Replies and values of the standard codec written out byte by byte, independent of its encoder.
// Strings are short ones only (under 254 bytes, so their size is one byte).

// 0x07, the size, the UTF-8 bytes.
void AppendShortString(std::vector<uint8_t>* bytes, const std::string& text);

// Success envelopes: 0x00, then the value's type byte and payload.
std::vector<uint8_t> StringSuccessBytes(const std::string& text);
std::vector<uint8_t> Int64SuccessBytes(int64_t value);

// A method call with null arguments: the method name, then 0x00.
std::vector<uint8_t> NullArgumentsCallBytes(const std::string& method);

// The keep-alive service's success reply: the map {"active": active, "detail": detail}.
std::vector<uint8_t> KeepAliveStatusBytes(bool active, const std::string& detail);

// An error envelope with no details: 0x01, the code, the message, null.
std::vector<uint8_t> ErrorBytes(const std::string& code, const std::string& message);

}  // namespace orvik_test

#endif  // ORVIK_TESTS_SUPPORT_STANDARD_BYTES_H_
