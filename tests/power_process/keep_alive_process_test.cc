// "lark_pane/system_keep_alive" calls of the Dart side on the real Orvik.exe: the exact reply
// bytes, through a sequence of starts and stops. Wine accepts SetThreadExecutionState (and does
// nothing), so a start succeeds there.
#include <flutter/standard_method_codec.h>

#include "power_process_fixture.h"

namespace orvik_test {
namespace {

constexpr char kEnabled[] = "Windows system sleep prevention enabled";
constexpr char kReleased[] = "Windows system sleep prevention released";
constexpr char kIsActive[] = "Windows system sleep prevention is active";
constexpr char kIsInactive[] = "Windows system sleep prevention is inactive";

using KeepAliveProcessTest = PowerProcessTest;

Bytes CallWithArguments(const std::string& method, const flutter::EncodableValue& arguments) {
  flutter::MethodCall<flutter::EncodableValue> call(
      method, std::make_unique<flutter::EncodableValue>(arguments));
  return *flutter::StandardMethodCodec::GetInstance().EncodeMethodCall(call);
}

TEST_F(KeepAliveProcessTest, StartsAndStopsAreAnsweredWithTheStatusMap) {
  struct Step {
    const char* method;
    Bytes reply;
  };
  const Step steps[] = {
      {"isKeepAliveActive", KeepAliveStatusBytes(false, kIsInactive)},
      {"stopKeepAlive", KeepAliveStatusBytes(false, kReleased)},
      {"startKeepAlive", KeepAliveStatusBytes(true, kEnabled)},
      {"isKeepAliveActive", KeepAliveStatusBytes(true, kIsActive)},
      {"startKeepAlive", KeepAliveStatusBytes(true, kEnabled)},
      {"stopKeepAlive", KeepAliveStatusBytes(false, kReleased)},
      {"isKeepAliveActive", KeepAliveStatusBytes(false, kIsInactive)},
      // The names are compared exactly: another spelling is not implemented (an empty reply).
      {"StartKeepAlive", {}},
      {"isKeepAliveActive", KeepAliveStatusBytes(false, kIsInactive)},
  };
  int index = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(index++) + ": " + step.method);
    EXPECT_EQ(CallKeepAlive(NullArgumentsCallBytes(step.method)), step.reply);
  }
  EXPECT_EQ(TakeKeepAliveMessages(), std::vector<std::string>());
}

TEST_F(KeepAliveProcessTest, ArgumentsAreNotRead) {
  flutter::EncodableValue map(
      flutter::EncodableMap{{flutter::EncodableValue("active"), flutter::EncodableValue(false)}});
  EXPECT_EQ(CallKeepAlive(CallWithArguments("startKeepAlive", map)),
            KeepAliveStatusBytes(true, kEnabled));
  EXPECT_EQ(CallKeepAlive(CallWithArguments("isKeepAliveActive", flutter::EncodableValue(7))),
            KeepAliveStatusBytes(true, kIsActive));
  EXPECT_EQ(CallKeepAlive(CallWithArguments("stopKeepAlive", flutter::EncodableValue("now"))),
            KeepAliveStatusBytes(false, kReleased));
}

}  // namespace
}  // namespace orvik_test
