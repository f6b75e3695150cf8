/*
 * Looks up the API table's getter by name among the running executable's exports, checks that it
 * is the very function the test links against, and then checks that the table it returns has its
 * entries filled in.
 */
#include <gtest/gtest.h>

#include "bitsdojo_window_windows/bitsdojo_window_plugin.h"
#include "started_app.h"

namespace kit_test {
namespace {

TEST(ApiExportTest, TheExecutableExportsTheTableByName) {
  const FARPROC found = GetProcAddress(GetModuleHandleW(nullptr), BITSDOJO_WINDOW_API_EXPORT_NAME);
  ASSERT_NE(found, nullptr);
  // Both pointers are cast to one generic function type because FARPROC and the getter's own type
  // cannot be compared directly.
  EXPECT_EQ(reinterpret_cast<void (*)(void)>(found),
            reinterpret_cast<void (*)(void)>(&bitsdojo_window_api));

  BitsdojoWindowApi* api = ExportedApi();
  ASSERT_NE(api, nullptr);
  EXPECT_GE(api->version, 1u);
  ASSERT_NE(api->getAppWindow, nullptr);
  ASSERT_NE(api->setWindowCanBeShown, nullptr);
  ASSERT_NE(api->windowCanBeShown, nullptr);
  ASSERT_NE(api->showWindow, nullptr);
  ASSERT_NE(api->hideWindow, nullptr);
  EXPECT_EQ(api->getAppWindow(), App().window);
}

}  // namespace
}  // namespace kit_test
