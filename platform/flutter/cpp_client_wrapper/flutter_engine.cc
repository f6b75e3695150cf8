/*
 * Wraps the C engine handle in an object that creates it, runs it at most once and destroys it.
 * The constructor flattens a DartProject into the C property struct, creates the engine and builds
 * the messenger over it; Run then starts it, and calls such as ProcessMessages forward to the
 * handle. The methods share engine_, which turns null in ShutDown, also called by the destructor,
 * while owns_engine_ decides whether the handle is destroyed there.
 */
#include "include/flutter/flutter_engine.h"

#include <iostream>
#include <utility>
#include <vector>

#include "binary_messenger_impl.h"

namespace flutter {

FlutterEngine::FlutterEngine(const DartProject& project) {
  FlutterDesktopEngineProperties properties = {};
  properties.assets_path = project.assets_path().c_str();
  properties.icu_data_path = project.icu_data_path().c_str();
  properties.aot_library_path = project.aot_library_path().c_str();
  properties.gpu_preference = static_cast<FlutterDesktopGpuPreference>(project.gpu_preference());
  properties.ui_thread_policy =
      static_cast<FlutterDesktopUIThreadPolicy>(project.ui_thread_policy());
  properties.accessibility_mode =
      static_cast<FlutterDesktopAccessibilityMode>(project.accessibility_mode());
  properties.impeller_switch = static_cast<FlutterDesktopImpellerSwitch>(project.impeller_switch());
  properties.enable_flutter_gpu = project.enable_flutter_gpu();
  // An unset path goes out as null and a set but empty one as a pointer to an empty string, so the
  // engine can tell the two apart.
  const std::optional<std::wstring>& program_cache = project.program_cache_path();
  properties.program_cache_path = program_cache ? program_cache->c_str() : nullptr;
  // The engine copies what it needs during creation, so these pointers only have to live until
  // FlutterDesktopEngineCreate returns.
  const std::vector<std::string>& arguments = project.dart_entrypoint_arguments();
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) {
    argv.push_back(argument.c_str());
  }
  properties.dart_entrypoint_argc = static_cast<int>(argv.size());
  // Taken only after the loop, because push_back may move the array while it grows.
  properties.dart_entrypoint_argv = argv.empty() ? nullptr : argv.data();
  properties.dart_entrypoint = project.dart_entrypoint().c_str();

  engine_ = FlutterDesktopEngineCreate(&properties);
  messenger_ = std::make_unique<BinaryMessengerImpl>(FlutterDesktopEngineGetMessenger(engine_));
}

FlutterEngine::~FlutterEngine() { ShutDown(); }

bool FlutterEngine::Run() { return Run(nullptr); }

bool FlutterEngine::Run(const char* entry_point) {
  // Tested before has_been_run_ is set, so a missing engine does not use up the one run. ShutDown
  // leads here too, since it nulls engine_.
  if (!engine_) {
    std::cerr << "Cannot run an engine that failed creation." << std::endl;
    return false;
  }
  if (has_been_run_) {
    std::cerr << "Cannot run an engine more than once." << std::endl;
    return false;
  }
  // A failed run counts as the one run too.
  has_been_run_ = true;
  bool running = FlutterDesktopEngineRun(engine_, entry_point);
  if (!running) {
    std::cerr << "Failed to start engine." << std::endl;
  }
  return running;
}

void FlutterEngine::ShutDown() {
  // A handle given away by RelinquishEngine is only forgotten here. Either way engine_ ends up
  // null, so an explicit ShutDown followed by the destructor destroys the engine once.
  if (engine_ && owns_engine_) {
    FlutterDesktopEngineDestroy(engine_);
  }
  engine_ = nullptr;
}

std::chrono::nanoseconds FlutterEngine::ProcessMessages() {
  return std::chrono::nanoseconds(FlutterDesktopEngineProcessMessages(engine_));
}

void FlutterEngine::ReloadSystemFonts() { FlutterDesktopEngineReloadSystemFonts(engine_); }

void FlutterEngine::SetNextFrameCallback(std::function<void()> callback) {
  // The C interface takes a plain function and a user pointer, so the lambda captures nothing and
  // the callable waits in this member. This object must therefore still exist when the frame
  // arrives.
  next_frame_callback_ = std::move(callback);
  FlutterDesktopEngineSetNextFrameCallback(
      engine_,
      [](void* user_data) {
        // Cleared after the call, as the engine's wrapper does: a callback set from inside it is
        // lost, and the engine then calls an empty function.
        auto* self = static_cast<FlutterEngine*>(user_data);
        self->next_frame_callback_();
        self->next_frame_callback_ = nullptr;
      },
      this);
}

std::optional<LRESULT> FlutterEngine::ProcessExternalWindowMessage(HWND hwnd, UINT message,
                                                                   WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if (FlutterDesktopEngineProcessExternalWindowMessage(engine_, hwnd, message, wparam, lparam,
                                                       &result)) {
    // Zero can be a real answer to a window message: handled with 0 returns an optional holding 0,
    // unhandled returns nullopt.
    return result;
  }
  return std::nullopt;
}

FlutterDesktopPluginRegistrarRef FlutterEngine::GetRegistrarForPlugin(
    const std::string& plugin_name) {
  if (!engine_) {
    std::cerr << "Cannot get plugin registrar on an engine that isn't running; call Run first."
              << std::endl;
    return nullptr;
  }
  return FlutterDesktopEngineGetPluginRegistrar(engine_, plugin_name.c_str());
}

FlutterDesktopEngineRef FlutterEngine::RelinquishEngine() {
  // From here on the caller has to destroy the engine. The handle stays in engine_, so this object
  // can still forward calls to it.
  owns_engine_ = false;
  return engine_;
}

}  // namespace flutter
