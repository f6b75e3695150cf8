#ifndef ORVIK_CONSOLE_WINDOW_LISTING_H_
#define ORVIK_CONSOLE_WINDOW_LISTING_H_

#include <flutter/encodable_value.h>

#include <cstdint>
#include <string>

namespace orvik_console {

// One line for a window described by the engine's "windows" command, with the console's
// additions "fullscreen" and "ownerViewId":
//   view 1  0x20064 "Title" (CLASS)  at 10,20 size 300x200  visible maximised fullscreen  owner
//   0x10050 (view 0)
std::string FormatWindow(const flutter::EncodableValue& window);

// The value under |key| of a window's map, or null.
flutter::EncodableValue WindowField(const flutter::EncodableValue& window, const std::string& key);

// An integer field as 64 bits, or |fallback|.
int64_t WindowInteger(const flutter::EncodableValue& window, const std::string& key,
                      int64_t fallback);

}  // namespace orvik_console

#endif  // ORVIK_CONSOLE_WINDOW_LISTING_H_
