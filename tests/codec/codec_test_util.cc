#include "codec_test_util.h"

#include <cstdio>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <variant>

namespace flutter {

namespace {

template <typename T>
void PrintElements(const char* name, const std::vector<T>& values, std::ostream* os) {
  *os << name << "[";
  for (size_t i = 0; i < values.size(); ++i) {
    *os << (i ? ", " : "") << +values[i];
  }
  *os << "]";
}

}  // namespace

void PrintTo(const EncodableValue& value, std::ostream* os) {
  if (value.IsNull()) {
    *os << "null";
  } else if (auto* b = std::get_if<bool>(&value)) {
    *os << (*b ? "true" : "false");
  } else if (auto* i32 = std::get_if<int32_t>(&value)) {
    *os << "int32 " << *i32;
  } else if (auto* i64 = std::get_if<int64_t>(&value)) {
    *os << "int64 " << *i64;
  } else if (auto* d = std::get_if<double>(&value)) {
    *os << "double " << std::setprecision(17) << *d;
  } else if (auto* s = std::get_if<std::string>(&value)) {
    *os << '"' << (s->size() > 40 ? s->substr(0, 40) + "..." : *s) << "\" (" << s->size() << ")";
  } else if (auto* u8 = std::get_if<std::vector<uint8_t>>(&value)) {
    PrintElements("uint8list", *u8, os);
  } else if (auto* l32 = std::get_if<std::vector<int32_t>>(&value)) {
    PrintElements("int32list", *l32, os);
  } else if (auto* l64 = std::get_if<std::vector<int64_t>>(&value)) {
    PrintElements("int64list", *l64, os);
  } else if (auto* f64 = std::get_if<std::vector<double>>(&value)) {
    PrintElements("float64list", *f64, os);
  } else if (auto* f32 = std::get_if<std::vector<float>>(&value)) {
    PrintElements("float32list", *f32, os);
  } else if (auto* list = std::get_if<EncodableList>(&value)) {
    *os << "[";
    for (size_t i = 0; i < list->size(); ++i) {
      *os << (i ? ", " : "");
      PrintTo((*list)[i], os);
    }
    *os << "]";
  } else if (auto* map = std::get_if<EncodableMap>(&value)) {
    *os << "{";
    bool first = true;
    for (const auto& [key, element] : *map) {
      *os << (first ? "" : ", ");
      first = false;
      PrintTo(key, os);
      *os << ": ";
      PrintTo(element, os);
    }
    *os << "}";
  } else {
    *os << "custom";
  }
}

}  // namespace flutter

namespace orvik_test {

std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> bytes;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    bytes.push_back(static_cast<uint8_t>(std::stoul(token, nullptr, 16)));
  }
  return bytes;
}

std::string ToHex(const std::vector<uint8_t>& bytes) {
  std::string text;
  char byte[4];
  for (uint8_t b : bytes) {
    std::snprintf(byte, sizeof(byte), "%02x", b);
    text += text.empty() ? "" : " ";
    text += byte;
  }
  return text;
}

flutter::EncodableValue Str(const char* text) { return flutter::EncodableValue(text); }

flutter::EncodableValue List(std::initializer_list<flutter::EncodableValue> values) {
  return flutter::EncodableValue(flutter::EncodableList(values));
}

flutter::EncodableValue Map(
    std::initializer_list<std::pair<const flutter::EncodableValue, flutter::EncodableValue>>
        entries) {
  return flutter::EncodableValue(flutter::EncodableMap(entries));
}

void RecordingResult::SuccessInternal(const flutter::EncodableValue* result) {
  ++calls;
  outcome = Outcome::kSuccess;
  if (result) {
    value = *result;
  }
}

void RecordingResult::ErrorInternal(const std::string& code, const std::string& message,
                                    const flutter::EncodableValue* details) {
  ++calls;
  outcome = Outcome::kError;
  error_code = code;
  error_message = message;
  if (details) {
    value = *details;
  }
}

void RecordingResult::NotImplementedInternal() {
  ++calls;
  outcome = Outcome::kNotImplemented;
}

}  // namespace orvik_test
