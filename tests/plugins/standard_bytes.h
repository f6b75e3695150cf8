#ifndef ORVIK_TESTS_PLUGINS_STANDARD_BYTES_H_
#define ORVIK_TESTS_PLUGINS_STANDARD_BYTES_H_

#include <flutter/encodable_value.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvik_test {

// A method call as the Dart side encodes it with the standard method codec.
std::vector<uint8_t> EncodeCall(const std::string& method,
                                std::unique_ptr<flutter::EncodableValue> arguments = nullptr);

// Success envelopes written out byte by byte: 0x00, then the value's type byte and payload.
std::vector<uint8_t> StringSuccessBytes(const std::string& text);  // short strings only
std::vector<uint8_t> Int64SuccessBytes(int64_t value);

}  // namespace orvik_test

#endif  // ORVIK_TESTS_PLUGINS_STANDARD_BYTES_H_
