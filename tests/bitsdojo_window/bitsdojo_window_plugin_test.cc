/*
 * Exercises the plugin through its method channel, from an encoded call to the decoded reply. An
 * engine is created and the plugin registered with it; each case then sends a method name,
 * classifies the answer and looks in the message queue of the App() window. A drag must succeed
 * and leave a caption press there, while methods the kit does not serve must leave none.
 */
#include "bitsdojo_window_windows/bitsdojo_window_plugin.h"

#include <flutter/encodable_value.h>
#include <flutter/method_call.h>
#include <flutter/method_result_functions.h>
#include <flutter/standard_method_codec.h>
#include <flutter_standin_testing.h>
#include <flutter_windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "started_app.h"

namespace kit_test {
namespace {

using flutter::EncodableValue;

// kOther gathers whatever the cases do not expect: no reply at all, an error, or a success that
// carries a value.
enum class Reply { kSuccessWithoutValue, kNotImplemented, kOther };

// Plays the Dart side: sends one call on the kit's channel and classifies the reply.
Reply Call(FlutterDesktopEngineRef engine, const std::string& method) {
  const auto& codec = flutter::StandardMethodCodec::GetInstance();
  const auto bytes = codec.EncodeMethodCall(flutter::MethodCall<EncodableValue>(method, nullptr));
  const auto reply = flutter_standin::SendToHost(engine, "bitsdojo/window", *bytes);
  if (!reply) {
    return Reply::kOther;
  }
  // Stays kOther unless a handler changes it. The error handler is null, so an error envelope
  // leaves this value in place.
  Reply kind = Reply::kOther;
  flutter::MethodResultFunctions<EncodableValue> result(
      [&kind](const EncodableValue* value) {
        kind = (!value || value->IsNull()) ? Reply::kSuccessWithoutValue : Reply::kOther;
      },
      nullptr, [&kind] { kind = Reply::kNotImplemented; });
  // On a Flutter method channel an empty reply means not implemented. It has no envelope byte to
  // decode, so it is handled before the codec sees it.
  if (reply->empty()) {
    return Reply::kNotImplemented;
  }
  codec.DecodeAndProcessResponseEnvelope(reply->data(), reply->size(), &result);
  return kind;
}

// Takes the press off the queue so that the next case cannot find it again. wParam is read after
// PeekMessageW succeeds, since the message is not filled in otherwise.
bool TakeCaptionPress(HWND window) {
  MSG message{};
  return PeekMessageW(&message, window, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE) &&
         message.wParam == HTCAPTION;
}

TEST(BitsdojoWindowPluginTest, ServesTheKitChannel) {
  const HWND window = App().window;
  FlutterDesktopEngineProperties properties = {};
  properties.assets_path = L"data\\flutter_assets";
  properties.icu_data_path = L"data\\icudtl.dat";
  properties.aot_library_path = L"data\\app.so";
  FlutterDesktopEngineRef engine = FlutterDesktopEngineCreate(&properties);
  ASSERT_NE(engine, nullptr);
  BitsdojoWindowPluginRegisterWithRegistrar(
      FlutterDesktopEngineGetPluginRegistrar(engine, "BitsdojoWindowPlugin"));

  struct Case {
    const char* method;
    Reply reply;
    bool starts_drag;
  };
  const Case cases[] = {
      {"dragAppWindow", Reply::kSuccessWithoutValue, true},
      {"maximizeAppWindow", Reply::kNotImplemented, false},
      {"noSuchMethod", Reply::kNotImplemented, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    EXPECT_EQ(Call(engine, c.method), c.reply);
    EXPECT_EQ(TakeCaptionPress(window), c.starts_drag);
  }
  FlutterDesktopEngineDestroy(engine);
}

}  // namespace
}  // namespace kit_test
