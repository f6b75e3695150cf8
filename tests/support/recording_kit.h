#ifndef ORVIK_TESTS_SUPPORT_RECORDING_KIT_H_
#define ORVIK_TESTS_SUPPORT_RECORDING_KIT_H_

#include <windows.h>

#include <string>
#include <vector>

// For programs that host no custom-frame kit: a table of the kit's layout exported from the
// executable as the kit's is, so that the engine's Dart side finds it where it looks, and the
// kit's part of the messages the package posts to the main window.
namespace orvik_test {

struct RecordingKit {
  HWND app_window = nullptr;
  bool can_be_shown = false;
  // What the Dart side did through the kit, in order ("setWindowCanBeShown(true)",
  // "setWindowPos(show)", "forceChildRefresh", ...).
  std::vector<std::string> calls;
};

RecordingKit& Kit();

// For the main window's procedure: runs the kit's action that |message| carries as the kit runs
// it (a show is held back while showing is not allowed) and frees its record as the kit does.
// False for any other message.
bool RunKitAction(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace orvik_test

#endif  // ORVIK_TESTS_SUPPORT_RECORDING_KIT_H_
