// The flutter_secure_storage plugin's Windows side as its Dart package meets it: one method
// channel whose calls carry their key under "key" and a value under "value".
#include "flutter_secure_storage_windows/flutter_secure_storage_windows_plugin.h"

#include <flutter/method_channel.h>
#include <flutter/plugin_registrar_windows.h>
#include <flutter/standard_method_codec.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "protected_store.h"

namespace flutter_secure_storage_windows {
namespace {

using flutter::EncodableMap;
using flutter::EncodableValue;
using MethodResult = flutter::MethodResult<EncodableValue>;

constexpr char kChannel[] = "plugins.it_nomads.com/flutter_secure_storage";
constexpr char kKeyPrefix[] = SECURE_STORAGE_KEY_PREFIX;

// The real plugin reads the arguments of a call as a map without checking, and a key or value
// that is no string throws out of its handler: either ends the process. So do these, loudly.
const EncodableMap& ArgumentsOf(const flutter::MethodCall<EncodableValue>& call) {
  const auto* arguments = std::get_if<EncodableMap>(call.arguments());
  if (!arguments) {
    std::fprintf(stderr, "flutter_secure_storage: \"%s\" without a map of arguments\n",
                 call.method_name().c_str());
    std::abort();
  }
  return *arguments;
}

std::optional<std::string> StringArgument(const EncodableMap& arguments, const char* name) {
  auto found = arguments.find(EncodableValue(name));
  if (found == arguments.end()) return std::nullopt;
  return std::get<std::string>(found->second);
}

class SecureStoragePlugin : public flutter::Plugin {
 public:
  SecureStoragePlugin()
      : folder_(ProtectedStore::ApplicationSupportFolder()), store_(folder_.value_or(L"")) {}

  void HandleMethodCall(const flutter::MethodCall<EncodableValue>& call,
                        std::unique_ptr<MethodResult> result) {
    const std::string& method = call.method_name();
    // Without the folder no call gets further, whatever it is.
    if (!folder_) {
      result->Error("Exception occurred", "GetApplicationSupportPath");
    } else if (method == "readAll") {
      EncodableMap values;
      const std::string prefix = kKeyPrefix;
      for (const auto& [key, value] : store_.ReadAll()) {
        if (key.compare(0, prefix.size(), prefix) == 0) {
          values[EncodableValue(key.substr(prefix.size()))] = EncodableValue(value);
        }
      }
      result->Success(EncodableValue(std::move(values)));
    } else if (method == "deleteAll") {
      Finish(store_.DeleteAll(), method, result.get());
    } else if (method == "write" || method == "read" || method == "delete" ||
               method == "containsKey") {
      HandleKeyCall(method, ArgumentsOf(call), result.get());
    } else {
      result->NotImplemented();
    }
  }

 private:
  void HandleKeyCall(const std::string& method, const EncodableMap& arguments,
                     MethodResult* result) {
    std::optional<std::string> key = StringArgument(arguments, "key");
    if (!key) {
      result->Error("Exception occurred", method);
      return;
    }
    const std::string stored_key = kKeyPrefix + *key;
    if (method == "write") {
      std::optional<std::string> value = StringArgument(arguments, "value");
      // Writing no value deletes the key. A write that fails throws out of the real plugin's
      // handler, which ends the process: so does this one, loudly.
      if (!value) {
        Finish(store_.Delete(stored_key), method, result);
        return;
      }
      DWORD error = store_.Write(stored_key, *value);
      if (error != ERROR_SUCCESS) {
        std::fprintf(stderr, "flutter_secure_storage: write failed (error %lu)\n", error);
        std::abort();
      }
      result->Success();
    } else if (method == "read") {
      std::optional<std::string> value = store_.Read(stored_key);
      value ? result->Success(EncodableValue(*value)) : result->Success();
    } else if (method == "delete") {
      Finish(store_.Delete(stored_key), method, result);
    } else {
      result->Success(EncodableValue(store_.Contains(stored_key)));
    }
  }

  static void Finish(DWORD error, const std::string& method, MethodResult* result) {
    if (error == ERROR_SUCCESS) {
      result->Success();
    } else if (error == ERROR_INVALID_PARAMETER) {
      result->Error("Exception encountered: ERROR_INVALID_PARAMETER", method);
    } else {
      result->Error("Exception encountered: UNKNOWN_ERROR", method);
    }
  }

  std::optional<std::wstring> folder_;
  ProtectedStore store_;
};

}  // namespace
}  // namespace flutter_secure_storage_windows

void FlutterSecureStorageWindowsPluginRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar_ref) {
  using flutter_secure_storage_windows::SecureStoragePlugin;
  auto* registrar =
      flutter::PluginRegistrarManager::GetInstance()->GetRegistrar<flutter::PluginRegistrarWindows>(
          registrar_ref);
  auto channel = std::make_unique<flutter::MethodChannel<flutter::EncodableValue>>(
      registrar->messenger(), flutter_secure_storage_windows::kChannel,
      &flutter::StandardMethodCodec::GetInstance());
  auto plugin = std::make_unique<SecureStoragePlugin>();
  channel->SetMethodCallHandler([plugin = plugin.get()](const auto& call, auto result) {
    plugin->HandleMethodCall(call, std::move(result));
  });
  registrar->AddPlugin(std::move(plugin));
}
