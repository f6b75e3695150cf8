#include "bitsdojo_window_windows/bitsdojo_window_plugin.h"

#include <flutter/encodable_value.h>
#include <flutter/method_channel.h>
#include <flutter/plugin_registrar_windows.h>
#include <flutter/standard_method_codec.h>

#include <memory>

#include "bitsdojo_window_api.h"

namespace bitsdojo_window {

namespace {

using flutter::EncodableValue;

// Serves the kit's channel, whose one method is the drag of the main window.
class BitsdojoWindowPlugin : public flutter::Plugin {
 public:
  explicit BitsdojoWindowPlugin(flutter::PluginRegistrarWindows* registrar)
      : channel_(std::make_unique<flutter::MethodChannel<EncodableValue>>(
            registrar->messenger(), "bitsdojo/window",
            &flutter::StandardMethodCodec::GetInstance())) {
    channel_->SetMethodCallHandler([](const auto& call, auto result) {
      if (call.method_name() != "dragAppWindow") {
        result->NotImplemented();
      } else if (bitsdojo_window_api()->privateAPI->dragAppWindow()) {
        result->Success();
      } else {
        result->Error("ERROR_DRAG_APP_WINDOW_FAILED", "Could not drag app window");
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
  windows_registrar->AddPlugin(
      std::make_unique<bitsdojo_window::BitsdojoWindowPlugin>(windows_registrar));
}
