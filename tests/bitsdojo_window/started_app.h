#ifndef TESTS_BITSDOJO_WINDOW_STARTED_APP_H_
#define TESTS_BITSDOJO_WINDOW_STARTED_APP_H_

#include <windows.h>

#include "bitsdojo_window_api.h"

namespace kit_test {

// The host's start-up as the kit sees it, done once per process: the kit was configured by a
// namespace-scope initialiser, the pointer is put somewhere, then the main window and the view
// are created. Facts that only exist at start-up are recorded here.
struct StartedApp {
  HWND window;
  HWND view;
  RECT requested;  // position and size passed to CreateWindowExW
  POINT cursor;    // where the pointer was while the window was created
  RECT created;    // the window rectangle right after creation
  bool visible_after_start_up_show;
};

const StartedApp& App();

// The tables as the Dart package finds them: by name among the executable's exports.
BDWAPI* ExportedApi();

// Posts the package's message with a record allocated as the package allocates it.
void PostPackageSetWindowPos(HWND window, int x, int y, int cx, int cy, UINT flags);

}  // namespace kit_test

#endif  // TESTS_BITSDOJO_WINDOW_STARTED_APP_H_
