#ifndef HOST_WINDOW_CONTROL_ARGUMENT_READERS_H_
#define HOST_WINDOW_CONTROL_ARGUMENT_READERS_H_

#include <flutter/encodable_value.h>

#include <cstdint>
#include <optional>
#include <string>

#include "window_control/window_chrome_options.h"

// Readers of window-control call arguments. Only a map counts: null (absent), a list, a number or
// a string reads as a map without entries, and entries are found by string keys only. The readers
// never fail; a malformed argument gives the default or no identifier.

// The view identifier under |key|: a 32-bit integer (widened with its sign) or a 64-bit integer.
// Any other kind, or no entry, gives nullopt.
std::optional<int64_t> ReadViewId(const flutter::EncodableValue* arguments, const std::string& key);

// The boolean under |key|, or |default_value| when the entry is missing or of another kind.
bool ReadBoolArgument(const flutter::EncodableValue* arguments, const std::string& key,
                      bool default_value);

// The four frame options, each with its default when missing or not a boolean.
WindowChromeOptions ReadChromeOptions(const flutter::EncodableValue* arguments);

#endif  // HOST_WINDOW_CONTROL_ARGUMENT_READERS_H_
