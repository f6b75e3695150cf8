#include "move_loop_quit.h"

#include <windows.h>

namespace flutter_standin {

namespace {

// The code with which a move or size loop filters each message it takes.
constexpr int kSizeMoveFilter = 4;  // MSGF_SIZE

thread_local bool hooks_installed = false;
// Whether the message this thread took last was taken by a move or size loop. Its window may be
// gone by then (a close during a drag), and with it the thread's move-size state.
thread_local bool taken_by_move_loop = false;

bool RunsUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

LRESULT CALLBACK OnMessageFiltered(int code, WPARAM wparam, LPARAM lparam) {
  if (code == kSizeMoveFilter) taken_by_move_loop = true;
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// A loop's GetMessage runs this before its filter: the flag still tells who took the message
// before. A move loop ends on the quit it takes; the quit posted again here is the next message
// of the loop below it.
LRESULT CALLBACK OnMessageTaken(int code, WPARAM removed, LPARAM lparam) {
  if (code == HC_ACTION && removed == PM_REMOVE) {
    const auto* message = reinterpret_cast<const MSG*>(lparam);
    if (message->message == WM_QUIT && taken_by_move_loop) {
      PostQuitMessage(static_cast<int>(message->wParam));
    }
    taken_by_move_loop = false;
  }
  return CallNextHookEx(nullptr, code, removed, lparam);
}

}  // namespace

void RepostQuitTakenByMoveLoops() {
  if (hooks_installed || !RunsUnderWine()) return;
  hooks_installed = true;
  const DWORD thread = GetCurrentThreadId();
  SetWindowsHookExW(WH_MSGFILTER, OnMessageFiltered, nullptr, thread);
  SetWindowsHookExW(WH_GETMESSAGE, OnMessageTaken, nullptr, thread);
}

}  // namespace flutter_standin
