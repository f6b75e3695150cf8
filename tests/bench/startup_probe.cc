// Orvik.exe's start-up step by step: the same steps as host/main.cc, each timed, in a program
// that links the same host library and so loads the same modules. Runs until the kit shows the
// main window (the engine does that once its first frame is there), then closes it and writes
// one line per step, "name milliseconds", to its standard output.
#include <bitsdojo_window_windows/bitsdojo_window_plugin.h>
#include <flutter/dart_project.h>
#include <objbase.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench_timing.h"
#include "flutter/generated_plugin_registrant.h"
#include "flutter_window.h"
#include "hand_off.h"
#include "launch_arguments.h"
#include "url_scheme.h"
#include "window_geometry.h"

namespace {

using Clock = std::chrono::steady_clock;

// The main window, timing the engine's part of its creation: the view controller, the plugins
// and the host's channels.
class ProbedWindow : public FlutterWindow {
 public:
  using FlutterWindow::FlutterWindow;
  double engine_ms = 0;

 protected:
  bool OnCreated() override {
    Clock::time_point start = Clock::now();
    bool created = FlutterWindow::OnCreated();
    engine_ms = MillisecondsSince(start);
    return created;
  }
};

void Report(const std::vector<std::pair<const char*, double>>& steps) {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return;
  std::string text;
  for (const auto& [name, ms] : steps) {
    char line[96];
    std::snprintf(line, sizeof(line), "%s %.3f\n", name, ms);
    text += line;
  }
  DWORD written = 0;
  WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

int bitsdojo_window_configuration =
    bitsdojo_window_configure(BDW_CUSTOM_FRAME | BDW_HIDE_ON_STARTUP);

int APIENTRY wWinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ wchar_t*, _In_ int) {
  std::vector<std::pair<const char*, double>> steps;
  steps.emplace_back("entry", MillisecondsSinceCreation());
  Clock::time_point start = Clock::now();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  steps.emplace_back("com", MillisecondsSince(start));

  start = Clock::now();
  RegisterUrlScheme();
  steps.emplace_back("registration", MillisecondsSince(start));

  start = Clock::now();
  flutter::DartProject project(L"data");
  std::vector<std::string> arguments = CollectLaunchArguments();
  FindHandOffArgument(arguments);
  project.set_dart_entrypoint_arguments(std::move(arguments));
  steps.emplace_back("arguments", MillisecondsSince(start));

  start = Clock::now();
  ProbedWindow window(project, RegisterPlugins);
  Win32Window::Point origin = {
      CenteredOrigin(GetSystemMetrics(SM_CXSCREEN), kMainWindowSize.width),
      CenteredOrigin(GetSystemMetrics(SM_CYSCREEN), kMainWindowSize.height)};
  if (!window.Create(kMainWindowTitle, origin, kMainWindowSize)) return 1;
  window.SetExitOnClose(true);
  steps.emplace_back("window", MillisecondsSince(start) - window.engine_ms);
  steps.emplace_back("engine", window.engine_ms);

  // The kit shows the window from a task the engine posts after the first frame.
  start = Clock::now();
  MSG message;
  bool shown = false;
  while (GetMessageW(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    if (!shown && IsWindowVisible(window.Handle())) {
      shown = true;
      steps.emplace_back("first_frame", MillisecondsSince(start));
      PostMessageW(window.Handle(), WM_CLOSE, 0, 0);
    }
  }
  CoUninitialize();
  Report(steps);
  return shown ? 0 : 1;
}
