#include "services/keep_alive_channel.h"

#include <flutter/standard_method_codec.h>

#include <utility>

#include "services/power_calls.h"

std::unique_ptr<flutter::MethodChannel<flutter::EncodableValue>> keep_alive_channel;
bool keep_alive_active = false;

using flutter::EncodableMap;
using flutter::EncodableValue;

EncodableValue MakeKeepAliveStatus(bool active, const std::string& detail) {
  return EncodableValue(EncodableMap{{EncodableValue("active"), EncodableValue(active)},
                                     {EncodableValue("detail"), EncodableValue(detail)}});
}

EncodableValue AssertSleepPrevention() {
  // Continuous: the request replaces the thread's earlier one, so one release undoes any number
  // of requests. The display may still turn off.
  keep_alive_active =
      power_calls.set_thread_execution_state(ES_CONTINUOUS | ES_SYSTEM_REQUIRED) != 0;
  return keep_alive_active ? MakeKeepAliveStatus(true, "Windows system sleep prevention enabled")
                           : MakeKeepAliveStatus(false, "Windows SetThreadExecutionState failed");
}

EncodableValue ReleaseSleepPrevention() {
  power_calls.set_thread_execution_state(ES_CONTINUOUS);
  keep_alive_active = false;
  return MakeKeepAliveStatus(false, "Windows system sleep prevention released");
}

void HandleKeepAliveCall(const flutter::MethodCall<EncodableValue>& call,
                         std::unique_ptr<flutter::MethodResult<EncodableValue>> result) {
  const std::string& method = call.method_name();
  if (method == "startKeepAlive") {
    result->Success(AssertSleepPrevention());
  } else if (method == "stopKeepAlive") {
    result->Success(ReleaseSleepPrevention());
  } else if (method == "isKeepAliveActive") {
    result->Success(MakeKeepAliveStatus(
        keep_alive_active, keep_alive_active ? "Windows system sleep prevention is active"
                                             : "Windows system sleep prevention is inactive"));
  } else {
    result->NotImplemented();
  }
}

void OpenKeepAliveChannel(flutter::FlutterEngine* engine) {
  keep_alive_channel = std::make_unique<flutter::MethodChannel<EncodableValue>>(
      engine->messenger(), "lark_pane/system_keep_alive",
      &flutter::StandardMethodCodec::GetInstance());
  keep_alive_channel->SetMethodCallHandler(HandleKeepAliveCall);
  // The channel keeps the Dart side's default buffer of one message: "systemWillSleep" and
  // "systemDidWake" describe the current state, so when several arrive before the app listens,
  // the newest, which the buffer keeps, is the one that matters.
}

void ReleaseKeepAliveChannel() {
  std::unique_ptr<flutter::MethodChannel<EncodableValue>> released = std::move(keep_alive_channel);
  keep_alive_channel = nullptr;
}
