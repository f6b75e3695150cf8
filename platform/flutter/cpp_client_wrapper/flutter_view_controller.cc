/*
 * Ties an engine to one view: the constructor creates the engine, hands its ownership to a new C
 * view controller and wraps the resulting view. The shared FlutterEngine then serves only as a
 * non-owning handle, and the other methods forward to the C controller.
 */
#include "include/flutter/flutter_view_controller.h"

#include <iostream>

namespace flutter {

FlutterViewController::FlutterViewController(int width, int height, const DartProject& project) {
  engine_ = std::make_shared<FlutterEngine>(project);
  controller_ = FlutterDesktopViewControllerCreate(width, height, engine_->RelinquishEngine());
  if (!controller_) {
    // The engine went with the failed controller; keep no handle to it.
    engine_->ShutDown();
    std::cerr << "Failed to create view controller." << std::endl;
    return;
  }
  view_ = std::make_unique<FlutterView>(FlutterDesktopViewControllerGetView(controller_));
}

FlutterViewController::~FlutterViewController() {
  // This runs before the members are destroyed; the later FlutterEngine destructor frees nothing,
  // since ownership was given up in the constructor.
  if (controller_) {
    FlutterDesktopViewControllerDestroy(controller_);
  }
}

FlutterViewId FlutterViewController::view_id() const {
  return FlutterDesktopViewControllerGetViewId(controller_);
}

void FlutterViewController::ForceRedraw() { FlutterDesktopViewControllerForceRedraw(controller_); }

std::optional<LRESULT> FlutterViewController::HandleTopLevelWindowProc(HWND hwnd, UINT message,
                                                                       WPARAM wparam,
                                                                       LPARAM lparam) {
  LRESULT result;
  bool handled = FlutterDesktopViewControllerHandleTopLevelWindowProc(controller_, hwnd, message,
                                                                      wparam, lparam, &result);
  // The result is read only when the message was handled; a handled message with result 0 still
  // yields a value, distinct from nullopt.
  return handled ? std::optional<LRESULT>(result) : std::nullopt;
}

}  // namespace flutter
