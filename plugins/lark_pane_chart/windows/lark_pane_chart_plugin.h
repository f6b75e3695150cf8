#ifndef LARK_PANE_CHART_PLUGIN_H_
#define LARK_PANE_CHART_PLUGIN_H_

#include <flutter/encodable_value.h>
#include <flutter/method_call.h>
#include <flutter/method_result.h>
#include <flutter/plugin_registrar_windows.h>

#include <memory>

namespace lark_pane_chart {

// Serves the "lark_pane_chart" channel; owned by the registrar it was registered with.
class LarkPaneChartPlugin : public flutter::Plugin {
 public:
  static void RegisterWithRegistrar(flutter::PluginRegistrarWindows* registrar);

  LarkPaneChartPlugin() = default;
  virtual ~LarkPaneChartPlugin();

  LarkPaneChartPlugin(const LarkPaneChartPlugin&) = delete;
  LarkPaneChartPlugin& operator=(const LarkPaneChartPlugin&) = delete;

  void HandleChartCall(const flutter::MethodCall<flutter::EncodableValue>& method_call,
                       std::unique_ptr<flutter::MethodResult<flutter::EncodableValue>> result);
};

}  // namespace lark_pane_chart

#endif  // LARK_PANE_CHART_PLUGIN_H_
