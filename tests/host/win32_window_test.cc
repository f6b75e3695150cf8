/*
 * Drives a Win32Window inside the test process, through its methods and through messages sent
 * straight to its handle, and checks the native window that results. A recording subclass counts
 * the creation and teardown hooks, so a test can compare the counts before and after a step. The
 * tests share the thread's message queue and the registration of the window class, which is why
 * the quit check also removes the message it finds.
 */
#include "win32_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/test_bed.h"

namespace {

constexpr wchar_t kClassName[] = L"FLUTTER_RUNNER_WIN32_WINDOW";

// Counts the hooks, and can refuse creation.
class RecordingWindow : public Win32Window {
 public:
  int created = 0;
  int teardowns = 0;
  // Stays -1 until the creation hook has run, which tells "never created" from "no teardown
  // before".
  int teardowns_before_first_creation = -1;
  bool accept_creation = true;

 protected:
  bool OnCreated() override {
    // Only the first creation takes the snapshot; a second Create on the same object leaves it as
    // it was.
    if (created++ == 0) {
      teardowns_before_first_creation = teardowns;
    }
    return accept_creation;
  }
  void OnTeardown() override { ++teardowns; }
};

// A WS_CHILD window cannot be created without a parent, so it starts under the message-only parent
// until AttachContent moves it into the window under test.
HWND CreateChild() {
  return CreateWindowExW(0, L"STATIC", L"content", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                         HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
}

RECT WindowRect(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect;
}

bool QuitMessagePosted() {
  MSG message;
  // Taking the message out keeps it from being counted again by the next check on this thread.
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

bool ClassRegistered() {
  WNDCLASSEXW info = {};
  info.cbSize = sizeof(info);
  return GetClassInfoExW(GetModuleHandleW(nullptr), kClassName, &info) != 0;
}

TEST(Win32WindowTest, CreatesAHiddenWindowOfTheHostClass) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create(L"Orvik test", {10, 20}, {400, 300}));
  HWND handle = window.Handle();
  ASSERT_TRUE(IsWindow(handle));
  EXPECT_FALSE(IsWindowVisible(handle));

  wchar_t class_name[64] = {};
  GetClassNameW(handle, class_name, 64);
  EXPECT_STREQ(class_name, kClassName);
  wchar_t title[64] = {};
  GetWindowTextW(handle, title, 64);
  EXPECT_STREQ(title, L"Orvik test");
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE)), 0x06CF0000u);
  // Windows adds this edge style by itself to a window with such a frame, so it is masked out.
  EXPECT_EQ(GetWindowLongPtrW(handle, GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, 0);

  // Origin and size scaled by the monitor's DPI: 1 at 96, 1.5 at 144.
  const UINT dpi = orvik_test::CurrentTestBed().dpi;
  ASSERT_TRUE(dpi == 96 || dpi == 144) << dpi;
  // At 144 DPI the left edge is 10 * 1.5 = 15 and the right one 15 + 400 * 1.5 = 615; the bottom
  // is 30 + 300 * 1.5 = 480.
  const RECT expected = dpi == 96 ? RECT{10, 20, 410, 320} : RECT{15, 30, 615, 480};
  RECT rect = WindowRect(handle);
  EXPECT_EQ(rect.left, expected.left);
  EXPECT_EQ(rect.top, expected.top);
  EXPECT_EQ(rect.right, expected.right);
  EXPECT_EQ(rect.bottom, expected.bottom);

  EXPECT_EQ(GetClassLongPtrW(handle, GCL_STYLE), CS_HREDRAW | CS_VREDRAW);
  LOGBRUSH brush = {};
  GetObjectW(reinterpret_cast<HBRUSH>(GetClassLongPtrW(handle, GCLP_HBRBACKGROUND)), sizeof(brush),
             &brush);
  EXPECT_EQ(brush.lbColor, RGB(38, 38, 38));

  EXPECT_EQ(window.created, 1);
  // The teardown hook runs once even before the first creation, so an override must cope with
  // having nothing to release.
  EXPECT_EQ(window.teardowns_before_first_creation, 1);
}

TEST(Win32WindowTest, RefusedCreationLeavesTheWindowUntilDestroy) {
  RecordingWindow window;
  window.accept_creation = false;
  EXPECT_FALSE(window.Create(L"refused", {0, 0}, {200, 100}));
  HWND handle = window.Handle();
  EXPECT_TRUE(IsWindow(handle));
  window.Destroy();
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(window.Handle(), nullptr);
}

TEST(Win32WindowTest, ContentFillsTheClientAreaAndFollowsIt) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create(L"content", {0, 0}, {500, 400}));
  // Before any content, WM_SIZE only answers 0.
  EXPECT_EQ(SendMessageW(window.Handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(10, 10)), 0);

  HWND content = CreateChild();
  window.AttachContent(content);
  EXPECT_EQ(GetParent(content), window.Handle());
  EXPECT_EQ(GetFocus(), content);
  auto expect_fills = [&] {
    RECT client = window.ClientArea();
    RECT child = {};
    GetClientRect(content, &child);
    // A count of 2 treats the rectangle as two points. Mapped into the parent's coordinates, a
    // child of the right size at the wrong offset fails too.
    MapWindowPoints(content, window.Handle(), reinterpret_cast<POINT*>(&child), 2);
    EXPECT_TRUE(EqualRect(&client, &child));
  };
  expect_fills();
  // 640 by 480 is the outer size, frame included, so the check compares with the current client
  // area and not with these numbers.
  SetWindowPos(window.Handle(), nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER);
  expect_fills();
}

TEST(Win32WindowTest, ActivationFocusesTheContentAndDeactivationDoesNot) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create(L"focus", {0, 0}, {300, 200}));
  HWND content = CreateChild();
  window.AttachContent(content);

  // Attaching gave the content the focus; it is moved away first, or the checks could not tell
  // whether the message changed anything.
  SetFocus(window.Handle());
  SendMessageW(window.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(GetFocus(), window.Handle());
  for (WPARAM state : {WA_ACTIVE, WA_CLICKACTIVE}) {
    SetFocus(window.Handle());
    EXPECT_EQ(SendMessageW(window.Handle(), WM_ACTIVATE, state, 0), 0);
    EXPECT_EQ(GetFocus(), content) << "activation state " << state;
  }
}

TEST(Win32WindowTest, DpiChangeTakesExactlyTheSuggestedRectangle) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create(L"dpi", {0, 0}, {300, 200}));
  // 800 by 600 matches neither the created 300 by 200 nor its 450 by 300 at 144 DPI, so only use
  // of the suggested rectangle can pass.
  RECT suggested = {100, 120, 900, 720};
  EXPECT_EQ(SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                         reinterpret_cast<LPARAM>(&suggested)),
            0);
  RECT rect = WindowRect(window.Handle());
  EXPECT_TRUE(EqualRect(&rect, &suggested));
  // Taking the new rectangle must neither activate nor show a window that is still hidden.
  EXPECT_NE(GetActiveWindow(), window.Handle());
  EXPECT_FALSE(IsWindowVisible(window.Handle()));
}

TEST(Win32WindowTest, ClosingPostsQuitOnlyWithExitOnClose) {
  // The true case goes first, and its check removes the quit message; a leftover one would make
  // the false case fail.
  for (bool exit_on_close : {true, false}) {
    RecordingWindow window;
    ASSERT_TRUE(window.Create(L"close", {0, 0}, {300, 200}));
    window.SetExitOnClose(exit_on_close);
    HWND handle = window.Handle();
    // Taken after Create, which runs the hook itself. Closing by message then adds one call, where
    // Destroy adds two.
    int teardowns = window.teardowns;
    SendMessageW(handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(window.Handle(), nullptr);
    EXPECT_EQ(window.teardowns, teardowns + 1);
    EXPECT_EQ(QuitMessagePosted(), exit_on_close);
  }
}

TEST(Win32WindowTest, DestroyRunsTheTeardownHookTwiceAndPostsQuit) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create(L"destroy", {0, 0}, {300, 200}));
  window.SetExitOnClose(true);
  int teardowns = window.teardowns;
  window.Destroy();
  // Once from Destroy itself and once from the WM_DESTROY that DestroyWindow delivers.
  EXPECT_EQ(window.teardowns, teardowns + 2);
  EXPECT_TRUE(QuitMessagePosted());
}

TEST(Win32WindowTest, CreatingAgainReplacesTheEarlierWindow) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create(L"first", {0, 0}, {300, 200}));
  window.SetExitOnClose(true);
  HWND first = window.Handle();
  // The old window's destruction posts a quit message although the object lives on with a new
  // window. Code that replaces a window while a message loop runs has to reckon with that when
  // exit-on-close is set.
  ASSERT_TRUE(window.Create(L"second", {0, 0}, {300, 200}));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(window.Handle()));
  EXPECT_NE(window.Handle(), first);
  EXPECT_TRUE(QuitMessagePosted());
  EXPECT_EQ(window.created, 2);
}

// The inner blocks set the lifetimes: the class must outlive |second| but not |window|. This holds
// only while no other object of the kind is alive in the process.
TEST(Win32WindowTest, TheLastObjectUnregistersTheClass) {
  {
    RecordingWindow window;
    ASSERT_TRUE(window.Create(L"one", {0, 0}, {300, 200}));
    EXPECT_TRUE(ClassRegistered());
    {
      RecordingWindow second;
      ASSERT_TRUE(second.Create(L"two", {0, 0}, {300, 200}));
    }
    // Another object still lives.
    EXPECT_TRUE(ClassRegistered());
  }
  EXPECT_FALSE(ClassRegistered());
  // A new object after the last one has gone must register the class afresh, or its creation would
  // fail.
  RecordingWindow again;
  ASSERT_TRUE(again.Create(L"again", {0, 0}, {300, 200}));
  EXPECT_TRUE(ClassRegistered());
}

}  // namespace
