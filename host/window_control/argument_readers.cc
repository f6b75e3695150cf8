/*
 * Reads typed values out of the loosely typed arguments of a method call. Each reader looks its
 * key up through FindArgument, which folds null arguments, a non-map and a missing key into one
 * null result, then checks the stored type without converting it.
 */
#include "window_control/argument_readers.h"

#include <variant>

namespace {

const flutter::EncodableValue* FindArgument(const flutter::EncodableValue* arguments,
                                            const std::string& key) {
  const auto* map = arguments ? std::get_if<flutter::EncodableMap>(arguments) : nullptr;
  if (!map) return nullptr;
  auto found = map->find(flutter::EncodableValue(key));
  // Points into the caller's map, so it is valid only while the arguments live and stay unchanged.
  return found == map->end() ? nullptr : &found->second;
}

}  // namespace

std::optional<int64_t> ReadViewId(const flutter::EncodableValue* arguments,
                                  const std::string& key) {
  const flutter::EncodableValue* value = FindArgument(arguments, key);
  if (!value) return std::nullopt;
  // Flutter's standard codec picks the width by magnitude: 7 arrives as 32 bits, 5000000000 as 64.
  if (const auto* small = std::get_if<int32_t>(value)) return *small;
  if (const auto* large = std::get_if<int64_t>(value)) return *large;
  return std::nullopt;
}

bool ReadBoolArgument(const flutter::EncodableValue* arguments, const std::string& key,
                      bool default_value) {
  const flutter::EncodableValue* value = FindArgument(arguments, key);
  // No conversion: an integer 1 is not true but gives the default.
  const bool* flag = value ? std::get_if<bool>(value) : nullptr;
  return flag ? *flag : default_value;
}

WindowChromeOptions ReadChromeOptions(const flutter::EncodableValue* arguments) {
  // An untouched copy supplies the fallbacks, so the default values stay defined in
  // WindowChromeOptions alone.
  const WindowChromeOptions defaults;
  WindowChromeOptions options;
  options.fixed_size = ReadBoolArgument(arguments, "fixedSize", defaults.fixed_size);
  options.disable_maximize_button =
      ReadBoolArgument(arguments, "disableMaximizeButton", defaults.disable_maximize_button);
  options.show_system_title_bar =
      ReadBoolArgument(arguments, "showSystemTitleBar", defaults.show_system_title_bar);
  options.dark_window_title_bar =
      ReadBoolArgument(arguments, "darkWindowTitleBar", defaults.dark_window_title_bar);
  return options;
}
