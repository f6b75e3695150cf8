#ifndef ORVIK_TESTS_MONITORS_DRIVEN_WINDOW_CONTROL_H_
#define ORVIK_TESTS_MONITORS_DRIVEN_WINDOW_CONTROL_H_

#include <flutter/encodable_value.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/orvik_launcher.h"

namespace orvik_test {

// A further window of the driven engine, made by its "createWindow" command.
struct EngineWindow {
  int64_t view_id = -1;
  HWND window = nullptr;
};

std::optional<EngineWindow> CreateEngineWindow(DrivenOrvik& orvik, const std::string& title,
                                               int width, int height);

// Plays a Dart-side call on "lark_pane/window_control" with a map of arguments; the reply bytes.
std::optional<std::vector<uint8_t>> CallWindowControl(DrivenOrvik& orvik, const std::string& method,
                                                      const flutter::EncodableMap& arguments);

// The same for an operation on |view_id| ("targetViewId") that answers success without a value.
testing::AssertionResult OperateOnView(DrivenOrvik& orvik, const std::string& method,
                                       int64_t view_id, flutter::EncodableMap arguments = {});

// Moves another process's window to |left|, |top| without sizing or activating it.
bool MoveWindowTo(HWND window, int left, int top);

}  // namespace orvik_test

#endif  // ORVIK_TESTS_MONITORS_DRIVEN_WINDOW_CONTROL_H_
