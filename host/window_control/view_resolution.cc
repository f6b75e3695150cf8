/*
 * Turns Flutter view ids into top-level window handles, giving null as soon as a step of the
 * lookup fails.
 */
#include "window_control/view_resolution.h"

#include <flutter_windows.h>

#include <optional>

#include "window_control/argument_readers.h"
#include "window_control/window_control_state.h"

HWND ResolveViewWindow(int64_t view_id) {
  // The engine does not expect a null registrar.
  if (!window_control_registrar) return nullptr;
  FlutterDesktopViewRef view =
      FlutterDesktopPluginRegistrarGetViewById(window_control_registrar, view_id);
  if (!view) return nullptr;
  HWND view_window = FlutterDesktopViewGetHWND(view);
  if (!view_window) return nullptr;
  // GA_ROOT climbs parents but not owners, so a view in an owned window resolves to that window,
  // not to its owner.
  HWND root = GetAncestor(view_window, GA_ROOT);
  return root ? root : view_window;
}

HWND ResolveTargetWindow(const flutter::EncodableValue* arguments) {
  std::optional<int64_t> view_id = ReadViewId(arguments, "targetViewId");
  return view_id ? ResolveViewWindow(*view_id) : nullptr;
}
