#ifndef HOST_SERVICES_KEEP_ALIVE_CHANNEL_H_
#define HOST_SERVICES_KEEP_ALIVE_CHANNEL_H_

#include <flutter/encodable_value.h>
#include <flutter/flutter_engine.h>
#include <flutter/method_call.h>
#include <flutter/method_channel.h>
#include <flutter/method_result.h>

#include <memory>
#include <string>

// "lark_pane/system_keep_alive": the keep-alive methods, and the host's sleep and wake
// notifications; none until the main window has an engine.
extern std::unique_ptr<flutter::MethodChannel<flutter::EncodableValue>> keep_alive_channel;

// True while the last request to keep the system awake was accepted and not released.
extern bool keep_alive_active;

// Asks Windows to keep the system (not the display) awake; returns the status map.
flutter::EncodableValue AssertSleepPrevention();

// Lets the system sleep again; returns the status map.
flutter::EncodableValue ReleaseSleepPrevention();

// {"active": active, "detail": detail}
flutter::EncodableValue MakeKeepAliveStatus(bool active, const std::string& detail);

// Answers "startKeepAlive", "stopKeepAlive" and "isKeepAliveActive"; other names are not
// implemented. The arguments are never read.
void HandleKeepAliveCall(const flutter::MethodCall<flutter::EncodableValue>& call,
                         std::unique_ptr<flutter::MethodResult<flutter::EncodableValue>> result);

// Opens the channel on |engine|, replacing an earlier one, with HandleKeepAliveCall installed.
void OpenKeepAliveChannel(flutter::FlutterEngine* engine);

void ReleaseKeepAliveChannel();

#endif  // HOST_SERVICES_KEEP_ALIVE_CHANNEL_H_
