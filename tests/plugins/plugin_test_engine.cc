#include "plugin_test_engine.h"

#include <flutter/dart_project.h>
#include <flutter/standard_message_codec.h>
#include <flutter/standard_method_codec.h>
#include <flutter_standin_testing.h>

#include "support/standard_bytes.h"
#include "support/wait_until.h"

namespace orvik_test {

using flutter::EncodableMap;
using flutter::EncodableValue;

Bytes Encoded(const EncodableValue& value) {
  return *flutter::StandardMessageCodec::GetInstance().EncodeMessage(value);
}

Bytes CallBytes(const std::string& method, const EncodableValue& arguments) {
  return EncodeCall(method, std::make_unique<EncodableValue>(arguments));
}

Bytes SuccessBytes(const EncodableValue& value) {
  return *flutter::StandardMethodCodec::GetInstance().EncodeSuccessEnvelope(
      value.IsNull() ? nullptr : &value);
}

EncodableValue Arguments(std::initializer_list<std::pair<const char*, EncodableValue>> entries) {
  EncodableMap map;
  for (const auto& [key, value] : entries) map[EncodableValue(key)] = value;
  return EncodableValue(map);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

PluginTestEngine::PluginTestEngine() : engine_(flutter::DartProject(L"data")) {
  if (engine_.Run()) core_ = flutter_standin::CurrentEngine();
}

std::optional<Bytes> PluginTestEngine::Send(const std::string& channel, const Bytes& message) {
  std::optional<Bytes> reply;
  flutter_standin::SendToHost(core_, channel, message,
                              [&reply](const Bytes& bytes) { reply = bytes; });
  WaitUntil([&reply] { return reply.has_value(); }, std::chrono::seconds(10));
  return reply;
}

}  // namespace orvik_test
