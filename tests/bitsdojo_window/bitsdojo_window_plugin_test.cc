#include "bitsdojo_window_windows/bitsdojo_window_plugin.h"

#include <flutter_standin_testing.h>
#include <flutter_windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "move_loop_release.h"
#include "started_app.h"
#include "support/standard_bytes.h"

namespace kit_test {
namespace {

using Bytes = std::vector<uint8_t>;

FlutterDesktopEngineRef StartEngineWithThePlugin() {
  FlutterDesktopEngineProperties properties = {};
  properties.assets_path = L"data\\flutter_assets";
  properties.icu_data_path = L"data\\icudtl.dat";
  properties.aot_library_path = L"data\\app.so";
  FlutterDesktopEngineRef engine = FlutterDesktopEngineCreate(&properties);
  if (!engine || !FlutterDesktopEngineRun(engine, nullptr)) return nullptr;
  BitsdojoWindowPluginRegisterWithRegistrar(
      FlutterDesktopEngineGetPluginRegistrar(engine, "BitsdojoWindowPlugin"));
  return engine;
}

// "dragAppWindow" only, answered once the drag is over; anything else is not implemented.
TEST(BitsdojoWindowPluginTest, ServesTheDragOnTheKitChannel) {
  const HWND window = App().window;
  ExportedApi()->publicAPI->setWindowCanBeShown(true);
  ShowWindow(window, SW_SHOW);
  FlutterDesktopEngineRef engine = StartEngineWithThePlugin();
  ASSERT_NE(engine, nullptr);
  struct Case {
    const char* method;
    Bytes reply;
    bool drags;
  };
  const Case cases[] = {
      {"dragAppWindow", Bytes{0x00, 0x00}, true},
      {"maximizeAppWindow", Bytes{}, false},
      {"noSuchMethod", Bytes{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    MoveLoopRelease release;
    EXPECT_EQ(flutter_standin::SendToHost(engine, "bitsdojo/window",
                                          orvik_test::NullArgumentsCallBytes(c.method)),
              c.reply);
    EXPECT_EQ(release.saw_loop(), c.drags);
  }
  FlutterDesktopEngineDestroy(engine);
}

}  // namespace
}  // namespace kit_test
