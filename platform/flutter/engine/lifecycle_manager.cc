/*
 * Tracks which windows are visible and which views have focus, and turns changes into three
 * states: hidden, inactive and resumed. WindowProc supplies the show and hide events, OnViewFocus
 * the focus events, and SetState sends a state only after lifecycle processing has begun. A close
 * of the last window is held back through request_exit_; Quit later posts it again, and the count
 * in sent_close_messages_ lets it pass WindowProc. After Stop, messages pass through and nothing
 * is sent.
 */
#include "lifecycle_manager.h"

#include <tlhelp32.h>

#include <utility>

namespace flutter_standin {
namespace {

// Windows gives each GUI thread a "Default IME" window: an owned popup, whose owner GetParent
// reports, so it never counts. Wine's has no owner; it is left out so that the count is the one
// the engine makes on Windows.
bool IsUnownedImeWindow(HWND hwnd) {
  wchar_t name[8] = {};
  return GetClassNameW(hwnd, name, 8) == 3 && lstrcmpW(name, L"IME") == 0 &&
         GetWindow(hwnd, GW_OWNER) == nullptr;
}

BOOL CALLBACK CountParentless(HWND hwnd, LPARAM user_data) {
  auto* count = reinterpret_cast<int*>(user_data);
  if (GetParent(hwnd) == nullptr && !IsUnownedImeWindow(hwnd)) ++*count;
  // FALSE ends the enumeration at the second window: more would not change the answer.
  return *count <= 1;
}

}  // namespace

LifecycleManager::LifecycleManager(
    std::function<void(std::optional<CloseMessage>, UINT)> request_exit,
    std::function<void(const std::string&)> send_state)
    : request_exit_(std::move(request_exit)), send_state_(std::move(send_state)) {}

bool LifecycleManager::IsLastWindowOfProcess() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  // Without a snapshot the window does not count as last, so its close goes ahead unasked.
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  DWORD process = GetCurrentProcessId();
  int count = 0;
  THREADENTRY32 thread = {};
  // Thread32First fails unless the size is set first.
  thread.dwSize = sizeof(thread);
  for (BOOL more = Thread32First(snapshot, &thread); more && count <= 1;
       more = Thread32Next(snapshot, &thread)) {
    if (thread.th32OwnerProcessID == process) {
      EnumThreadWindows(thread.th32ThreadID, CountParentless, reinterpret_cast<LPARAM>(&count));
    }
  }
  CloseHandle(snapshot);
  return count <= 1;
}

bool LifecycleManager::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                  LRESULT* result) {
  if (stopped_) return false;
  switch (message) {
    case WM_CLOSE: {
      auto sent = sent_close_messages_.find(std::make_tuple(hwnd, wparam, lparam));
      // A close that Quit posted passes once. Without this it would be held and asked about again,
      // and the window would never close.
      if (sent != sent_close_messages_.end()) {
        if (--sent->second == 0) sent_close_messages_.erase(sent);
        return false;
      }
      if (process_exit_ && IsLastWindowOfProcess()) {
        request_exit_(CloseMessage{hwnd, wparam, lparam}, 0);
        if (result) *result = 0;
        return true;
      }
      break;
    }
    case WM_SIZE:
      // Ordinary resizes also arrive as SIZE_RESTORED; the repeated show event changes nothing
      // because the window is already in the set.
      if (wparam == SIZE_MAXIMIZED || wparam == SIZE_RESTORED) {
        OnWindowStateEvent(hwnd, Event::kShow);
      } else if (wparam == SIZE_MINIMIZED) {
        OnWindowStateEvent(hwnd, Event::kHide);
      }
      break;
    case WM_SHOWWINDOW:
      OnWindowStateEvent(hwnd, wparam ? Event::kShow : Event::kHide);
      break;
    // A destroyed window leaves the sets, or its handle would keep the application visible.
    case WM_DESTROY:
      OnWindowStateEvent(hwnd, Event::kHide);
      break;
  }
  return false;
}

void LifecycleManager::Quit(std::optional<CloseMessage> close, UINT exit_code) {
  // PostQuitMessage acts on the calling thread, so this must run on the thread of the message
  // loop.
  if (!close) {
    PostQuitMessage(static_cast<int>(exit_code));
    return;
  }
  // Counted before posting; two agreed closes with the same values let two messages pass.
  ++sent_close_messages_[std::make_tuple(close->hwnd, close->wparam, close->lparam)];
  PostMessageW(close->hwnd, WM_CLOSE, close->wparam, close->lparam);
}

void LifecycleManager::OnViewFocus(HWND view, bool focused) {
  if (!stopped_) OnWindowStateEvent(view, focused ? Event::kFocus : Event::kUnfocus);
}

void LifecycleManager::OnWindowStateEvent(HWND hwnd, Event event) {
  // A focused window that hides loses its focus first.
  if (event == Event::kHide && focused_windows_.count(hwnd)) {
    OnWindowStateEvent(hwnd, Event::kUnfocus);
  }
  switch (event) {
    case Event::kShow: {
      // Read before the insert, so that only the first visible window ends the hidden state.
      bool first = visible_windows_.empty();
      if (visible_windows_.insert(hwnd).second && first && state_ == State::kHidden)
        SetState(State::kInactive);
      break;
    }
    case Event::kHide:
      if (visible_windows_.erase(hwnd) && visible_windows_.empty() &&
          (state_ == State::kResumed || state_ == State::kInactive))
        SetState(State::kHidden);
      break;
    case Event::kFocus: {
      bool first = focused_windows_.empty();
      if (focused_windows_.insert(hwnd).second && first && state_ == State::kInactive)
        SetState(State::kResumed);
      break;
    }
    case Event::kUnfocus:
      if (focused_windows_.erase(hwnd) && focused_windows_.empty() && state_ == State::kResumed)
        SetState(State::kInactive);
      break;
  }
}

void LifecycleManager::SetState(State state) {
  if (state_ == state) return;
  // Kept up to date even while nothing is sent, so that state() is current when processing begins.
  state_ = state;
  if (process_lifecycle_ && !stopped_) send_state_(StateName(state));
}

const char* LifecycleManager::StateName(State state) {
  switch (state) {
    case State::kResumed:
      return "AppLifecycleState.resumed";
    case State::kInactive:
      return "AppLifecycleState.inactive";
    case State::kHidden:
      return "AppLifecycleState.hidden";
  }
  return "";
}

}  // namespace flutter_standin
