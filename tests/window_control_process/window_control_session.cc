/*
 * Plays the Dart side against a running Orvik process: it sends window calls and driver commands
 * and hands back the replies. Each exchange goes through Await, which blocks a worker thread on
 * the driver while the calling thread keeps dispatching messages. For single window calls the
 * calling thread also polls for a move loop and ends it, since the reply may depend on that. Start
 * has to succeed first, because the other methods use the driver, and the polling uses the window
 * thread id, that it stores.
 */
#include "window_control_process/window_control_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/move_loop.h"
#include "support/wait_until.h"

namespace orvik_test {
namespace {

using flutter::EncodableValue;

// A call's reply may wait for a move loop, which this side ends only once it sees it.
constexpr std::chrono::seconds kCallTimeout(10);

// Handles arrive as integers in the driver's maps; a value that is missing or not an integer
// becomes a null handle.
HWND HandleOf(const EncodableValue& view, const char* key) {
  return reinterpret_cast<HWND>(IntValue(MapValue(view, key)).value_or(0));
}

// What the user does to end a move: move the mouse, then let the button go. The system's move
// loop takes both from its queue; posted messages carry the cursor position of their posting.
void EndMoveLoop(HWND window, POINT offset) {
  POINT cursor = {};
  GetCursorPos(&cursor);
  // The cursor has to move before the message is posted, or the message would carry the old
  // position. From (120, 60), an offset of (70, 40) gives (190, 100); a zero offset posts the
  // button release alone.
  if (offset.x != 0 || offset.y != 0) {
    SetCursorPos(cursor.x + offset.x, cursor.y + offset.y);
    PostMessageW(window, WM_MOUSEMOVE, 0, 0);
  }
  PostMessageW(window, WM_LBUTTONUP, 0, 0);
}

}  // namespace

std::unique_ptr<WindowControlSession> WindowControlSession::Start() {
  auto session = std::unique_ptr<WindowControlSession>(new WindowControlSession());
  session->orvik_ = StartDrivenOrvik();
  if (!session->orvik_) return nullptr;
  auto shown = session->Command("showMainWindow", {});
  auto views = session->Command("views", {});
  if (!shown || !shown->ok || !views || !views->ok) {
    ADD_FAILURE() << "the driver did not answer";
    return nullptr;
  }
  for (const EncodableValue& view : std::get<flutter::EncodableList>(views->result)) {
    // View id 0 marks the main window. An entry without an id does not compare equal to 0, and if
    // no entry matches, the handle stays null and the check below fails the start.
    if (IntValue(MapValue(view, "viewId")) == 0) {
      session->main_window_ = HandleOf(view, "windowHwnd");
      session->main_view_ = HandleOf(view, "viewHwnd");
    }
  }
  session->gui_thread_ = GetWindowThreadProcessId(session->main_window_, nullptr);
  if (!session->main_window_ ||
      !WaitUntil([&] { return IsWindowVisible(session->main_window_) != FALSE; })) {
    ADD_FAILURE() << "the main window did not show";
    return nullptr;
  }
  return session;
}

void WindowControlSession::Await(const std::function<void()>& work,
                                 const std::function<void()>& while_waiting) {
  std::atomic<bool> done(false);
  std::thread worker([&] {
    work();
    done = true;
  });
  WaitUntil(
      [&] {
        // Runs on the calling thread, so the callback may post messages and write its own fields
        // while the worker is blocked.
        if (!done && while_waiting) while_waiting();
        return done.load();
      },
      kCallTimeout + kProcessTimeout);
  // The lambdas hold references to locals here and in the caller, so the worker must finish before
  // this returns, even when the wait above has timed out. The join also makes the results readable
  // without a lock.
  worker.join();
}

CallOutcome WindowControlSession::Call(const Bytes& call, POINT drag_offset) {
  CallOutcome outcome;
  Await([&] { outcome.reply = orvik_->driver->Send(kWindowControlChannel, call, kCallTimeout); },
        [&] {
          // Once the flag is set the poll finds nothing, so a loop still winding down in the next
          // round gets no second release.
          HWND moving = outcome.ended_move_loop ? nullptr : MovingWindow(gui_thread_);
          if (!moving) return;
          EndMoveLoop(moving, drag_offset);
          outcome.ended_move_loop = true;
        });
  return outcome;
}

CallOutcome WindowControlSession::CallClosingInMoveLoop(const Bytes& call) {
  CallOutcome outcome;
  Await([&] { outcome.reply = orvik_->driver->Send(kWindowControlChannel, call, kCallTimeout); },
        [&] {
          HWND moving = outcome.ended_move_loop ? nullptr : MovingWindow(gui_thread_);
          if (!moving) return;
          PostMessageW(moving, WM_CLOSE, 0, 0);
          // Set when the close is posted, not when the loop has ended.
          outcome.ended_move_loop = true;
        });
  return outcome;
}

WindowControlSession::Together WindowControlSession::CallTogether(const std::vector<Bytes>& calls) {
  Together together;
  DriverServer& driver = *orvik_->driver;
  Await(
      [&] {
        std::vector<std::optional<int64_t>> ids;
        for (const Bytes& call : calls) ids.push_back(driver.Post(kWindowControlChannel, call));
        for (const std::optional<int64_t>& id : ids) {
          // A call that could not be posted keeps its slot as nullopt, so replies[i] belongs to
          // calls[i].
          together.replies.push_back(id ? driver.AwaitReply(*id, kCallTimeout) : std::nullopt);
        }
        // Without this round trip, a duplicate reply still on its way would be missed by the count
        // below.
        driver.Command("stats", {}, kProcessTimeout);
        for (const std::optional<int64_t>& id : ids) {
          if (id) together.extra_replies += driver.PendingReplies(*id);
        }
      },
      nullptr);
  return together;
}

std::optional<Bytes> WindowControlSession::Reply(const std::string& method,
                                                 const EncodableValue& arguments) {
  return Call(CallBytes(method, arguments)).reply;
}

std::optional<DriverServer::CommandOutcome> WindowControlSession::Command(
    const std::string& name, const flutter::EncodableMap& arguments) {
  std::optional<DriverServer::CommandOutcome> outcome;
  Await([&] { outcome = orvik_->driver->Command(name, arguments, kProcessTimeout); }, nullptr);
  return outcome;
}

std::optional<SecondaryWindow> WindowControlSession::NewFlutterWindow(const std::string& title,
                                                                      int width, int height) {
  auto created = Command("createWindow", {{EncodableValue("title"), EncodableValue(title)},
                                          {EncodableValue("width"), EncodableValue(width)},
                                          {EncodableValue("height"), EncodableValue(height)}});
  if (!created || !created->ok) {
    ADD_FAILURE() << "createWindow failed: " << (created ? created->error : "no answer");
    return std::nullopt;
  }
  // The engine shows the window at its first frame; a round trip comes after that.
  Command("stats", {});
  SecondaryWindow window;
  window.view_id = IntValue(MapValue(created->result, "viewId")).value_or(-1);
  window.view = HandleOf(created->result, "viewHwnd");
  window.window = HandleOf(created->result, "windowHwnd");
  return window;
}

bool WindowControlSession::DestroyFlutterWindow(int64_t view_id) {
  auto destroyed = Command("destroyWindow", {{EncodableValue("viewId"), EncodableValue(view_id)}});
  return destroyed && destroyed->ok;
}

std::vector<int64_t> WindowControlSession::ViewIds() {
  std::vector<int64_t> ids;
  auto views = Command("views", {});
  const auto* list =
      views && views->ok ? std::get_if<flutter::EncodableList>(&views->result) : nullptr;
  // A failed command gives an empty list; an entry without an id still counts, as -1.
  for (size_t i = 0; list && i < list->size(); ++i) {
    ids.push_back(IntValue(MapValue((*list)[i], "viewId")).value_or(-1));
  }
  return ids;
}

int64_t WindowControlSession::UnansweredCalls() {
  auto stats = Command("stats", {});
  // -1 means no usable answer, which keeps a failed query apart from a true count of 0.
  if (!stats || !stats->ok) return -1;
  return IntValue(MapValue(stats->result, "unansweredCalls")).value_or(-1);
}

}  // namespace orvik_test
