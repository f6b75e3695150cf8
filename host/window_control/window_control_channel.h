#ifndef HOST_WINDOW_CONTROL_WINDOW_CONTROL_CHANNEL_H_
#define HOST_WINDOW_CONTROL_WINDOW_CONTROL_CHANNEL_H_

#include <flutter/encodable_value.h>
#include <flutter/flutter_engine.h>
#include <flutter/method_call.h>
#include <flutter/method_result.h>

#include <memory>

#include "win32_window.h"

// Records the main window, takes the engine's registrar for "WindowControlChannel", registers
// the top-level window delegate with it and serves "lark_pane/window_control" for as long as the
// engine runs. |host| is the main window object; its current handle is read at every call.
void RegisterWindowControlChannel(flutter::FlutterEngine* engine, const Win32Window* host);

// Answers one call on "lark_pane/window_control", exactly once, before it returns.
void HandleWindowControlCall(
    const Win32Window* host, const flutter::MethodCall<flutter::EncodableValue>& call,
    std::unique_ptr<flutter::MethodResult<flutter::EncodableValue>> result);

#endif  // HOST_WINDOW_CONTROL_WINDOW_CONTROL_CHANNEL_H_
