#ifndef BITSDOJO_WINDOW_SRC_WINDOW_HOOK_H_
#define BITSDOJO_WINDOW_SRC_WINDOW_HOOK_H_

namespace bitsdojo_window {

// Watches the windows created on the calling thread until it has found the main window and the
// Flutter view, then stops watching.
void MonitorFlutterWindows();

}  // namespace bitsdojo_window

#endif  // BITSDOJO_WINDOW_SRC_WINDOW_HOOK_H_
