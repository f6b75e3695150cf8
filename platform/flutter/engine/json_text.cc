/*
 * Converts between EncodableValue trees and JSON text. Encoding walks the tree recursively and
 * appends to one shared output string. Decoding runs a recursive-descent parser over a position
 * that moves forward through the text: each step begins where the last one stopped, and a failure
 * travels up as nullopt, so no partial tree is returned. The two directions are not exact mirrors,
 * since values JSON cannot hold are replaced or dropped on the way out.
 */
#include "json_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace flutter_standin {
namespace {

using flutter::EncodableList;
using flutter::EncodableMap;
using flutter::EncodableValue;

// Bounds the parser's recursion, so that deeply nested input fails instead of exhausting the
// stack. The outermost value is at depth 0, so 65 arrays nested in each other parse and a 66th
// fails.
constexpr int kMaxDepth = 64;

void EncodeString(const std::string& text, std::string* out) {
  out->push_back('"');
  // Read as unsigned so that UTF-8 bytes from 0x80 up are not taken as negative, and so below
  // 0x20; they are copied unchanged.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out->push_back('\\');
      out->push_back(static_cast<char>(c));
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
      out->append(escaped);
    } else {
      out->push_back(static_cast<char>(c));
    }
  }
  out->push_back('"');
}

void Encode(const EncodableValue& value, std::string* out) {
  if (value.IsNull()) {
    out->append("null");
  } else if (const bool* flag = std::get_if<bool>(&value)) {
    out->append(*flag ? "true" : "false");
  } else if (std::holds_alternative<int32_t>(value) || std::holds_alternative<int64_t>(value)) {
    out->append(std::to_string(value.LongValue()));
  } else if (const double* number = std::get_if<double>(&value)) {
    char text[32];
    // Seventeen significant digits let a double keep its value on the round trip, so 0.1 is
    // written as 0.10000000000000001. JSON has no infinity or NaN, so these become 0. A whole
    // number such as 2.0 is written as 2 and decodes as an int64.
    std::snprintf(text, sizeof(text), "%.17g", std::isfinite(*number) ? *number : 0.0);
    out->append(text);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    EncodeString(*text, out);
  } else if (const auto* list = std::get_if<EncodableList>(&value)) {
    out->push_back('[');
    for (size_t i = 0; i < list->size(); ++i) {
      if (i) out->push_back(',');
      Encode((*list)[i], out);
    }
    out->push_back(']');
  } else if (const auto* map = std::get_if<EncodableMap>(&value)) {
    out->push_back('{');
    bool first = true;
    for (const auto& [key, entry] : *map) {
      const auto* name = std::get_if<std::string>(&key);
      // JSON keys are strings, so an entry with another key is left out. This comes before the
      // comma is written: {1: "a", "b": true} gives {"b":true} with no stray comma.
      if (!name) continue;
      if (!first) out->push_back(',');
      first = false;
      EncodeString(*name, out);
      out->push_back(':');
      Encode(entry, out);
    }
    out->push_back('}');
  } else {
    out->append("null");
  }
}

// Holds a reference to the text, not a copy, so the text must outlive it. One parser serves one
// ParseAll call, as the position is not reset.
class Parser {
 public:
  explicit Parser(const std::string& text) : text_(text) {}

  std::optional<EncodableValue> ParseAll() {
    std::optional<EncodableValue> value = Parse(0);
    SkipSpace();
    // Text left over after the value is an error: "1 2" parses 1, stops at the 2 and gives
    // nullopt.
    if (!value || position_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void SkipSpace() {
    while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\t' ||
                                        text_[position_] == '\n' || text_[position_] == '\r')) {
      ++position_;
    }
  }

  bool Take(const char* word) {
    size_t length = std::char_traits<char>::length(word);
    // At the end of the text compare sees a shorter piece and fails, so no bounds check is needed.
    // A mismatch leaves the position alone for the next try.
    if (text_.compare(position_, length, word) != 0) return false;
    position_ += length;
    return true;
  }

  std::optional<EncodableValue> Parse(int depth) {
    SkipSpace();
    if (position_ >= text_.size() || depth > kMaxDepth) return std::nullopt;
    char c = text_[position_];
    if (c == '{') return ParseObject(depth);
    if (c == '[') return ParseArray(depth);
    if (c == '"') {
      std::optional<std::string> text = ParseString();
      if (!text) return std::nullopt;
      return EncodableValue(*text);
    }
    if (Take("null")) return EncodableValue();
    if (Take("true")) return EncodableValue(true);
    if (Take("false")) return EncodableValue(false);
    // A stray character such as the closing bracket in [1,] also ends up here and fails, which is
    // how a trailing comma is refused.
    return ParseNumber();
  }

  std::optional<EncodableValue> ParseObject(int depth) {
    ++position_;
    EncodableMap map;
    SkipSpace();
    if (Take("}")) return EncodableValue(map);
    for (;;) {
      SkipSpace();
      // Checked before ParseString, which skips its first character unseen; it also refuses
      // {"a":1,}.
      if (position_ >= text_.size() || text_[position_] != '"') return std::nullopt;
      std::optional<std::string> key = ParseString();
      SkipSpace();
      if (!key || !Take(":")) return std::nullopt;
      std::optional<EncodableValue> value = Parse(depth + 1);
      if (!value) return std::nullopt;
      // A repeated key keeps its last value: {"a":1,"a":2} gives 2.
      map[EncodableValue(*key)] = std::move(*value);
      SkipSpace();
      if (Take("}")) return EncodableValue(map);
      if (!Take(",")) return std::nullopt;
    }
  }

  std::optional<EncodableValue> ParseArray(int depth) {
    ++position_;
    EncodableList list;
    SkipSpace();
    if (Take("]")) return EncodableValue(list);
    for (;;) {
      std::optional<EncodableValue> value = Parse(depth + 1);
      if (!value) return std::nullopt;
      list.push_back(std::move(*value));
      SkipSpace();
      if (Take("]")) return EncodableValue(list);
      if (!Take(",")) return std::nullopt;
    }
  }

  std::optional<unsigned> ParseHex4() {
    if (position_ + 4 > text_.size()) return std::nullopt;
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      char c = text_[position_++];
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        return std::nullopt;
      }
    }
    return value;
  }

  // Picks the length by range, with six bits in each trailing byte. For 0xE9 the two-byte form
  // gives 0xC3, as 0xE9 >> 6 is 3, and then 0xA9.
  static void AppendUtf8(unsigned code, std::string* out) {
    if (code < 0x80) {
      out->push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out->push_back(static_cast<char>(0xC0 | (code >> 6)));
      out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out->push_back(static_cast<char>(0xE0 | (code >> 12)));
      out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out->push_back(static_cast<char>(0xF0 | (code >> 18)));
      out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  std::optional<unsigned> ParseEscapedCode() {
    std::optional<unsigned> code = ParseHex4();
    if (!code || *code < 0xD800 || *code > 0xDBFF) return code;
    // A high surrogate needs its low half.
    if (!Take("\\u")) return std::nullopt;
    std::optional<unsigned> low = ParseHex4();
    if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
    // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
  }

  // Starts on the opening quote and ends just past the closing one; running out of text gives
  // nullopt.
  std::optional<std::string> ParseString() {
    ++position_;
    std::string out;
    while (position_ < text_.size()) {
      char c = text_[position_++];
      if (c == '"') return out;
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (position_ >= text_.size()) return std::nullopt;
      char escape = text_[position_++];
      switch (escape) {
        case '"':
          out.push_back('"');
          break;
        case '\\':
          out.push_back('\\');
          break;
        case '/':
          out.push_back('/');
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u': {
          std::optional<unsigned> code = ParseEscapedCode();
          if (!code) return std::nullopt;
          AppendUtf8(*code, &out);
          break;
        }
        default:
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

  std::optional<EncodableValue> ParseNumber() {
    size_t start = position_;
    bool integral = true;
    if (position_ < text_.size() && text_[position_] == '-') ++position_;
    size_t digits = position_;
    while (position_ < text_.size()) {
      char c = text_[position_];
      if (c >= '0' && c <= '9') {
        ++position_;
      } else if (c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-') {
        integral = false;
        ++position_;
      } else {
        break;
      }
    }
    if (position_ == digits) return std::nullopt;
    std::string number = text_.substr(start, position_ - start);
    char* end = nullptr;
    // Up to 18 digits always fit an int64, whose largest value has 19, so strtoll cannot overflow.
    // For -42 the size 3 less the sign leaves 2. Longer integers become doubles.
    if (integral && number.size() - (digits - start) <= 18) {
      return EncodableValue(static_cast<int64_t>(std::strtoll(number.c_str(), &end, 10)));
    }
    double value = std::strtod(number.c_str(), &end);
    // The loop above gathers number characters in any order; strtod must use them all, so 1.2.3 is
    // refused after 1.2.
    if (end != number.c_str() + number.size()) return std::nullopt;
    return EncodableValue(value);
  }

  const std::string& text_;
  size_t position_ = 0;
};

}  // namespace

std::string EncodeJson(const EncodableValue& value) {
  std::string out;
  Encode(value, &out);
  return out;
}

std::optional<EncodableValue> DecodeJson(const std::string& text) {
  return Parser(text).ParseAll();
}

}  // namespace flutter_standin
