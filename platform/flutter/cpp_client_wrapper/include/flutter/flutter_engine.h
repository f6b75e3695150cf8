#ifndef FLUTTER_WRAPPER_FLUTTER_ENGINE_H_
#define FLUTTER_WRAPPER_FLUTTER_ENGINE_H_

#include <flutter_windows.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "binary_messenger.h"
#include "dart_project.h"
#include "plugin_registrar.h"
#include "plugin_registry.h"

namespace flutter {

// An instance of the Flutter engine, owned here until a view controller takes it over.
class FlutterEngine : public PluginRegistry {
 public:
  explicit FlutterEngine(const DartProject& project);
  virtual ~FlutterEngine();

  FlutterEngine(const FlutterEngine&) = delete;
  FlutterEngine& operator=(const FlutterEngine&) = delete;

  // Starts the engine with the project's entrypoint; false when it was already run or failed.
  bool Run();
  bool Run(const char* entry_point);

  // Stops and frees the engine if this object still owns it.
  void ShutDown();

  // Deprecated: runs the engine's due tasks; the time until the next one, or the largest for none.
  std::chrono::nanoseconds ProcessMessages();

  void ReloadSystemFonts();

  // Declared by the engine's wrapper, which defines it nowhere: a call does not link.
  void ReloadPlatformBrightness();

  // Runs |callback| once, on the platform thread, after the next frame is drawn.
  void SetNextFrameCallback(std::function<void()> callback);

#ifdef FLUTTER_STANDIN_MAIN_CHANNEL
  // Flutter's main channel only (since late 2026; no stable release has them yet): code built
  // against a stable SDK cannot call them.

  // Whether the calling thread is the engine's platform thread; from any thread.
  bool IsPlatformThread() const {
    if (!engine_) {
      std::cerr << "Cannot check the platform thread of an engine that failed creation."
                << std::endl;
      return false;
    }
    return FlutterDesktopEngineIsPlatformThread(engine_);
  }

  // Runs |task| once on the platform thread, from its message loop; from any thread. A task the
  // engine drops unrun, at shutdown, is destroyed there instead.
  void PostPlatformThreadTask(std::function<void()> task) {
    // Exactly one of the two callbacks runs, and it frees the task.
    FlutterDesktopEnginePostPlatformThreadTask(
        engine_,
        [](void* user_data) {
          std::unique_ptr<std::function<void()>> run(
              static_cast<std::function<void()>*>(user_data));
          (*run)();
        },
        [](void* user_data) { delete static_cast<std::function<void()>*>(user_data); },
        new std::function<void()>(std::move(task)));
  }
#endif

  // A message of a window that is not the engine's, for the application lifecycle; a result
  // when the message is consumed.
  std::optional<LRESULT> ProcessExternalWindowMessage(HWND hwnd, UINT message, WPARAM wparam,
                                                      LPARAM lparam);

  // The DXGI adapter the engine renders with, for the caller to release; false for none.
  bool GetGraphicsAdapter(IDXGIAdapter** adapter_out) {
    return FlutterDesktopEngineGetGraphicsAdapter(engine_, adapter_out);
  }

  FlutterDesktopPluginRegistrarRef GetRegistrarForPlugin(const std::string& plugin_name) override;

  BinaryMessenger* messenger() { return messenger_.get(); }

 private:
  friend class FlutterViewController;

  // Gives up ownership, to a view controller. The handle stays usable while that owner lives.
  FlutterDesktopEngineRef RelinquishEngine();

  FlutterDesktopEngineRef engine_ = nullptr;
  std::unique_ptr<BinaryMessenger> messenger_;
  bool owns_engine_ = true;
  bool has_been_run_ = false;
  std::function<void()> next_frame_callback_;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_FLUTTER_ENGINE_H_
