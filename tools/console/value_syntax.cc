/*
 * Converts between the console's text notation and Flutter's EncodableValue. Reading goes through
 * a recursive-descent parser that keeps one cursor and the first error; a failing step returns
 * nullopt and its callers pass that straight up. One entry point reads a single value out of a
 * longer text and advances the caller's position, the other builds on it and refuses leftovers.
 * Writing visits the variant and recurses for lists and maps. The two directions share a
 * convention: a bare integer is 32-bit when it fits, "i64" marks a 64-bit one, and a point or
 * exponent marks a double.
 */
#include "value_syntax.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvik_console {
namespace {

using flutter::EncodableList;
using flutter::EncodableMap;
using flutter::EncodableValue;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Chooses one to four bytes by range, the lead byte carrying the top bits and each following byte
// six more. U+20AC gives E2 82 AC: 0x20AC >> 12 is 2, the next six bits are 2, the last six are
// 0x2C.
void AppendUtf8(uint32_t code_point, std::string* out) {
  if (code_point < 0x80) {
    out->push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out->push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

// A number as the console writes it, before it becomes a value of one kind or another.
struct NumberToken {
  // Tells which of the next two fields holds the number; the other stays 0.
  bool is_double = false;
  double double_value = 0;
  int64_t integer = 0;
  int width = 0;  // 32 or 64 when a suffix asked for one
};

// Each reader starts with the cursor on its first character and, on success, leaves it just past
// its last. After a failure the cursor may be anywhere, so the parser is not to be used further.
// The text is only viewed, so it must outlive the parser.
class Parser {
 public:
  Parser(std::string_view text, size_t position) : text_(text), position_(position) {}

  size_t position() const { return position_; }
  const std::string& error() const { return error_; }

  std::optional<EncodableValue> Value() {
    SkipSpaces();
    // Bounds the recursion so that a long run of "[" ends in an error, not in an exhausted stack.
    // The outermost value is level 1, so 200 levels pass and the 201st fails.
    if (++depth_ > kMaxDepth) return Fail("values nested too deeply");
    std::optional<EncodableValue> value = ValueAfterSpaces();
    --depth_;
    return value;
  }

 private:
  static constexpr int kMaxDepth = 200;

  // Only the first error is kept, so the innermost reason survives while callers unwind. The
  // column is the cursor's byte offset plus one, which is why callers move the cursor back to the
  // culprit before failing. The nullopt_t result converts to whichever optional the caller
  // returns.
  std::nullopt_t Fail(const std::string& what) {
    if (error_.empty()) {
      error_ = what + " at column " + std::to_string(position_ + 1);
    }
    return std::nullopt;
  }

  void SkipSpaces() {
    while (position_ < text_.size() && IsSpace(text_[position_])) ++position_;
  }
  bool AtEnd() const { return position_ >= text_.size(); }
  // The '\0' at the end is neither a digit nor a delimiter, so the scans that test Peek stop there
  // without a separate check.
  char Peek() const { return AtEnd() ? '\0' : text_[position_]; }

  std::optional<EncodableValue> ValueAfterSpaces() {
    char c = Peek();
    if (c == '"') {
      std::optional<std::string> text = String();
      if (!text) return std::nullopt;
      return EncodableValue(std::move(*text));
    }
    if (c == '[') return List();
    if (c == '{') return Map();
    // Must come before the word test, since IsWordChar accepts digits as well. "-inf" goes this
    // way too, while "inf" and "nan" are words.
    if (c == '-' || IsDigit(c)) return Number();
    if (IsWordChar(c)) return Word();
    return Fail(AtEnd() ? "a value is missing" : std::string("unexpected '") + c + "'");
  }

  std::string ReadWord() {
    size_t start = position_;
    while (position_ < text_.size() && IsWordChar(text_[position_])) ++position_;
    return std::string(text_.substr(start, position_ - start));
  }

  std::optional<EncodableValue> Word() {
    size_t start = position_;
    std::string word = ReadWord();
    if (word == "null") return EncodableValue();
    if (word == "true") return EncodableValue(true);
    if (word == "false") return EncodableValue(false);
    if (word == "nan") return EncodableValue(std::numeric_limits<double>::quiet_NaN());
    if (word == "inf") return EncodableValue(std::numeric_limits<double>::infinity());
    // The bracket must follow the prefix directly: "u8[1]" is a typed list, but "u8 [1]" is
    // reported as an unknown word.
    if (Peek() == '[') {
      if (word == "u8") return TypedList<uint8_t>();
      if (word == "i32") return TypedList<int32_t>();
      if (word == "i64") return TypedList<int64_t>();
      if (word == "f32") return TypedList<float>();
      if (word == "f64") return TypedList<double>();
    }
    // Back to the start of the word, so that the reported column points at it.
    position_ = start;
    return Fail("unknown word \"" + word + "\" (strings are written in double quotes)");
  }

  // Checks the form by hand first, then converts the same stretch of text. The hand scan decides
  // the kind by spelling alone: "1" is an integer, "1.0" and "1e3" are doubles.
  std::optional<NumberToken> ReadNumber() {
    size_t start = position_;
    NumberToken token;
    if (Peek() == '-') ++position_;
    // Reached only after a minus: Number starts at '-' or a digit, and Element takes a plain "inf"
    // itself. That is why the result is always negative. The word-character test keeps "-info"
    // from being read as "-inf" plus a remainder.
    if (text_.compare(position_, 3, "inf") == 0 &&
        (position_ + 3 >= text_.size() || !IsWordChar(text_[position_ + 3]))) {
      position_ += 3;
      token.is_double = true;
      token.double_value = -std::numeric_limits<double>::infinity();
      return token;
    }
    if (!IsDigit(Peek())) return Fail("a digit is missing");
    while (IsDigit(Peek())) ++position_;
    if (Peek() == '.') {
      token.is_double = true;
      ++position_;
      if (!IsDigit(Peek())) return Fail("a digit is missing after the point");
      while (IsDigit(Peek())) ++position_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      token.is_double = true;
      ++position_;
      if (Peek() == '+' || Peek() == '-') ++position_;
      if (!IsDigit(Peek())) return Fail("a digit is missing in the exponent");
      while (IsDigit(Peek())) ++position_;
    }
    // Marks the end of the digits, so the conversion below never sees the suffix.
    size_t end = position_;
    std::string suffix = ReadWord();
    if (!suffix.empty()) {
      // The whole word after the digits is taken as the suffix, so "12abc" fails here instead of
      // leaving "abc" behind. "1.5i32" fails too, as a suffix is for integers only.
      if (token.is_double || (suffix != "i32" && suffix != "i64")) {
        position_ = end;
        return Fail("unknown number suffix \"" + suffix + "\" (i32 or i64 for integers)");
      }
      token.width = suffix == "i32" ? 32 : 64;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + end;
    // from_chars ignores the locale, so the decimal point is a point everywhere.
    // 9223372036854775808 is out of range, while the same digits with a minus just fit; 1e400
    // fails likewise.
    std::from_chars_result result = token.is_double
                                        ? std::from_chars(first, last, token.double_value)
                                        : std::from_chars(first, last, token.integer);
    if (result.ec != std::errc() || result.ptr != last) {
      position_ = start;
      return Fail(token.is_double ? "double out of range" : "integer out of 64-bit range");
    }
    return token;
  }

  std::optional<EncodableValue> Number() {
    size_t start = position_;
    std::optional<NumberToken> token = ReadNumber();
    if (!token) return std::nullopt;
    if (token->is_double) return EncodableValue(token->double_value);
    bool fits_32 = token->integer >= std::numeric_limits<int32_t>::min() &&
                   token->integer <= std::numeric_limits<int32_t>::max();
    // 5 becomes a 32-bit value, 3000000000 a 64-bit one because it does not fit, and 5i64 a 64-bit
    // one because it was asked for. 3000000000i32 falls through to the error below.
    if (token->width == 64 || (token->width == 0 && !fits_32))
      return EncodableValue(token->integer);
    if (!fits_32) {
      position_ = start;
      return Fail("integer out of 32-bit range");
    }
    return EncodableValue(static_cast<int32_t>(token->integer));
  }

  // One element of a typed list: any number in the element type's range.
  template <typename T>
  std::optional<T> Element() {
    size_t start = position_;
    std::optional<NumberToken> token;
    // No check of what follows: in "nanx" the stray "x" is caught by Separator after the element.
    if (text_.compare(position_, 3, "nan") == 0) {
      position_ += 3;
      token = NumberToken{true, std::numeric_limits<double>::quiet_NaN(), 0, 0};
    } else if (text_.compare(position_, 3, "inf") == 0) {
      position_ += 3;
      token = NumberToken{true, std::numeric_limits<double>::infinity(), 0, 0};
    } else {
      token = ReadNumber();
    }
    if (!token) return std::nullopt;
    // A floating list takes integers as well, so f32[1, 2.5] is valid. The token's suffix is
    // ignored throughout this method; the list's prefix alone sets the type.
    if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(token->is_double ? token->double_value
                                             : static_cast<double>(token->integer));
    } else {
      // A number spelled as a double never fits an integer list, even a whole one: u8[1.0] fails
      // just as u8[256] and u8[-1] do.
      bool in_range = !token->is_double;
      // Skipped for 64-bit elements, whose range ReadNumber has already enforced.
      if constexpr (sizeof(T) < sizeof(int64_t)) {
        in_range = in_range && token->integer >= std::numeric_limits<T>::min() &&
                   token->integer <= std::numeric_limits<T>::max();
      }
      if (!in_range) {
        position_ = start;
        return Fail("element out of the list's range");
      }
      return static_cast<T>(token->integer);
    }
  }

  // Elements are read by Element, not Value, so nothing can be nested here. A trailing comma
  // fails, because a number must follow each comma.
  template <typename T>
  std::optional<EncodableValue> TypedList() {
    ++position_;  // '['
    std::vector<T> elements;
    SkipSpaces();
    if (Peek() == ']') {
      ++position_;
      return EncodableValue(std::move(elements));
    }
    for (;;) {
      SkipSpaces();
      std::optional<T> element = Element<T>();
      if (!element) return std::nullopt;
      elements.push_back(*element);
      if (!Separator(']')) return std::nullopt;
      // Separator has stepped past the character it accepted, so the one before the cursor tells a
      // comma from the closing bracket.
      if (text_[position_ - 1] == ']') return EncodableValue(std::move(elements));
    }
  }

  // After an element: a comma (consumed) or |close| (consumed); false on anything else.
  bool Separator(char close) {
    SkipSpaces();
    if (Peek() == ',' || Peek() == close) {
      ++position_;
      return true;
    }
    Fail(std::string("',' or '") + close + "' expected");
    return false;
  }

  std::optional<EncodableValue> List() {
    ++position_;
    EncodableList list;
    SkipSpaces();
    if (Peek() == ']') {
      ++position_;
      return EncodableValue(std::move(list));
    }
    for (;;) {
      // Going through Value counts the nesting level and skips leading spaces. After a trailing
      // comma it meets the bracket and fails.
      std::optional<EncodableValue> element = Value();
      if (!element) return std::nullopt;
      list.push_back(std::move(*element));
      if (!Separator(']')) return std::nullopt;
      if (text_[position_ - 1] == ']') return EncodableValue(std::move(list));
    }
  }

  std::optional<EncodableValue> Map() {
    ++position_;
    EncodableMap map;
    SkipSpaces();
    if (Peek() == '}') {
      ++position_;
      return EncodableValue(std::move(map));
    }
    for (;;) {
      // A key may be a value of whatever kind, not just a string. Keys of different kinds are
      // distinct, so 1 and 1i64 can stand side by side.
      std::optional<EncodableValue> key = Value();
      if (!key) return std::nullopt;
      SkipSpaces();
      if (Peek() != ':') return Fail("':' expected");
      ++position_;
      std::optional<EncodableValue> value = Value();
      if (!value) return std::nullopt;
      // A repeated key overwrites the earlier one: {"a": 1, "a": 2} yields {"a": 2}.
      map[std::move(*key)] = std::move(*value);
      if (!Separator('}')) return std::nullopt;
      if (text_[position_ - 1] == '}') return EncodableValue(std::move(map));
    }
  }

  std::optional<uint32_t> Hex4() {
    // Checked up front, so the loop can read four characters without testing for the end.
    if (position_ + 4 > text_.size()) return Fail("four hex digits expected");
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      char c = text_[position_++];
      value <<= 4;
      if (IsDigit(c)) {
        value |= static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<uint32_t>(c - 'A' + 10);
      } else {
        // Steps back onto the offending character, so the column names it.
        --position_;
        return Fail("four hex digits expected");
      }
    }
    return value;
  }

  // \uXXXX, with a surrogate pair taken together.
  bool UnicodeEscape(std::string* out) {
    std::optional<uint32_t> unit = Hex4();
    if (!unit) return false;
    uint32_t code_point = *unit;
    if (*unit >= 0xD800 && *unit <= 0xDBFF && text_.compare(position_, 2, "\\u") == 0) {
      size_t back = position_;
      position_ += 2;
      std::optional<uint32_t> low = Hex4();
      if (!low) return false;
      if (*low >= 0xDC00 && *low <= 0xDFFF) {
        code_point = 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
      } else {
        // The second escape was no low half, so the cursor returns to its backslash and String
        // reads it as a character of its own.
        position_ = back;
      }
    }
    AppendUtf8(code_point, out);
    return true;
  }

  std::optional<std::string> String() {
    ++position_;
    std::string out;
    for (;;) {
      if (AtEnd()) return Fail("the string is not closed");
      char c = text_[position_++];
      if (c == '"') return out;
      if (c != '\\') {
        // Bytes are copied as they are, raw line breaks included. UTF-8 text passes intact, since
        // no byte of a multi-byte character equals a quote or backslash.
        out.push_back(c);
        continue;
      }
      if (AtEnd()) return Fail("the string is not closed");
      char escaped = text_[position_++];
      switch (escaped) {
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
        case 'u':
          if (!UnicodeEscape(&out)) return std::nullopt;
          break;
        default:
          --position_;
          return Fail(std::string("unknown escape \\") + escaped);
      }
    }
  }

  std::string_view text_;
  size_t position_;
  int depth_ = 0;
  std::string error_;
};

template <typename T>
std::string FormatFloating(T value) {
  // Handled before the conversion, or the ".0" rule below would be applied to these words.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[64];
  // The shortest text that reads back as the same value.
  std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  std::string text(buffer, result.ptr);
  // Without a point or exponent the text would read back as an integer: 3 becomes "3.0", while
  // "1e+20" stays as it is.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

template <typename T>
std::string FormatTypedList(const char* prefix, const std::vector<T>& elements) {
  std::string text = std::string(prefix) + "[";
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) text += ", ";
    if constexpr (std::is_floating_point_v<T>) {
      text += FormatFloating(elements[i]);
    } else {
      // to_string promotes a uint8_t to int, so a byte prints as a number and not as a character.
      text += std::to_string(elements[i]);
    }
  }
  return text + "]";
}

// Has one overload for each alternative of the variant, as std::visit requires. The text of a
// custom value is for display only; the parser does not accept it.
struct Formatter {
  std::string operator()(std::monostate) const { return "null"; }
  std::string operator()(bool value) const { return value ? "true" : "false"; }
  std::string operator()(int32_t value) const { return std::to_string(value); }
  // The suffix keeps the kind: a bare 5 would be read back as a 32-bit value.
  std::string operator()(int64_t value) const { return std::to_string(value) + "i64"; }
  std::string operator()(double value) const { return FormatFloating(value); }
  std::string operator()(const std::string& value) const { return QuoteString(value); }
  std::string operator()(const std::vector<uint8_t>& value) const {
    return FormatTypedList("u8", value);
  }
  std::string operator()(const std::vector<int32_t>& value) const {
    return FormatTypedList("i32", value);
  }
  std::string operator()(const std::vector<int64_t>& value) const {
    return FormatTypedList("i64", value);
  }
  std::string operator()(const std::vector<float>& value) const {
    return FormatTypedList("f32", value);
  }
  std::string operator()(const std::vector<double>& value) const {
    return FormatTypedList("f64", value);
  }
  std::string operator()(const EncodableList& list) const {
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i) {
      if (i > 0) text += ", ";
      text += FormatValue(list[i]);
    }
    return text + "]";
  }
  std::string operator()(const EncodableMap& map) const {
    std::string text = "{";
    bool first = true;
    // Entries come out in the map's key order, not in the order they were written or inserted.
    for (const auto& [key, value] : map) {
      if (!first) text += ", ";
      first = false;
      text += FormatValue(key) + ": " + FormatValue(value);
    }
    return text + "}";
  }
  std::string operator()(const flutter::CustomEncodableValue&) const { return "<custom value>"; }
};

}  // namespace

// Moves *position past the value only on success. On failure *position is unchanged and *error
// holds the reason, with its column counted from the start of the whole text.
std::optional<EncodableValue> ParseValue(std::string_view text, size_t* position,
                                         std::string* error) {
  Parser parser(text, *position);
  std::optional<EncodableValue> value = parser.Value();
  if (!value) {
    *error = parser.error();
    return std::nullopt;
  }
  *position = parser.position();
  return value;
}

std::optional<EncodableValue> ParseWholeValue(std::string_view text, std::string* error) {
  size_t position = 0;
  std::optional<EncodableValue> value = ParseValue(text, &position, error);
  if (!value) return std::nullopt;
  while (position < text.size() && IsSpace(text[position])) ++position;
  // Trailing spaces are fine, anything else is not: "1 2" fails at column 3.
  if (position < text.size()) {
    *error = "unexpected text after the value at column " + std::to_string(position + 1);
    return std::nullopt;
  }
  return value;
}

std::string FormatValue(const EncodableValue& value) {
  // The cast hands std::visit the std::variant base itself, since EncodableValue is a class
  // derived from it.
  return std::visit(Formatter{}, static_cast<const EncodableValue::super&>(value));
}

// Writes only escapes that the parser's String reads back. Bytes from 0x80 up are copied
// unchanged, so UTF-8 text stays readable.
std::string QuoteString(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string quoted = "\"";
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      case '\b':
        quoted += "\\b";
        break;
      case '\f':
        quoted += "\\f";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          quoted += "\\u00";
          quoted.push_back(kHex[byte >> 4]);
          quoted.push_back(kHex[byte & 0xF]);
        } else {
          quoted.push_back(c);
        }
    }
  }
  return quoted + "\"";
}

std::string FormatWord(std::string_view text) {
  // An empty word must be quoted to be visible at all, and a leading quote would make a bare word
  // look like a quoted one. A quote further in does not force quoting.
  bool bare = !text.empty() && text[0] != '"';
  for (char c : text) {
    if (IsSpace(c) || c == '#' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) bare = false;
  }
  return bare ? std::string(text) : QuoteString(text);
}

}  // namespace orvik_console
