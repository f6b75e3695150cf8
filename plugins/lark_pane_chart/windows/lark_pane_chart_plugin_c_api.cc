#include "include/lark_pane_chart/lark_pane_chart_plugin_c_api.h"

#include <flutter/plugin_registrar_windows.h>

#include "lark_pane_chart_plugin.h"

void LarkPaneChartPluginCApiRegisterWithRegistrar(FlutterDesktopPluginRegistrarRef registrar) {
  lark_pane_chart::LarkPaneChartPlugin::RegisterWithRegistrar(
      flutter::PluginRegistrarManager::GetInstance()->GetRegistrar<flutter::PluginRegistrarWindows>(
          registrar));
}
