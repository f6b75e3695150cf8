#include "lark_pane_chart_plugin.h"

#include <flutter/method_channel.h>
#include <flutter/standard_method_codec.h>

#include <string>

#include "windows_version_suffix.h"

namespace lark_pane_chart {

void LarkPaneChartPlugin::RegisterWithRegistrar(flutter::PluginRegistrarWindows* registrar) {
  auto channel = std::make_unique<flutter::MethodChannel<flutter::EncodableValue>>(
      registrar->messenger(), "lark_pane_chart", &flutter::StandardMethodCodec::GetInstance());
  auto plugin = std::make_unique<LarkPaneChartPlugin>();
  // The registrar owns the plugin and outlives the handler, so a plain pointer is enough.
  LarkPaneChartPlugin* plugin_pointer = plugin.get();
  channel->SetMethodCallHandler([plugin_pointer](const auto& call, auto result) {
    plugin_pointer->HandleChartCall(call, std::move(result));
  });
  registrar->AddPlugin(std::move(plugin));
}

LarkPaneChartPlugin::~LarkPaneChartPlugin() {}

void LarkPaneChartPlugin::HandleChartCall(
    const flutter::MethodCall<flutter::EncodableValue>& method_call,
    std::unique_ptr<flutter::MethodResult<flutter::EncodableValue>> result) {
  if (method_call.method_name() == "getPlatformVersion") {
    result->Success(flutter::EncodableValue(std::string("Windows ") + WindowsVersionSuffix()));
  } else {
    result->NotImplemented();
  }
}

}  // namespace lark_pane_chart
