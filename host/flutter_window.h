#ifndef HOST_FLUTTER_WINDOW_H_
#define HOST_FLUTTER_WINDOW_H_

#include <flutter/dart_project.h>
#include <flutter/flutter_view_controller.h>

#include <memory>

#include "plugin_registration.h"
#include "win32_window.h"

// The main window's size in unscaled units; Create scales it to the monitor.
constexpr Win32Window::Size kMainWindowSize = {1330, 748};

// The main window: hosts the Flutter view, sets up the host's services when it is created, feeds
// them window messages and tears them down again.
class FlutterWindow : public Win32Window {
 public:
  // |registrant| gives the engine's plugins their registrars.
  FlutterWindow(const flutter::DartProject& project, PluginRegistrant registrant);
  virtual ~FlutterWindow();

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
  bool OnCreated() override;
  void OnTeardown() override;

 private:
  // The view controller while it has a running engine and a view; null otherwise, and while
  // its teardown waits for the main loop.
  flutter::FlutterViewController* LiveController() const;
  // The teardown proper; OnTeardown runs it at once or, inside a dispatch, afterwards.
  void TearDownServices();
  // The session ends (log-off, shutdown): Orvik ends at once, as the user's close ends it, and
  // leaves the process with exit code 0 itself.
  [[noreturn]] void EndWithTheSession();

  flutter::DartProject project_;
  PluginRegistrant registrant_;
  std::unique_ptr<flutter::FlutterViewController> view_controller_;
  bool teardown_deferred_ = false;
};

#endif  // HOST_FLUTTER_WINDOW_H_
