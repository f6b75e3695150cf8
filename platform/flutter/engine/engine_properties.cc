#include "engine_properties.h"

#include <windows.h>

namespace flutter_standin {
namespace {

// Accepts a drive letter path such as "C:\data" or a network path such as "\\server\share";
// "\data" with its single separator counts as relative.
bool IsAbsolute(const std::wstring& path) {
  if (path.size() >= 2 && path[1] == L':') return true;
  return path.size() >= 2 && (path[0] == L'\\' || path[0] == L'/') &&
         (path[1] == L'\\' || path[1] == L'/');
}

std::wstring Resolve(const wchar_t* path) {
  std::wstring value = path ? path : L"";
  if (value.empty() || IsAbsolute(value)) return value;
  return ExecutableFolder() + L"\\" + value;
}

EngineRelease ReleaseFromEnvironment() {
  wchar_t value[8] = {};
  DWORD length = GetEnvironmentVariableW(L"FLUTTER_STANDIN_RELEASE", value, 8);
  return length == 4 && lstrcmpW(value, L"2024") == 0 ? EngineRelease::k2024
                                                      : EngineRelease::kToday;
}

bool WindowsShownAtCreation() {
  wchar_t value[16] = {};
  DWORD length = GetEnvironmentVariableW(L"FLUTTER_STANDIN_WINDOWING", value, 16);
  return length > 0 && length < 16 && lstrcmpW(value, L"first-release") == 0;
}

// An embedder's three-way switch: on, off, or what the release does by default.
bool Chosen(int value, int on, int off, bool release_default) {
  if (value == on) return true;
  if (value == off) return false;
  return release_default;
}

}  // namespace

std::wstring ExecutableFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, &buffer[0], static_cast<DWORD>(buffer.size()));
    // A path that does not fit is cut and the returned length equals the buffer's size, so only a
    // smaller length proves it complete. Otherwise the buffer doubles, from 260 to 520 and so on.
    if (length < buffer.size()) {
      buffer.resize(length);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  size_t slash = buffer.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : buffer.substr(0, slash);
}

EngineProperties ResolveProperties(const FlutterDesktopEngineProperties& properties) {
  EngineProperties resolved;
  resolved.assets_path = Resolve(properties.assets_path);
  resolved.icu_data_path = Resolve(properties.icu_data_path);
  resolved.aot_library_path = Resolve(properties.aot_library_path);
  if (properties.dart_entrypoint) resolved.entrypoint = properties.dart_entrypoint;
  for (int i = 0; i < properties.dart_entrypoint_argc; ++i) {
    const char* argument =
        properties.dart_entrypoint_argv ? properties.dart_entrypoint_argv[i] : "";
    resolved.arguments.push_back(argument ? argument : "");
  }
  resolved.release = ReleaseFromEnvironment();
  resolved.windows_shown_at_creation = WindowsShownAtCreation();
  resolved.ui_on_platform_thread =
      Chosen(properties.ui_thread_policy, RunOnPlatformThread, RunOnSeparateThread,
             resolved.release == EngineRelease::kToday);
  resolved.gpu_preference = properties.gpu_preference;
  resolved.accessibility_mode = properties.accessibility_mode;
  resolved.impeller = Chosen(properties.impeller_switch, EnabledImpeller, DisabledImpeller,
                             resolved.release == EngineRelease::kToday);
  resolved.flutter_gpu = properties.enable_flutter_gpu && resolved.impeller;
  if (properties.program_cache_path) resolved.program_cache_path = properties.program_cache_path;
  return resolved;
}

}  // namespace flutter_standin
