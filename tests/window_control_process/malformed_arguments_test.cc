// Every method with arguments of every wrong shape: exactly one reply each, the error of the
// method or its default behaviour, and Orvik keeps running. The shapes hold the view of a live
// window wherever they hold an identifier, in a form that must not name it.
#include <gtest/gtest.h>

#include <functional>

#include "support/wait_until.h"
#include "window_control_process/orvik_windows_fixture.h"

namespace orvik_test {
namespace {

using flutter::EncodableList;
using flutter::EncodableValue;

struct Shape {
  const char* name;
  EncodableValue arguments;
};

// The Dart side's invokeMethod without arguments sends null: "none" and "null" are one shape on
// the wire.
std::vector<Shape> Shapes(int64_t live_view) {
  const EncodableValue id = ViewId(live_view);
  const std::string digits = std::to_string(live_view);
  const std::string key = "targetViewId";
  return {
      {"none (null)", EncodableValue()},
      {"a list", EncodableList{EncodableValue(key), id, EncodableValue("childViewId"), id}},
      {"an integer", id},
      {"a string", EncodableValue(digits)},
      {"a map with wrong kinds",
       Arguments({{"targetViewId", EncodableValue(static_cast<double>(live_view))},
                  {"childViewId", EncodableValue(digits)},
                  {"parentViewId", EncodableValue(true)},
                  {"fullscreen", EncodableValue(1)},
                  {"fixedSize", EncodableValue("true")},
                  {"disableMaximizeButton", EncodableValue(1)},
                  {"showSystemTitleBar", EncodableValue(0)},
                  {"darkWindowTitleBar", EncodableList{EncodableValue(true)}}})},
      {"a map of nulls", Arguments({{"targetViewId", EncodableValue()},
                                    {"childViewId", EncodableValue()},
                                    {"parentViewId", EncodableValue()},
                                    {"fullscreen", EncodableValue()},
                                    {"showSystemTitleBar", EncodableValue()}})},
      // Only string keys count: the same name as bytes or in a list is another key.
      {"a map without the keys",
       EncodableValue(
           flutter::EncodableMap{{EncodableValue("viewId"), id},
                                 {EncodableValue("TargetViewId"), id},
                                 {EncodableValue(std::vector<uint8_t>(key.begin(), key.end())), id},
                                 {EncodableValue(EncodableList{EncodableValue(key)}), id}})},
      {"unknown views", Arguments({{"targetViewId", EncodableValue(int64_t{1} << 40)},
                                   {"childViewId", ViewId(-7)},
                                   {"parentViewId", ViewId(424242)}})},
  };
}

// One method of the sweep: what every shape gets back, and for the methods on the current
// window the default behaviour, checked on the main window and then undone.
struct Row {
  const char* method;
  Bytes reply;
  std::function<void()> before;  // sets the main window up so that the effect shows
  std::function<void()> check;   // checks the effect and puts the main window back
};

class MalformedArgumentsTest : public OrvikWindowsTest {
 protected:
  void MoveMainTo(LONG left, LONG top) {
    SetWindowPos(main_window(), nullptr, left, top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void RestoreMain() {
    ShowWindow(main_window(), SW_RESTORE);
    MoveMainTo(home_.left, home_.top);
  }
  std::vector<Row> CurrentWindowRows();
  std::vector<Row> Rows();

  Box home_;
};

std::vector<Row> MalformedArgumentsTest::CurrentWindowRows() {
  HWND main = main_window();
  const Box work = WorkAreaOf(main);
  return {
      {"focusCurrentWindow", kNullReply, [main] { ShowWindow(main, SW_MINIMIZE); },
       [main] {
         EXPECT_FALSE(IsIconic(main));
         EXPECT_EQ(GetForegroundWindow(), main);
       }},
      // "closeCurrentWindow" closes the main window whatever it is given, which ends Orvik: it
      // has a test of its own.
      {"minimizeCurrentWindow", kNullReply, nullptr,
       [this, main] {
         EXPECT_TRUE(IsIconic(main));
         RestoreMain();
       }},
      {"maximizeCurrentWindow", kNullReply, nullptr,
       [this, main] {
         EXPECT_TRUE(IsZoomed(main));
         RestoreMain();
       }},
      {"unmaximizeCurrentWindow", kNullReply, [main] { ShowWindow(main, SW_MAXIMIZE); },
       [this, main] { EXPECT_EQ(FactsOf(main).rect, home_); }},
      {"centerCurrentWindowRestoreBounds", kNullReply,
       [this, work] { MoveMainTo(work.left + 10, work.top + 20); },
       [this, main, work] {
         const Box centred = CentredIn(work, home_.width(), home_.height());
         EXPECT_EQ(NormalBox(main), InWorkspace(centred));
         if (WinePlacesLikeWindows()) {
           EXPECT_EQ(WindowBox(main), centred);
         }
         RestoreMain();
       }},
      {"isCurrentWindowMaximized", kFalseReply, nullptr, nullptr},
      // Only the boolean true enters fullscreen: every shape leaves it.
      {"setCurrentWindowFullscreen", kNullReply,
       [this, main] {
         ASSERT_EQ(
             Reply("setCurrentWindowFullscreen", Arguments({{"fullscreen", EncodableValue(true)}})),
             kNullReply);
         ASSERT_EQ(WindowBox(main), MonitorBoxOf(main));
       },
       [this, main] {
         EXPECT_EQ(WindowBox(main), home_);
         EXPECT_EQ(Reply("isCurrentWindowFullscreen"), kFalseReply);
       }},
      {"isCurrentWindowFullscreen", kFalseReply, nullptr, nullptr},
      // The drag's move loop is ended by the session; the check is that it ran.
      {"startCurrentWindowDrag", kNullReply, nullptr, nullptr},
      {"prepareNextWindowSpawnOnCurrentScreen", kNullReply, nullptr, nullptr},
      {"prepareNextWindowSpawnOnParentByViewId", kNullReply, nullptr, nullptr},
      {"prepareNextWindowChrome", kNullReply, nullptr, nullptr},
  };
}

std::vector<Row> MalformedArgumentsTest::Rows() {
  std::vector<Row> rows = CurrentWindowRows();
  for (const char* method :
       {"closeWindowByViewId", "minimizeWindowByViewId", "maximizeWindowByViewId",
        "unmaximizeWindowByViewId", "centerWindowRestoreBoundsByViewId",
        "isWindowMaximizedByViewId", "setWindowFullscreenByViewId", "isWindowFullscreenByViewId",
        "startWindowDragByViewId", "centerWindowOnCurrentScreen", "activateWindowByViewId",
        "configureWindowChromeByViewId"}) {
    rows.push_back({method, kNoTargetReply, nullptr, nullptr});
  }
  rows.push_back({"centerWindowOnParentByViewId", kNoTargetOrParentReply, nullptr, nullptr});
  rows.push_back({"bindChildWindowToParentByViewId", kNoChildOrParentReply, nullptr, nullptr});
  return rows;
}

TEST_F(MalformedArgumentsTest, EveryMethodAnswersEveryShapeOnceWithItsErrorOrItsDefault) {
  home_ = WindowBox(main_window());
  // A live custom-chrome window: it takes no prepared chrome and must never be acted on.
  auto live = NewWindow("live", 500, 300);
  ASSERT_TRUE(live);
  ASSERT_EQ(Reply("configureWindowChromeByViewId",
                  Arguments({{"targetViewId", ViewId(live->view_id)},
                             {"showSystemTitleBar", EncodableValue(false)}})),
            kNullReply);
  const WindowFacts live_facts = FactsOf(live->window);
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 26u);  // all but "closeCurrentWindow"

  for (const Row& row : rows) {
    for (const Shape& shape : Shapes(live->view_id)) {
      SCOPED_TRACE(std::string(row.method) + " with " + shape.name);
      if (row.before) row.before();
      const WindowFacts main_facts = FactsOf(main_window());
      CallOutcome outcome = session_->Call(CallBytes(row.method, shape.arguments));
      ASSERT_TRUE(outcome.reply) << "no reply";
      EXPECT_EQ(*outcome.reply, row.reply) << Hex(*outcome.reply);
      EXPECT_EQ(outcome.ended_move_loop, std::string(row.method) == "startCurrentWindowDrag");
      if (row.check) {
        row.check();
      } else if (!row.before) {
        EXPECT_EQ(FactsOf(main_window()), main_facts);
      }
      EXPECT_EQ(FactsOf(live->window), live_facts);
      ASSERT_TRUE(session_->orvik().process->IsRunning());
    }
  }
  EXPECT_EQ(session_->UnansweredCalls(), 0);
  EXPECT_EQ(WindowBox(main_window()), home_);

  // What the preparing rows left behind goes to the next window, which the live window (with
  // its custom chrome) never took.
  auto next = NewWindow("next", 400, 300);
  ASSERT_TRUE(next);
  EXPECT_FALSE(IsWindowVisible(next->window));
  EXPECT_EQ(StyleOf(next->window) & WS_CLIPCHILDREN, WS_CLIPCHILDREN);
  EXPECT_EQ(FactsOf(live->window), live_facts);
}

TEST_F(MalformedArgumentsTest, MalformedPreparationsHoldTheNextWindowWithTheDefaultFrame) {
  for (const Shape& shape : Shapes(0)) {
    SCOPED_TRACE(shape.name);
    ASSERT_EQ(Reply("prepareNextWindowChrome", shape.arguments), kNullReply);
    ASSERT_EQ(Reply("prepareNextWindowSpawnOnParentByViewId", shape.arguments), kNullReply);
    auto window = NewWindow("spawned", 400, 300);
    ASSERT_TRUE(window);
    EXPECT_FALSE(IsWindowVisible(window->window));
    // The default options: the system frame, resizable, with its maximise box; and the
    // chrome's own clipping styles show that they were applied.
    const LONG_PTR expected = WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
    EXPECT_EQ(StyleOf(window->window) & expected, expected);
    EXPECT_EQ(Reply("activateWindowByViewId", Target(window->view_id)), kNullReply);
    EXPECT_TRUE(IsWindowVisible(window->window));
    ASSERT_TRUE(session_->DestroyFlutterWindow(window->view_id));
  }
}

}  // namespace
}  // namespace orvik_test
