#include "flutter_window.h"

#include <optional>

#include "plugin_registration.h"
#include "services/deep_link_channel.h"
#include "window_control/fullscreen.h"
#include "window_control/window_control_channel.h"

FlutterWindow::FlutterWindow(const flutter::DartProject& project) : project_(project) {}

FlutterWindow::~FlutterWindow() {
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
  RegisterAllPlugins(view_controller_->engine());
  RegisterWindowControlChannel(view_controller_->engine(), this);
  RegisterDeepLinkChannel(view_controller_->engine());
  AttachContent(view_controller_->view()->GetNativeWindow());
  view_controller_->ForceRedraw();
  return true;
}

bool FlutterWindow::HasLiveController() const {
  // A controller whose creation failed keeps no engine or view behind it: the embedding must
  // not be handed it again.
  return view_controller_ && view_controller_->engine() && view_controller_->view();
}

void FlutterWindow::OnTeardown() {
  if (Handle()) {
    fullscreen_states.erase(Handle());
  }
  ReleaseDeepLinkChannel();
  DiscardPendingLinks();
  view_controller_ = nullptr;
  Win32Window::OnTeardown();
}

LRESULT FlutterWindow::HandleMessage(HWND window, UINT message, WPARAM wparam,
                                     LPARAM lparam) noexcept {
  // Hit-testing stays with the window itself; the engine and its plugins never see it.
  if (message == WM_NCHITTEST) {
    return Win32Window::HandleMessage(window, message, wparam, lparam);
  }
  if (message == WM_COPYDATA &&
      ReceiveHandOff(window, reinterpret_cast<const COPYDATASTRUCT*>(lparam))) {
    return 1;
  }
  if (HasLiveController()) {
    std::optional<LRESULT> result =
        view_controller_->HandleTopLevelWindowProc(window, message, wparam, lparam);
    if (result) {
      return *result;
    }
  }
  if (message == WM_FONTCHANGE && HasLiveController()) {
    view_controller_->engine()->ReloadSystemFonts();
  }
  return Win32Window::HandleMessage(window, message, wparam, lparam);
}
