#ifndef ORVIK_TESTS_WINDOW_CONTROL_PROCESS_WINDOW_CONTROL_SESSION_H_
#define ORVIK_TESTS_WINDOW_CONTROL_PROCESS_WINDOW_CONTROL_SESSION_H_

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/orvik_launcher.h"
#include "support/window_call_bytes.h"

namespace orvik_test {

// A top-level window that the Flutter side of the engine created, holding one view.
struct SecondaryWindow {
  int64_t view_id = -1;
  HWND view = nullptr;
  HWND window = nullptr;
};

struct CallOutcome {
  std::optional<Bytes> reply;  // nullopt when no reply came in time
  // Whether the call started a move loop in Orvik, which this side then ended.
  bool ended_move_loop = false;
};

// A running Orvik.exe with its main window shown, played from the Dart side through the driver
// port. Every call waits on another thread while this one dispatches its messages, so windows of
// the test never hold Orvik up.
class WindowControlSession {
 public:
  // Null, with a test failure recorded, when Orvik does not start or its window does not show.
  static std::unique_ptr<WindowControlSession> Start();

  HWND main_window() const { return main_window_; }
  HWND main_view() const { return main_view_; }
  DWORD gui_thread() const { return gui_thread_; }
  DrivenOrvik& orvik() { return *orvik_; }

  // Sends one call on "lark_pane/window_control". A move loop that the call starts is ended as
  // the user would end it: the cursor moved by |drag_offset| (when not zero), then the button
  // released.
  CallOutcome Call(const Bytes& call, POINT drag_offset = {0, 0});
  // The same, but once the move loop runs the user closes the moving window instead of ending
  // the move.
  CallOutcome CallClosingInMoveLoop(const Bytes& call);
  std::optional<Bytes> Reply(const std::string& method,
                             const flutter::EncodableValue& arguments = flutter::EncodableValue());
  // Sends |calls| one after the other without waiting for a reply in between, as an app does
  // with calls it does not await, then waits for every reply. |extra_replies| counts replies
  // beyond one per call, seen once Orvik has handled everything sent before a round trip.
  struct Together {
    std::vector<std::optional<Bytes>> replies;
    size_t extra_replies = 0;
  };
  Together CallTogether(const std::vector<Bytes>& calls);

  // A new window from the Flutter side, shown as a Flutter app shows one; nullopt on failure.
  std::optional<SecondaryWindow> NewFlutterWindow(const std::string& title, int width = 640,
                                                  int height = 480);
  bool DestroyFlutterWindow(int64_t view_id);
  std::vector<int64_t> ViewIds();
  int64_t UnansweredCalls();

 private:
  std::optional<DriverServer::CommandOutcome> Command(const std::string& name,
                                                      const flutter::EncodableMap& arguments);
  // Runs |work| on another thread and dispatches this thread's messages until it is done,
  // calling |while_waiting| between rounds.
  void Await(const std::function<void()>& work, const std::function<void()>& while_waiting);

  std::unique_ptr<DrivenOrvik> orvik_;
  HWND main_window_ = nullptr;
  HWND main_view_ = nullptr;
  DWORD gui_thread_ = 0;
};

}  // namespace orvik_test

#endif  // ORVIK_TESTS_WINDOW_CONTROL_PROCESS_WINDOW_CONTROL_SESSION_H_
