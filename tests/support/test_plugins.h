#ifndef ORVIK_TESTS_SUPPORT_TEST_PLUGINS_H_
#define ORVIK_TESTS_SUPPORT_TEST_PLUGINS_H_

#include <flutter/plugin_registry.h>

namespace orvik_test {

// The application's plugins for a test that makes many engines in one process. The auto updater
// is set up once per process, as the real one allows, so only the process's first engine gets
// it; every engine gets the others, in the application's order.
void RegisterPluginsOfThisProcess(flutter::PluginRegistry* registry);

}  // namespace orvik_test

#endif  // ORVIK_TESTS_SUPPORT_TEST_PLUGINS_H_
