#include <bitsdojo_window_windows/bitsdojo_window_plugin.h>
#include <flutter/dart_project.h>
#include <objbase.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "debug_console.h"
#include "flutter/generated_plugin_registrant.h"
#include "flutter_window.h"
#include "hand_off.h"
#include "launch_arguments.h"
#include "main_loop.h"
#include "url_scheme.h"
#include "window_geometry.h"

// The kit takes hold of the main window while it is created, so it is configured before main.
int bitsdojo_window_configuration =
    bitsdojo_window_configure(BDW_CUSTOM_FRAME | BDW_HIDE_ON_STARTUP);

int APIENTRY wWinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ wchar_t*, _In_ int) {
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) {
    AttachDebugConsole();
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  RegisterUrlScheme();

  flutter::DartProject project(L"data");
  std::vector<std::string> arguments = CollectLaunchArguments();
  std::string hand_off = FindHandOffArgument(arguments);
  if (!hand_off.empty()) {
    // A running copy is known only by its main window. One candidate only: a second start then
    // waits for one time-out at most. When that copy does not take the argument, this start
    // becomes the running copy itself, with the argument among its own.
    HWND running_copy = FindRunningCopy();
    if (running_copy && HandOffArgument(running_copy, hand_off)) {
      CoUninitialize();
      return EXIT_SUCCESS;
    }
  }
  // The Flutter side sees every argument, the handed-off one included.
  project.set_dart_entrypoint_arguments(std::move(arguments));

  FlutterWindow window(project, RegisterPlugins);
  // Centred in unscaled units on the primary screen's physical size; Create scales it.
  Win32Window::Point origin = {
      CenteredOrigin(GetSystemMetrics(SM_CXSCREEN), kMainWindowSize.width),
      CenteredOrigin(GetSystemMetrics(SM_CYSCREEN), kMainWindowSize.height)};
  if (!window.Create(kMainWindowTitle, origin, kMainWindowSize)) {
    return EXIT_FAILURE;
  }
  window.SetExitOnClose(true);
  return RunMainLoop(window);
}
