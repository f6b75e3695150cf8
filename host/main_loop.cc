#include "main_loop.h"

#include <objbase.h>

#include <cstdlib>

int RunMainLoop(Win32Window& window) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  CoUninitialize();
  // Still there when the Flutter side ended the loop ("System.exitApplication"): its services
  // are released as on a close, before the engine goes, and no second quit is posted.
  window.SetExitOnClose(false);
  window.Destroy();
  // The quit code is the Flutter side's wish; Orvik's exit codes tell a launcher only whether
  // it ran (0) or could not create its window (1), so any other code would be misread.
  return EXIT_SUCCESS;
}
