/*
 * Answers a single method on the given channel with the registrar handle as an integer, and
 * reports other methods as not implemented.
 */
#include "registrar_echo.h"

#include <flutter/method_channel.h>
#include <flutter/plugin_registrar_windows.h>
#include <flutter/standard_method_codec.h>

#include <cstdint>
#include <memory>

namespace outside_plugin_standin {

void InstallRegistrarEcho(FlutterDesktopPluginRegistrarRef registrar, const char* channel_name) {
  flutter::PluginRegistrarWindows* wrapper =
      flutter::PluginRegistrarManager::GetInstance()->GetRegistrar<flutter::PluginRegistrarWindows>(
          registrar);
  // This channel object is local, but the messenger keeps the handler under the channel name, so
  // calls are still answered after it is destroyed.
  flutter::MethodChannel<flutter::EncodableValue> channel(
      wrapper->messenger(), channel_name, &flutter::StandardMethodCodec::GetInstance());
  channel.SetMethodCallHandler([registrar](const auto& call, auto result) {
    if (call.method_name() == kRegistrarMethod) {
      result->Success(flutter::EncodableValue(reinterpret_cast<int64_t>(registrar)));
    } else {
      result->NotImplemented();
    }
  });
}

}  // namespace outside_plugin_standin
