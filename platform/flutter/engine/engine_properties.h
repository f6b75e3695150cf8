#ifndef FLUTTER_STANDIN_ENGINE_ENGINE_PROPERTIES_H_
#define FLUTTER_STANDIN_ENGINE_ENGINE_PROPERTIES_H_

#include <flutter_windows.h>

#include <optional>
#include <string>
#include <vector>

namespace flutter_standin {

// Which engine the stand-in plays where releases differ: today's stable one, or the 2024 release
// that still ships (FLUTTER_STANDIN_RELEASE=2024), whose Dart UI isolate has a thread of its own.
enum class EngineRelease { kToday, k2024 };

// The engine's copy of what the embedder passed, with every path made absolute.
struct EngineProperties {
  std::wstring assets_path;
  std::wstring icu_data_path;
  std::wstring aot_library_path;
  std::string entrypoint;
  std::vector<std::string> arguments;
  EngineRelease release = EngineRelease::kToday;
  // The Dart side's work runs on the window thread: today's default, unless the embedder asks
  // for a separate thread; releases before 3.33 had only that.
  bool ui_on_platform_thread = true;
  // The windowing API as first released showed a window it made at once, before connecting it
  // to the delegates (FLUTTER_STANDIN_WINDOWING=first-release); today's shows it at its first
  // frame, after that.
  bool windows_shown_at_creation = false;
  // How the engine renders. Today's engine renders with Impeller unless the embedder turns it
  // off; the 2024 release did so only when asked. Flutter GPU needs Impeller.
  FlutterDesktopGpuPreference gpu_preference = NoPreference;
  FlutterDesktopAccessibilityMode accessibility_mode = DefaultAccessibilityMode;
  bool impeller = true;
  bool flutter_gpu = false;
  // The folder for compiled GPU programs as the embedder gave it; unset for the default folder.
  // The stand-in compiles none.
  std::optional<std::wstring> program_cache_path;
};

// Relative paths are taken against the executable's folder, not the working directory, so that
// a program started from elsewhere still finds the data beside it.
EngineProperties ResolveProperties(const FlutterDesktopEngineProperties& properties);

std::wstring ExecutableFolder();

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_ENGINE_PROPERTIES_H_
