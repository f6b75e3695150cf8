/*
 * Holds work back while channel handlers run, by counting live scopes in running_calls and keeping
 * one pending function per owner. When the count returns to zero, a message is posted to a hidden
 * window, and its procedure runs the work from the message loop, with the handler's stack already
 * unwound.
 */
#include "channel_call_scope.h"

#include <windows.h>

#include <map>
#include <utility>

namespace {

constexpr wchar_t kClassName[] = L"ORVIK_AFTER_CHANNEL_CALLS";
constexpr UINT kRunDeferred = WM_APP + 0x2C1;

int running_calls = 0;
std::map<const void*, std::function<void()>> deferred_work;
HWND deferral_window = nullptr;

void RunDeferredWork() {
  // A piece of work may start a call of its own (and defer again), or cancel another.
  while (running_calls == 0 && !deferred_work.empty()) {
    auto first = deferred_work.begin();
    // Moved out and erased before it runs: the work may cancel its own owner or defer again, and
    // both change the map.
    std::function<void()> work = std::move(first->second);
    deferred_work.erase(first);
    work();
  }
}

LRESULT CALLBACK DeferralProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kRunDeferred) {
    // If another call has started by now, nothing runs and the work stays queued until that call's
    // end posts again.
    RunDeferredWork();
    return 0;
  }
  if (message == WM_NCDESTROY) deferral_window = nullptr;
  return DefWindowProcW(window, message, wparam, lparam);
}

// A message-only window: a thread message would be lost to any modal loop that takes it.
HWND DeferralWindow() {
  if (deferral_window && IsWindow(deferral_window)) return deferral_window;
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  window_class.hInstance = GetModuleHandleW(nullptr);
  if (!GetClassInfoExW(window_class.hInstance, kClassName, &window_class)) {
    window_class.lpfnWndProc = DeferralProc;
    window_class.lpszClassName = kClassName;
    RegisterClassExW(&window_class);
  }
  deferral_window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
  return deferral_window;
}

}  // namespace

ChannelCallScope::ChannelCallScope() { ++running_calls; }

ChannelCallScope::~ChannelCallScope() {
  // Two nested scopes count 2, 1, 0, so only the outer one posts.
  if (--running_calls == 0 && !deferred_work.empty()) {
    PostMessageW(DeferralWindow(), kRunDeferred, 0, 0);
  }
}

bool InChannelCall() { return running_calls > 0; }

void RunAfterChannelCalls(const void* owner, std::function<void()> work) {
  deferred_work[owner] = std::move(work);
  if (running_calls == 0) PostMessageW(DeferralWindow(), kRunDeferred, 0, 0);
}

void CancelAfterChannelCalls(const void* owner) { deferred_work.erase(owner); }
