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
    EngineRelease release, std::function<void(std::optional<CloseMessage>, UINT)> request_exit,
    std::function<void(const std::string&)> send_state,
    std::function<void(std::function<void()>)> post)
    : release_(release),
      request_exit_(std::move(request_exit)),
      send_state_(std::move(send_state)),
      post_(std::move(post)) {}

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
      if (wparam == SIZE_MAXIMIZED || wparam == SIZE_RESTORED) {
        OnWindowStateEvent(hwnd, WindowStateEvent::kShow);
      } else if (wparam == SIZE_MINIMIZED) {
        OnWindowStateEvent(hwnd, WindowStateEvent::kHide);
      }
      break;
    case WM_SHOWWINDOW:
      OnWindowStateEvent(hwnd, wparam ? WindowStateEvent::kShow : WindowStateEvent::kHide);
      break;
    case WM_DESTROY:
      OnWindowStateEvent(hwnd, WindowStateEvent::kHide);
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

void LifecycleManager::OnEngineRun() {
  if (release_ == EngineRelease::k2024) SetState(State::kResumed);
}

void LifecycleManager::OnWindowStateEvent(HWND hwnd, WindowStateEvent event) {
  if (stopped_) return;
  if (release_ == EngineRelease::k2024) {
    StepState(hwnd, event);
    return;
  }
  switch (event) {
    case WindowStateEvent::kShow:
      visible_windows_.insert(hwnd);
      break;
    case WindowStateEvent::kHide:
      visible_windows_.erase(hwnd);
      focused_windows_.erase(hwnd);
      break;
    case WindowStateEvent::kFocus:
      focused_windows_.insert(hwnd);
      break;
    case WindowStateEvent::kUnfocus:
      focused_windows_.erase(hwnd);
      break;
  }
  // One update for a burst of changes, so that focus moving between two windows never shows as
  // a passing inactive state.
  if (update_scheduled_) return;
  update_scheduled_ = true;
  post_([this] { UpdateState(); });
}

void LifecycleManager::UpdateState() {
  update_scheduled_ = false;
  if (stopped_) return;
  if (!focused_windows_.empty()) {
    SetState(State::kResumed);
  } else if (!visible_windows_.empty()) {
    SetState(State::kInactive);
  } else {
    SetState(State::kHidden);
  }
}

void LifecycleManager::StepState(HWND hwnd, WindowStateEvent event) {
  // A focused window that hides loses its focus first.
  if (event == WindowStateEvent::kHide && focused_windows_.count(hwnd)) {
    StepState(hwnd, WindowStateEvent::kUnfocus);
  }
  switch (event) {
    case WindowStateEvent::kShow: {
      bool first = visible_windows_.empty();
      if (visible_windows_.insert(hwnd).second && first && state_ == State::kHidden)
        SetState(State::kInactive);
      break;
    }
    case WindowStateEvent::kHide:
      if (visible_windows_.erase(hwnd) && visible_windows_.empty() &&
          (state_ == State::kResumed || state_ == State::kInactive))
        SetState(State::kHidden);
      break;
    case WindowStateEvent::kFocus: {
      bool first = focused_windows_.empty();
      if (focused_windows_.insert(hwnd).second && first && state_ == State::kInactive)
        SetState(State::kResumed);
      break;
    }
    case WindowStateEvent::kUnfocus:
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
    case State::kDetached:
      return "AppLifecycleState.detached";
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
