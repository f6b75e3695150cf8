#ifndef ORVIK_TESTS_SUPPORT_WINDOW_CALL_BYTES_H_
#define ORVIK_TESTS_SUPPORT_WINDOW_CALL_BYTES_H_

#include <flutter/encodable_value.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace orvik_test {

using Bytes = std::vector<uint8_t>;

constexpr char kWindowControlChannel[] = "lark_pane/window_control";

// An arguments map with string keys.
flutter::EncodableValue Arguments(
    std::initializer_list<std::pair<std::string, flutter::EncodableValue>> entries);
// A view identifier as the Dart side sends one: a 32-bit integer when it fits.
flutter::EncodableValue ViewId(int64_t id);

// A method call as the Dart side encodes it with the standard method codec.
Bytes CallBytes(const std::string& method,
                const flutter::EncodableValue& arguments = flutter::EncodableValue());

// The replies, written out byte by byte rather than through the codec's encoder.
extern const Bytes kNullReply;            // success without a value
extern const Bytes kTrueReply;            // success, the boolean true
extern const Bytes kFalseReply;           // success, the boolean false
extern const Bytes kNotImplementedReply;  // the empty reply
// The error envelope with the code "UNAVAILABLE", |message| (shorter than 254 bytes) and no
// details.
Bytes UnavailableReply(const std::string& message);

extern const Bytes kNoWindowReply;          // "Window handle is unavailable."
extern const Bytes kNoTargetReply;          // "Target window is unavailable."
extern const Bytes kNoTargetOrParentReply;  // "Target or parent window is unavailable."
extern const Bytes kNoChildOrParentReply;   // "Child or parent window is unavailable."

// "00 01 ..." for failure messages.
std::string Hex(const Bytes& bytes);

}  // namespace orvik_test

#endif  // ORVIK_TESTS_SUPPORT_WINDOW_CALL_BYTES_H_
