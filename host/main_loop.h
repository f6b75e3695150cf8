#ifndef HOST_MAIN_LOOP_H_
#define HOST_MAIN_LOOP_H_

#include <functional>

#include "win32_window.h"

// Runs the thread's message loop until the quit message, then ends COM and destroys |window|
// with its teardown, whether the loop ended because the window was closed or because the
// Flutter side quit the application while it was open. Returns the process's exit code: 0, as
// for every run that got this far, whatever code the quit message carried.
int RunMainLoop(Win32Window& window);

// Whether the main loop is dispatching a message. What the host handles then may be nested in a
// dispatch of the engine: any channel handler, the host's or a plugin's, whose modal loop (a
// drag's move loop, a dialog) handed it the message.
bool InMainLoopDispatch();

// Runs |work| from the main loop as soon as the dispatch under way has returned, where nothing of
// the engine is on the stack any more. |owner| names the work for CancelAfterDispatch; one piece
// of work per owner, a later one replaces it. GUI thread only.
void RunAfterDispatch(const void* owner, std::function<void()> work);
void CancelAfterDispatch(const void* owner);

#endif  // HOST_MAIN_LOOP_H_
