#include "support/wait_until.h"

#include <windows.h>

namespace orvik_test {

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    PumpMessages();
    if (predicate()) return true;
    auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return predicate();
    // Wakes for any new message, or after a short poll interval for conditions outside
    // this thread (other processes, sockets).
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
    DWORD wait = static_cast<DWORD>(left < 10 ? left : 10);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
  }
}

}  // namespace orvik_test
