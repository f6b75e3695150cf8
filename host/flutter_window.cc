#include "flutter_window.h"

#include <optional>

#include "main_loop.h"
#include "plugin_registration.h"
#include "services/deep_link_channel.h"
#include "services/keep_alive_channel.h"
#include "services/power_events.h"
#include "window_control/display_refresh.h"
#include "window_control/fullscreen.h"
#include "window_control/window_control_channel.h"

FlutterWindow::FlutterWindow(const flutter::DartProject& project, PluginRegistrant registrant)
    : project_(project), registrant_(registrant) {}

FlutterWindow::~FlutterWindow() {
  CancelAfterDispatch(this);
  // The base destructor cannot reach OnTeardown of this class any more.
  view_controller_ = nullptr;
}

bool FlutterWindow::OnCreated() {
  if (!Win32Window::OnCreated()) {
    return false;
  }
  RECT frame = ClientArea();
  view_controller_ = std::make_unique<flutter::FlutterViewController>(
      frame.right - frame.left, frame.bottom - frame.top, project_);
  if (!view_controller_->engine() || !view_controller_->view()) {
    return false;
  }
  flutter::FlutterEngine* engine = view_controller_->engine();
  registrant_(engine);
  RegisterWindowControlChannel(engine, this);
  RegisterDeepLinkChannel(engine);
  OpenKeepAliveChannel(engine);
  AttachContent(view_controller_->view()->GetNativeWindow());
  if (Handle()) {
    RegisterDisplayNotifications(Handle());
  }
  view_controller_->ForceRedraw();
  return true;
}

flutter::FlutterViewController* FlutterWindow::LiveController() const {
  // A controller whose creation failed keeps no engine or view behind it: the embedding must
  // not be handed it again.
  bool live = !teardown_deferred_ && view_controller_ && view_controller_->engine() &&
              view_controller_->view();
  return live ? view_controller_.get() : nullptr;
}

void FlutterWindow::OnTeardown() {
  if (InMainLoopDispatch()) {
    // The close may have come through the modal loop of a channel handler (a drag's move loop, a
    // plugin's dialog), whichever module's it is, with the engine's dispatch of that call still
    // on the stack: the engine must outlive its dispatch, and the handler still answers through
    // it. The main loop tears down once that message has returned.
    teardown_deferred_ = true;
    RunAfterDispatch(this, [this] { TearDownServices(); });
    return;
  }
  TearDownServices();
}

void FlutterWindow::TearDownServices() {
  CancelAfterDispatch(this);
  teardown_deferred_ = false;
  // Only while the handle is there: on WM_DESTROY it is already cleared, and the timer ends with
  // the window anyway. The refresh state goes with the timer, or a later host window would find
  // a refresh running.
  if (Handle()) {
    fullscreen_states.erase(Handle());
    KillTimer(Handle(), kRefreshTimerId);
  }
  refresh_countdown = 0;
  was_foreground = false;
  ReleaseSleepPrevention();
  UnregisterDisplayNotifications();
  ReleaseKeepAliveChannel();
  ReleaseDeepLinkChannel();
  DiscardPendingLinks();
  view_controller_ = nullptr;
  Win32Window::OnTeardown();
}

void FlutterWindow::EndWithTheSession() {
  // Windows may end the process at any moment once this message has returned, or once its
  // windows are gone, and nothing after that point would run for sure.
  Destroy();
  // Inside a dispatch the teardown waits for the main loop, which will not run again.
  if (teardown_deferred_) TearDownServices();
  ExitProcess(EXIT_SUCCESS);
}

LRESULT FlutterWindow::HandleMessage(HWND window, UINT message, WPARAM wparam,
                                     LPARAM lparam) noexcept {
  // Hit-testing stays with the window itself; the engine and its plugins never see it.
  if (message == WM_NCHITTEST) {
    return Win32Window::HandleMessage(window, message, wparam, lparam);
  }
  flutter::FlutterViewController* controller = LiveController();
  switch (message) {
    case WM_DISPLAYCHANGE:
    case WM_DWMCOMPOSITIONCHANGED:
      // The engine hears of the change as well, below.
      StartDisplayRefresh(window, controller);
      break;
    case WM_COPYDATA:
      if (ReceiveHandOff(window, reinterpret_cast<const COPYDATASTRUCT*>(lparam))) {
        return 1;
      }
      break;
    case WM_TIMER:
      if (wparam == kRefreshTimerId) {
        return OnRefreshTimer(window, controller);
      }
      break;
    case WM_POWERBROADCAST:
      if (HandlePowerBroadcast(window, wparam, lparam, controller)) {
        return TRUE;
      }
      break;
    case WM_ENDSESSION:
      if (wparam) {
        // The engine and the plugins' delegates hear of it first, as of any message.
        if (controller) controller->HandleTopLevelWindowProc(window, message, wparam, lparam);
        EndWithTheSession();
      }
      break;
  }
  if (controller) {
    std::optional<LRESULT> result =
        controller->HandleTopLevelWindowProc(window, message, wparam, lparam);
    if (result) {
      return *result;
    }
    if (message == WM_FONTCHANGE) {
      controller->engine()->ReloadSystemFonts();
    }
  }
  return Win32Window::HandleMessage(window, message, wparam, lparam);
}
