#ifndef ORVIK_TESTS_PLUGINS_PLUGIN_TEST_ENGINE_H_
#define ORVIK_TESTS_PLUGINS_PLUGIN_TEST_ENGINE_H_

#include <flutter/encodable_value.h>
#include <flutter/flutter_engine.h>
#include <flutter_windows.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvik_test {

using Bytes = std::vector<uint8_t>;

// Messages as the Dart side of a plugin writes them, in the standard codecs.
Bytes Encoded(const flutter::EncodableValue& value);
Bytes CallBytes(const std::string& method,
                const flutter::EncodableValue& arguments = flutter::EncodableValue());
Bytes SuccessBytes(const flutter::EncodableValue& value = flutter::EncodableValue());
flutter::EncodableValue Arguments(
    std::initializer_list<std::pair<const char*, flutter::EncodableValue>> entries);
Bytes Concat(std::initializer_list<Bytes> parts);

// A running stand-in engine with the test as its Dart side.
class PluginTestEngine {
 public:
  PluginTestEngine();
  bool running() const { return core_ != nullptr; }
  FlutterDesktopEngineRef core() const { return core_; }
  flutter::FlutterEngine& engine() { return engine_; }
  FlutterDesktopPluginRegistrarRef Registrar(const char* plugin_name) {
    return engine_.GetRegistrarForPlugin(plugin_name);
  }
  // The reply, when one comes within ten seconds.
  std::optional<Bytes> Send(const std::string& channel, const Bytes& message);

 private:
  flutter::FlutterEngine engine_;
  FlutterDesktopEngineRef core_ = nullptr;
};

}  // namespace orvik_test

#endif  // ORVIK_TESTS_PLUGINS_PLUGIN_TEST_ENGINE_H_
