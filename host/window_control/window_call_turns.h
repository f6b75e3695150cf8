#ifndef HOST_WINDOW_CONTROL_WINDOW_CALL_TURNS_H_
#define HOST_WINDOW_CONTROL_WINDOW_CALL_TURNS_H_

#include <functional>

// Window calls take turns. The engine runs the Dart side's work from any message loop of the
// window thread, and inside a Flutter view's WM_SIZE while it waits for a frame of the new size,
// so a call that resizes a window can bring the next call in before it has finished. That call
// waits, and runs as soon as the running one has returned, in the order the calls came; so no
// call undoes or skips part of another. While a call waits for the user in a modal loop (a
// drag), it opens the turn: what arrives meanwhile is answered at once. GUI thread only.
void RunWindowCallInTurn(std::function<void()> call);

// Opens the turn of the running call for as long as it lives.
class OpenWindowCallTurn {
 public:
  OpenWindowCallTurn();
  ~OpenWindowCallTurn();
  OpenWindowCallTurn(const OpenWindowCallTurn&) = delete;
  OpenWindowCallTurn& operator=(const OpenWindowCallTurn&) = delete;
};

#endif  // HOST_WINDOW_CONTROL_WINDOW_CALL_TURNS_H_
