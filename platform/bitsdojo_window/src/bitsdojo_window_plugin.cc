/*
 * Serves the "bitsdojo/window" channel, whose one method, dragAppWindow, starts a move of the main
 * window taken by the kit. Registration builds the plugin, and its constructor opens the channel
 * and installs the handler.
 */
#include "bitsdojo_window_windows/bitsdojo_window_plugin.h"

#include <flutter/encodable_value.h>
#include <flutter/method_channel.h>
#include <flutter/plugin_registrar_windows.h>
#include <flutter/standard_method_codec.h>

#include <memory>

#include "bitsdojo_window_windows/app_window.h"
#include "bitsdojo_window_windows/window_drag.h"

namespace bitsdojo_window {

namespace {

using flutter::EncodableValue;

// Serves the kit's channel for the Flutter side's window frame.
class BitsdojoWindowPlugin : public flutter::Plugin {
 public:
  explicit BitsdojoWindowPlugin(flutter::PluginRegistrarWindows* registrar)
      : channel_(std::make_unique<flutter::MethodChannel<EncodableValue>>(
            registrar->messenger(), "bitsdojo/window",
            &flutter::StandardMethodCodec::GetInstance())) {
    channel_->SetMethodCallHandler([](const auto& call, auto result) {
      if (call.method_name() == "dragAppWindow") {
        // AppWindow() is null before the window is taken and after it is destroyed;
        // StartWindowDrag then does nothing and the call still succeeds. The press is posted, so
        // the reply does not wait for the move to end.
        StartWindowDrag(AppWindow());
        result->Success();
      } else {
        result->NotImplemented();
      }
    });
  }

 private:
  std::unique_ptr<flutter::MethodChannel<EncodableValue>> channel_;
};

}  // namespace

}  // namespace bitsdojo_window

extern "C" void BitsdojoWindowPluginRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  flutter::PluginRegistrarWindows* windows_registrar =
      flutter::PluginRegistrarManager::GetInstance()->GetRegistrar<flutter::PluginRegistrarWindows>(
          registrar);
  // The registrar owns the plugin, and through it the channel.
  windows_registrar->AddPlugin(
      std::make_unique<bitsdojo_window::BitsdojoWindowPlugin>(windows_registrar));
}
