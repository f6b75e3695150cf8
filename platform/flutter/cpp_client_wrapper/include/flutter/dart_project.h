#ifndef FLUTTER_WRAPPER_DART_PROJECT_H_
#define FLUTTER_WRAPPER_DART_PROJECT_H_

#include <optional>
#include <string>
#include <vector>

namespace flutter {

// How the engine picks a GPU; a low-power one falls back to any other when there is none.
enum class GpuPreference { NoPreference, LowPowerPreference, HighPerformancePreference };

// Which thread runs the Dart UI isolate; by default today's engine runs it on the window thread.
enum class UIThreadPolicy { Default, RunOnPlatformThread, RunOnSeparateThread };

// Which accessibility interface the engine offers screen readers.
enum class AccessibilityMode { Default, IAccessible, IAccessibleEx };

// Whether the engine renders with Impeller; Default leaves it to the engine.
enum class ImpellerSwitch { Default, Enabled, Disabled };

// Where the Flutter application's files are, and how to start it.
class DartProject {
 public:
  // The paths may be relative to the executable's folder.
  explicit DartProject(const std::wstring& assets_path, const std::wstring& icu_data_path,
                       const std::wstring& aot_library_path)
      : assets_path_(assets_path),
        icu_data_path_(icu_data_path),
        aot_library_path_(aot_library_path) {}

  // |path| is the folder that holds flutter_assets, icudtl.dat and app.so; a relative path is
  // resolved by the engine against the executable's folder.
  explicit DartProject(const std::wstring& path)
      : assets_path_(path + L"\\flutter_assets"),
        icu_data_path_(path + L"\\icudtl.dat"),
        aot_library_path_(path + L"\\app.so") {}
  ~DartProject() = default;

  // An empty name is ignored: the entrypoint stays as it was (by default the application's main).
  void set_dart_entrypoint(const std::string& entrypoint) {
    if (entrypoint.empty()) return;
    dart_entrypoint_ = entrypoint;
  }
  const std::string& dart_entrypoint() const { return dart_entrypoint_; }

  void set_dart_entrypoint_arguments(std::vector<std::string> arguments) {
    dart_entrypoint_arguments_ = std::move(arguments);
  }
  const std::vector<std::string>& dart_entrypoint_arguments() const {
    return dart_entrypoint_arguments_;
  }

  void set_gpu_preference(GpuPreference gpu_preference) { gpu_preference_ = gpu_preference; }
  GpuPreference gpu_preference() const { return gpu_preference_; }

  void set_ui_thread_policy(UIThreadPolicy policy) { ui_thread_policy_ = policy; }
  UIThreadPolicy ui_thread_policy() const { return ui_thread_policy_; }

  void set_accessibility_mode(AccessibilityMode mode) { accessibility_mode_ = mode; }
  AccessibilityMode accessibility_mode() const { return accessibility_mode_; }

  void set_impeller_switch(ImpellerSwitch impeller_switch) { impeller_switch_ = impeller_switch; }
  ImpellerSwitch impeller_switch() const { return impeller_switch_; }

  // The Flutter GPU API; it needs Impeller.
  void set_enable_flutter_gpu(bool enable) { enable_flutter_gpu_ = enable; }
  bool enable_flutter_gpu() const { return enable_flutter_gpu_; }

  // Where the engine keeps the GPU programs it compiles, for later launches; empty keeps them
  // nowhere. Unset, the engine uses a folder under the user's local application data.
  void set_program_cache_path(const std::wstring& path) { program_cache_path_ = path; }

 private:
  friend class FlutterEngine;
  friend class FlutterViewController;
  friend class DartProjectTest;

  const std::wstring& assets_path() const { return assets_path_; }
  const std::wstring& icu_data_path() const { return icu_data_path_; }
  const std::wstring& aot_library_path() const { return aot_library_path_; }
  const std::optional<std::wstring>& program_cache_path() const { return program_cache_path_; }

  std::wstring assets_path_;
  std::wstring icu_data_path_;
  std::wstring aot_library_path_;
  std::string dart_entrypoint_;
  std::vector<std::string> dart_entrypoint_arguments_;
  GpuPreference gpu_preference_ = GpuPreference::NoPreference;
  UIThreadPolicy ui_thread_policy_ = UIThreadPolicy::Default;
  AccessibilityMode accessibility_mode_ = AccessibilityMode::Default;
  ImpellerSwitch impeller_switch_ = ImpellerSwitch::Default;
  bool enable_flutter_gpu_ = false;
  std::optional<std::wstring> program_cache_path_;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_DART_PROJECT_H_
