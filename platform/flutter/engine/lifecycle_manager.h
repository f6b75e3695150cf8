#ifndef FLUTTER_STANDIN_ENGINE_LIFECYCLE_MANAGER_H_
#define FLUTTER_STANDIN_ENGINE_LIFECYCLE_MANAGER_H_

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace flutter_standin {

// The engine's own top-level window delegate, asked before any plugin's: it turns the close of
// the process's last window into an exit request to the Dart side once that side listens on
// "flutter/platform", and derives the application's lifecycle state from window messages and
// view focus, sent on "flutter/lifecycle" once the Dart side listens there.
class LifecycleManager {
 public:
  // A WM_CLOSE held back while the Dart side is asked.
  struct CloseMessage {
    HWND hwnd;
    WPARAM wparam;
    LPARAM lparam;
  };

  enum class State { kResumed, kInactive, kHidden };

  // |request_exit| asks the Dart side ("System.requestAppExit"); |send_state| sends a state name
  // on "flutter/lifecycle".
  LifecycleManager(std::function<void(std::optional<CloseMessage>, UINT exit_code)> request_exit,
                   std::function<void(const std::string&)> send_state);

  // True when the message is consumed (a close held back for the Dart side's answer).
  bool WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);

  // Channel updates: exit and lifecycle processing start once and stay.
  void BeginProcessingExit() { process_exit_ = true; }
  void BeginProcessingLifecycle() { process_lifecycle_ = true; }
  bool processing_exit() const { return process_exit_; }

  // The Dart side agreed to exit: the held close goes out again and passes untouched, or, with
  // no window, the message loop ends with |exit_code|.
  void Quit(std::optional<CloseMessage> close, UINT exit_code);

  // A view's keyboard focus (its own child window's handle).
  void OnViewFocus(HWND view, bool focused);

  // Nothing more is sent once the engine goes down.
  void Stop() { stopped_ = true; }

  State state() const { return state_; }
  static const char* StateName(State state);

  // As the engine counts: windows of every thread of this process without a parent (owned
  // popups report their owner as parent); at most one means last.
  static bool IsLastWindowOfProcess();

 private:
  enum class Event { kShow, kHide, kFocus, kUnfocus };
  void OnWindowStateEvent(HWND hwnd, Event event);
  void SetState(State state);

  std::function<void(std::optional<CloseMessage>, UINT)> request_exit_;
  std::function<void(const std::string&)> send_state_;
  bool process_exit_ = false;
  bool process_lifecycle_ = false;
  bool stopped_ = false;
  State state_ = State::kHidden;
  std::set<HWND> visible_windows_;
  std::set<HWND> focused_windows_;
  // Closes re-posted after the Dart side agreed, counted per message, let through once each.
  std::map<std::tuple<HWND, WPARAM, LPARAM>, int> sent_close_messages_;
};

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_LIFECYCLE_MANAGER_H_
