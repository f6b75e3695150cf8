/*
 * Runs an engine inside the test process and hands tests its controller, engine and messenger, all
 * created before the test body and released after it.
 */
#ifndef ORVIK_TESTS_ENGINE_ENGINE_FIXTURE_H_
#define ORVIK_TESTS_ENGINE_ENGINE_FIXTURE_H_

#include <flutter_standin_testing.h>
#include <flutter_windows.h>
#include <gtest/gtest.h>

// A running engine with its first view controller, built from the data folder beside the test.
class EngineTest : public ::testing::Test {
 public:
  // Static and public, so that tests which create an engine without this fixture can use the same
  // paths.
  static FlutterDesktopEngineProperties DataProperties() {
    FlutterDesktopEngineProperties properties = {};
    properties.assets_path = L"data\\flutter_assets";
    properties.icu_data_path = L"data\\icudtl.dat";
    properties.aot_library_path = L"data\\app.so";
    return properties;
  }

 protected:
  void SetUp() override {
    FlutterDesktopEngineProperties properties = DataProperties();
    // The controller takes ownership of the engine, so only the controller is destroyed later.
    controller_ =
        FlutterDesktopViewControllerCreate(320, 240, FlutterDesktopEngineCreate(&properties));
    ASSERT_NE(controller_, nullptr);
    engine_ = FlutterDesktopViewControllerGetEngine(controller_);
    messenger_ = FlutterDesktopEngineGetMessenger(engine_);
  }

  void TearDown() override { DestroyController(); }

  // Clears the pointer after destroying, so a test may call this early and TearDown then does
  // nothing.
  void DestroyController() {
    if (controller_) FlutterDesktopViewControllerDestroy(controller_);
    controller_ = nullptr;
    engine_ = nullptr;
  }

  FlutterDesktopViewControllerRef controller_ = nullptr;
  FlutterDesktopEngineRef engine_ = nullptr;
  FlutterDesktopMessengerRef messenger_ = nullptr;
};

#endif  // ORVIK_TESTS_ENGINE_ENGINE_FIXTURE_H_
