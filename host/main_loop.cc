#include "main_loop.h"

#include <objbase.h>

#include <cstdlib>
#include <map>
#include <utility>

namespace {

int dispatch_depth = 0;
std::map<const void*, std::function<void()>> after_dispatch;

void RunWorkAfterDispatch() {
  // A piece of work may cancel another.
  while (!after_dispatch.empty()) {
    auto first = after_dispatch.begin();
    std::function<void()> work = std::move(first->second);
    after_dispatch.erase(first);
    work();
  }
}

}  // namespace

int RunMainLoop(Win32Window& window) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0)) {
    ++dispatch_depth;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    --dispatch_depth;
    RunWorkAfterDispatch();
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

bool InMainLoopDispatch() { return dispatch_depth > 0; }

void RunAfterDispatch(const void* owner, std::function<void()> work) {
  after_dispatch[owner] = std::move(work);
}

void CancelAfterDispatch(const void* owner) { after_dispatch.erase(owner); }
