#include <gtest/gtest.h>

#include "started_app.h"

namespace kit_test {
namespace {

// The package reads the tables by offset: a public table of seven functions, then a private one.
TEST(ApiExportTest, TheExecutableExportsBothTablesByName) {
  const FARPROC found = GetProcAddress(GetModuleHandleW(nullptr), "bitsdojo_window_api");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(reinterpret_cast<void (*)(void)>(found),
            reinterpret_cast<void (*)(void)>(&bitsdojo_window_api));
  static_assert(sizeof(BDWAPI) == 2 * sizeof(void*));
  static_assert(sizeof(bitsdojo_window::BDWPublicAPI) == 7 * sizeof(void*));
  static_assert(sizeof(bitsdojo_window::BDWPrivateAPI) == sizeof(void*));

  BDWAPI* api = ExportedApi();
  ASSERT_NE(api, nullptr);
  ASSERT_NE(api->publicAPI, nullptr);
  ASSERT_NE(api->privateAPI, nullptr);
  EXPECT_TRUE(api->publicAPI->isBitsdojoWindowLoaded());
  EXPECT_EQ(api->publicAPI->getAppWindow(), App().window);
  EXPECT_TRUE(api->publicAPI->isDPIAware());
}

}  // namespace
}  // namespace kit_test
