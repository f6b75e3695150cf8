#ifndef ORVIK_TESTS_CODEC_CODEC_TEST_UTIL_H_
#define ORVIK_TESTS_CODEC_CODEC_TEST_UTIL_H_

#include <flutter/encodable_value.h>
#include <flutter/method_result.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace flutter {
// Readable values in assertion messages.
void PrintTo(const EncodableValue& value, std::ostream* os);
}  // namespace flutter

namespace orvik_test {

// "03 2a 00" -> {0x03, 0x2a, 0x00}.
std::vector<uint8_t> Hex(const std::string& text);
std::string ToHex(const std::vector<uint8_t>& bytes);

// Shorthands for building expected values.
flutter::EncodableValue Str(const char* text);
flutter::EncodableValue List(std::initializer_list<flutter::EncodableValue> values);
flutter::EncodableValue Map(
    std::initializer_list<std::pair<const flutter::EncodableValue, flutter::EncodableValue>>
        entries);

// Records every outcome delivered to a method result.
class RecordingResult : public flutter::MethodResult<flutter::EncodableValue> {
 public:
  enum class Outcome { kNone, kSuccess, kError, kNotImplemented };

  Outcome outcome = Outcome::kNone;
  int calls = 0;
  std::optional<flutter::EncodableValue> value;  // The result, or the error details.
  std::string error_code;
  std::string error_message;

 protected:
  void SuccessInternal(const flutter::EncodableValue* result) override;
  void ErrorInternal(const std::string& error_code, const std::string& error_message,
                     const flutter::EncodableValue* error_details) override;
  void NotImplementedInternal() override;
};

}  // namespace orvik_test

#endif  // ORVIK_TESTS_CODEC_CODEC_TEST_UTIL_H_
