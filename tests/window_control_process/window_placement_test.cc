// Centring a window on the current screen or on its parent, and binding a window to an owner.
#include <gtest/gtest.h>

#include "window_control_process/orvik_windows_fixture.h"

namespace orvik_test {
namespace {

using flutter::EncodableValue;

// SWP_NOSIZE makes the system ignore the zero width and height. The other flags keep the stacking
// order and the activation, which the tests check afterwards.
void MoveTo(HWND window, LONG left, LONG top) {
  SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

class WindowPlacementTest : public OrvikWindowsTest {};

TEST_F(WindowPlacementTest, CentringOnTheCurrentScreenUsesTheForegroundWindowsWorkArea) {
  // An odd size brings rounding into play: 1920 - 517 leaves 1403, which has no whole half.
  auto window = NewWindow("centred", 517, 333);
  ASSERT_TRUE(window);
  // The main window has to be in front, since the expected place is taken from its work area and
  // the test later checks that it kept the foreground.
  ASSERT_EQ(Reply("focusCurrentWindow"), kNullReply);
  MoveTo(window->window, 3, 4);
  const Box size = WindowBox(window->window);

  EXPECT_EQ(Reply("centerWindowOnCurrentScreen", Target(window->view_id)), kNullReply);
  EXPECT_EQ(WindowBox(window->window),
            CentredIn(WorkAreaOf(main_window()), size.width(), size.height()));
  // Neither activated nor raised.
  EXPECT_EQ(GetForegroundWindow(), main_window());
  EXPECT_EQ(Reply("centerWindowOnCurrentScreen", Target(777)), kNoTargetReply);
}

TEST_F(WindowPlacementTest, CentringOnTheParentUsesTheParentsWholeWindowRectangle) {
  auto window = NewWindow("child", 301, 201);
  ASSERT_TRUE(window);
  MoveTo(window->window, 5, 6);
  // Serves twice: its width and height give the expected centred box, and the failing cases
  // compare with the whole box. The window is therefore put back at (5, 6) before they run.
  const Box size = WindowBox(window->window);
  const Box parent = WindowBox(main_window());

  EXPECT_EQ(
      Reply("centerWindowOnParentByViewId",
            Arguments({{"targetViewId", ViewId(window->view_id)}, {"parentViewId", ViewId(0)}})),
      kNullReply);
  // A parent with left edge 100 and width 800 puts a child 300 wide at 100 + (800 - 300) / 2 =
  // 350.
  EXPECT_EQ(WindowBox(window->window), CentredIn(parent, size.width(), size.height()));

  // A missing or unknown parent, or an unknown target: one error, and nothing moves.
  MoveTo(window->window, 5, 6);
  // Case #2 gives the parent as the double 0.0, which must not pass for view 0, the main window.
  // Cases #0 and #4 leave out the parent and the target.
  const EncodableValue failing[] = {
      Target(window->view_id),
      Arguments({{"targetViewId", ViewId(window->view_id)}, {"parentViewId", ViewId(31337)}}),
      Arguments({{"targetViewId", ViewId(window->view_id)}, {"parentViewId", EncodableValue(0.0)}}),
      Arguments({{"targetViewId", ViewId(31337)}, {"parentViewId", ViewId(0)}}),
      Arguments({{"parentViewId", ViewId(0)}}),
  };
  for (const EncodableValue& arguments : failing) {
    // The loop variable is a reference into the array, so the difference of the addresses is the
    // index of the case; with a copy it would mean nothing.
    SCOPED_TRACE("case #" + std::to_string(&arguments - failing));
    EXPECT_EQ(Reply("centerWindowOnParentByViewId", arguments), kNoTargetOrParentReply);
    EXPECT_EQ(WindowBox(window->window), size);
  }
}

TEST_F(WindowPlacementTest, BindingMakesTheParentTheOwnerAndRaisesTheChildWithoutActivating) {
  auto child = NewWindow("bound child", 400, 300);
  auto parent = NewWindow("owner", 500, 400);
  ASSERT_TRUE(child && parent);
  // Puts the parent on top first, so a child found above it later was raised by the binding.
  ASSERT_EQ(Reply("activateWindowByViewId", Target(parent->view_id)), kNullReply);
  ASSERT_EQ(UpperOf(child->window, parent->window), parent->window);

  EXPECT_EQ(Reply("bindChildWindowToParentByViewId",
                  Arguments({{"childViewId", ViewId(child->view_id)},
                             {"parentViewId", ViewId(parent->view_id)}})),
            kNullReply);
  EXPECT_EQ(GetWindow(child->window, GW_OWNER), parent->window);
  EXPECT_EQ(UpperOf(child->window, parent->window), child->window);
  // The parent was activated before the call, so its keeping the foreground shows that the child
  // was raised without being activated.
  EXPECT_EQ(GetForegroundWindow(), parent->window);
  // That it stays above its owner from then on is the system's doing, which Wine does not keep
  // for these windows when the owner is activated.

  // Rebinding to the main window moves the ownership.
  EXPECT_EQ(
      Reply("bindChildWindowToParentByViewId",
            Arguments({{"childViewId", ViewId(child->view_id)}, {"parentViewId", ViewId(0)}})),
      kNullReply);
  // A window has one owner at a time, so this also shows that the first parent has lost the child.
  EXPECT_EQ(GetWindow(child->window, GW_OWNER), main_window());
}

TEST_F(WindowPlacementTest, ABindingThatCannotBeMadeChangesNoOwner) {
  auto child = NewWindow("child", 400, 300);
  auto parent = NewWindow("parent", 500, 400);
  ASSERT_TRUE(child && parent);
  // Makes one valid binding first, so that a refused call has an owner it could wrongly change or
  // clear.
  ASSERT_EQ(Reply("bindChildWindowToParentByViewId",
                  Arguments({{"childViewId", ViewId(child->view_id)},
                             {"parentViewId", ViewId(parent->view_id)}})),
            kNullReply);
  const EncodableValue child_id = ViewId(child->view_id);
  const EncodableValue parent_id = ViewId(parent->view_id);
  // Each entry lacks a usable child or parent: an id is missing, unknown or given as a string, or
  // both are known but would make a circle.
  const EncodableValue refused[] = {
      Arguments({{"childViewId", child_id}}),
      Arguments({{"parentViewId", parent_id}}),
      Arguments({{"childViewId", ViewId(4040)}, {"parentViewId", parent_id}}),
      Arguments({{"childViewId", child_id}, {"parentViewId", EncodableValue("1")}}),
      // A window cannot own itself, nor own its own owner.
      Arguments({{"childViewId", child_id}, {"parentViewId", child_id}}),
      Arguments({{"childViewId", parent_id}, {"parentViewId", child_id}}),
      EncodableValue(),
  };
  for (const EncodableValue& arguments : refused) {
    SCOPED_TRACE("case #" + std::to_string(&arguments - refused));
    EXPECT_EQ(Reply("bindChildWindowToParentByViewId", arguments), kNoChildOrParentReply);
    EXPECT_EQ(GetWindow(child->window, GW_OWNER), parent->window);
    // Case #5 asks for the binding in reverse, which would show on the parent and not on the
    // child, so both owners are checked.
    EXPECT_EQ(GetWindow(parent->window, GW_OWNER), nullptr);
  }
}

}  // namespace
}  // namespace orvik_test
