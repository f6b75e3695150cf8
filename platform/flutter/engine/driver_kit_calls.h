#ifndef FLUTTER_STANDIN_ENGINE_DRIVER_KIT_CALLS_H_
#define FLUTTER_STANDIN_ENGINE_DRIVER_KIT_CALLS_H_

#include <flutter/encodable_value.h>

#include <optional>
#include <string>

namespace flutter_standin {

// The driver's "kit" command: {"call": NAME, ...} does what the custom-frame kit's Dart package
// does for NAME. The table's functions (isBitsdojoWindowLoaded, getAppWindow, isDPIAware,
// setWindowCanBeShown {value}, setMinSize and setMaxSize {width, height}, setWindowCutOnMaximize
// {value}) and the package's window operations (show, hide, close, maximize, minimize, restore,
// setRect {x, y, width, height}, setPosition {x, y}, setTitle {title}, forceChildRefresh).
// Returns what the call returns (a handle as an integer, null for none); nothing, with |error|
// set, for an unknown call or an executable without the kit.
std::optional<flutter::EncodableValue> RunKitCall(const flutter::EncodableMap& arguments,
                                                  std::string* error);

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_DRIVER_KIT_CALLS_H_
