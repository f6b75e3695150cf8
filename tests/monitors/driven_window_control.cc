/*
 * Lets a test create and operate windows of a running Orvik process. CreateEngineWindow yields a
 * view id and a window handle. The view id addresses the window in OperateOnView, which adds it to
 * the arguments and sends the encoded call through CallWindowControl; the handle serves
 * MoveWindowTo, which goes straight to Win32 without the driver.
 */
#include "driven_window_control.h"

#include <flutter/standard_method_codec.h>

#include <memory>
#include <utility>

namespace orvik_test {

using flutter::EncodableMap;
using flutter::EncodableValue;

std::optional<EngineWindow> CreateEngineWindow(DrivenOrvik& orvik, const std::string& title,
                                               int width, int height) {
  auto outcome = orvik.driver->Command("createWindow",
                                       {{EncodableValue("title"), EncodableValue(title)},
                                        {EncodableValue("width"), EncodableValue(width)},
                                        {EncodableValue("height"), EncodableValue(height)}},
                                       kProcessTimeout);
  if (!outcome || !outcome->ok) return std::nullopt;
  EngineWindow created;
  // A missing id becomes -1 and a missing handle null, and the check below rejects both, so a
  // returned EngineWindow had a live window when it was checked.
  created.view_id = IntValue(MapValue(outcome->result, "viewId")).value_or(-1);
  created.window =
      reinterpret_cast<HWND>(IntValue(MapValue(outcome->result, "windowHwnd")).value_or(0));
  if (created.view_id < 0 || !IsWindow(created.window)) return std::nullopt;
  return created;
}

// The reply stays encoded, so callers compare the envelope's bytes themselves.
std::optional<std::vector<uint8_t>> CallWindowControl(DrivenOrvik& orvik, const std::string& method,
                                                      const EncodableMap& arguments) {
  flutter::MethodCall<EncodableValue> call(method, std::make_unique<EncodableValue>(arguments));
  auto bytes = flutter::StandardMethodCodec::GetInstance().EncodeMethodCall(call);
  return orvik.driver->Send("lark_pane/window_control", *bytes, kProcessTimeout);
}

testing::AssertionResult OperateOnView(DrivenOrvik& orvik, const std::string& method,
                                       int64_t view_id, EncodableMap arguments) {
  // The map is this function's own copy: the caller's is not changed, and a "targetViewId" already
  // in it is overwritten.
  arguments[EncodableValue("targetViewId")] = EncodableValue(view_id);
  std::optional<std::vector<uint8_t>> reply = CallWindowControl(orvik, method, arguments);
  if (!reply) return testing::AssertionFailure() << method << " was not answered";
  // A success envelope around null.
  if (*reply != std::vector<uint8_t>{0x00, 0x00}) {
    return testing::AssertionFailure() << method << " answered " << reply->size() << " bytes, "
                                       << "not success without a value";
  }
  return testing::AssertionSuccess();
}

bool MoveWindowTo(HWND window, int left, int top) {
  // The zero size and the null insert-after window are ignored because of SWP_NOSIZE and
  // SWP_NOZORDER.
  return SetWindowPos(window, nullptr, left, top, 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

}  // namespace orvik_test
