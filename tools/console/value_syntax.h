#ifndef ORVIK_CONSOLE_VALUE_SYNTAX_H_
#define ORVIK_CONSOLE_VALUE_SYNTAX_H_

#include <flutter/encodable_value.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_console {

// The console writes values of the standard codec as JSON, with what JSON cannot say:
//   42        a 32-bit integer when it fits, else a 64-bit one (as the Dart side writes it);
//   42i32     42i64   an integer of that width;
//   1.5  2.0  1e3  nan  inf  -inf   a double (a number with a point or an exponent);
//   "text"    a string, with JSON's escapes;
//   [a, b]    a list;   {k: v}  a map, whose keys may be any value;
//   u8[1, 255]  i32[..]  i64[..]  f32[..]  f64[..]   the codec's typed lists.
// Values print in the same syntax, 64-bit integers always with their suffix, so that what the
// console prints can be pasted back.

// Reads one value starting at |*position| (leading spaces skipped) and moves |*position| past it.
// Nullopt, with |error| set, when the text there is not a value.
std::optional<flutter::EncodableValue> ParseValue(std::string_view text, size_t* position,
                                                  std::string* error);

// The whole of |text| as one value; anything but spaces after it is an error.
std::optional<flutter::EncodableValue> ParseWholeValue(std::string_view text, std::string* error);

std::string FormatValue(const flutter::EncodableValue& value);

// A string as a JSON string literal, quotes included.
std::string QuoteString(std::string_view text);

// A word of a command (a channel or method name) as written: bare when it holds no space, quote,
// control character or '#', else quoted.
std::string FormatWord(std::string_view text);

}  // namespace orvik_console

#endif  // ORVIK_CONSOLE_VALUE_SYNTAX_H_
