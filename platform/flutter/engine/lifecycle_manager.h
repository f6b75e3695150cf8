#ifndef FLUTTER_STANDIN_ENGINE_LIFECYCLE_MANAGER_H_
#define FLUTTER_STANDIN_ENGINE_LIFECYCLE_MANAGER_H_

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine_properties.h"
#include "window_state_event.h"

namespace flutter_standin {

// The lifecycle part of the engine's own top-level window delegate: it turns the close of the
// process's last window into an exit request to the Dart side once that side listens on
// "flutter/platform", and derives the application's lifecycle state from the top-level windows'
// messages and the views' size and focus, sent on "flutter/lifecycle" once the Dart side listens
// there. Today's engine works the state out in one posted task however many windows changed
// (a focused window: resumed; else a visible one: inactive; else hidden); the 2024 release
// stepped from state to state at each change, and started resumed when it ran.
class LifecycleManager {
 public:
  // A WM_CLOSE held back while the Dart side is asked.
  struct CloseMessage {
    HWND hwnd;
    WPARAM wparam;
    LPARAM lparam;
  };

  enum class State { kDetached, kResumed, kInactive, kHidden };

  // |request_exit| asks the Dart side ("System.requestAppExit"); |send_state| sends a state name
  // on "flutter/lifecycle"; |post| runs a task later from the message loop.
  LifecycleManager(EngineRelease release,
                   std::function<void(std::optional<CloseMessage>, UINT exit_code)> request_exit,
                   std::function<void(const std::string&)> send_state,
                   std::function<void(std::function<void()>)> post);

  // True when the message is consumed (a close held back for the Dart side's answer).
  bool WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);

  // Channel updates: exit and lifecycle processing start once and stay.
  void BeginProcessingExit() { process_exit_ = true; }
  void BeginProcessingLifecycle() { process_lifecycle_ = true; }
  bool processing_exit() const { return process_exit_; }

  // The Dart side agreed to exit: the held close goes out again and passes untouched, or, with
  // no window, the message loop ends with |exit_code|.
  void Quit(std::optional<CloseMessage> close, UINT exit_code);

  // The engine started running.
  void OnEngineRun();
  // A change of a view's child window or of a top-level window.
  void OnWindowStateEvent(HWND hwnd, WindowStateEvent event);

  // Nothing more is sent once the engine goes down.
  void Stop() { stopped_ = true; }

  State state() const { return state_; }
  static const char* StateName(State state);

  // As the engine counts: windows of every thread of this process without a parent (owned
  // popups report their owner as parent); at most one means last.
  static bool IsLastWindowOfProcess();

 private:
  void StepState(HWND hwnd, WindowStateEvent event);
  void UpdateState();
  void SetState(State state);

  EngineRelease release_;
  std::function<void(std::optional<CloseMessage>, UINT)> request_exit_;
  std::function<void(const std::string&)> send_state_;
  std::function<void(std::function<void()>)> post_;
  bool update_scheduled_ = false;
  bool process_exit_ = false;
  bool process_lifecycle_ = false;
  bool stopped_ = false;
  State state_ = State::kDetached;
  std::set<HWND> visible_windows_;
  std::set<HWND> focused_windows_;
  // Closes re-posted after the Dart side agreed, counted per message, let through once each.
  std::map<std::tuple<HWND, WPARAM, LPARAM>, int> sent_close_messages_;
};

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_LIFECYCLE_MANAGER_H_
