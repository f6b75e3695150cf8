/*
 * Checks how HandOffArgument delivers a string to a window as a WM_COPYDATA record, and what it
 * does to that window afterwards. Each test creates its RecordingWindow targets on its own thread;
 * Proc stores the record while HandOffArgument is still running, so the test can examine it after
 * the call. The window's answer decides the outcome: after a 1 the target is restored if minimised
 * and brought to the front, while the other answers tried leave it as it was.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "hand_off.h"
#include "support/wait_until.h"

namespace {

// A plain top-level window that keeps what arrives in WM_COPYDATA while the record is readable.
class RecordingWindow {
 public:
  struct Received {
    HWND sender;
    ULONG_PTR tag;
    DWORD size;
    std::string bytes;
    // Sampled inside the handler, because the state after the call cannot show whether the record
    // or the restore came first.
    BOOL iconic_while_handling;
  };

  // |answer| is the result of every WM_COPYDATA.
  explicit RecordingWindow(LRESULT answer = 1) : answer_(answer) {
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = Proc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"HandOffRecordingWindow";
    // For a second window the class already exists and this call fails; the earlier registration,
    // with the same Proc, serves both.
    RegisterClassW(&window_class);
    handle_ =
        CreateWindowExW(0, window_class.lpszClassName, L"Hand-off target", WS_OVERLAPPEDWINDOW, 100,
                        100, 400, 300, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  }
  ~RecordingWindow() { DestroyWindow(handle_); }

  HWND handle() const { return handle_; }
  const std::vector<Received>& received() const { return received_; }

 private:
  // Windows passes no object to a window procedure, so the pointer given to CreateWindowExW is
  // stored in the window's user data at WM_NCCREATE. Messages that arrive earlier find a null
  // pointer and take the default path.
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_COPYDATA && self) {
      const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
      // The record's memory is valid only while the message is handled, so the bytes are copied.
      // The explicit length keeps inner NUL bytes and the terminator.
      self->received_.push_back(
          {reinterpret_cast<HWND>(wparam), record->dwData, record->cbData,
           std::string(static_cast<const char*>(record->lpData), record->cbData),
           IsIconic(window)});
      return self->answer_;
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }

  LRESULT answer_;
  HWND handle_ = nullptr;
  std::vector<Received> received_;
};

TEST(HandOffRecordTest, TheTagIsOrvikWithTheOHighest) {
  EXPECT_EQ(kHandOffTag, 0x4F5256494Bu);
  COPYDATASTRUCT record = {};
  record.dwData = kHandOffTag;
  unsigned char bytes[sizeof(record.dwData)] = {};
  std::memcpy(bytes, &record.dwData, sizeof(bytes));
  const unsigned char expected[8] = {0x4B, 0x49, 0x56, 0x52, 0x4F, 0x00, 0x00, 0x00};
  // The comparison below reads eight bytes, so dwData must be that wide, as it is in a 64-bit
  // build. The lowest byte comes first in memory, which puts 0x4B at the front.
  ASSERT_EQ(sizeof(bytes), sizeof(expected));
  EXPECT_EQ(std::memcmp(bytes, expected, sizeof(expected)), 0);
}

TEST(HandOffRecordTest, SendsTheBytesAndTheirTerminatorWithTheTag) {
  RecordingWindow target;
  ASSERT_NE(target.handle(), nullptr);
  struct Case {
    std::string argument;
    DWORD size;
  };
  const Case cases[] = {
      {"orvik://a", 10},
      {"--pid=42", 9},
      {"orvik://\xc3\xbc\xe4\xb8\xad", 14},  // bytes, not characters, are counted
      {std::string("a\0b", 3), 4},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(HandOffArgument(target.handle(), c.argument));
  }
  ASSERT_EQ(target.received().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const RecordingWindow::Received& got = target.received()[i];
    // The sender travels in wparam, and the hand-off names no window there.
    EXPECT_EQ(got.sender, nullptr);
    EXPECT_EQ(got.tag, kHandOffTag);
    EXPECT_EQ(got.size, cases[i].size);
    EXPECT_EQ(got.bytes, cases[i].argument + '\0') << "case #" << i;
  }
}

TEST(HandOffRecordTest, RestoresAMinimisedTargetAfterSendingAndBringsItToTheFront) {
  RecordingWindow target;
  RecordingWindow other;
  ShowWindow(target.handle(), SW_SHOWNORMAL);
  ShowWindow(other.handle(), SW_SHOWNORMAL);
  // The other window must be in front and the target minimised before the call, or the checks at
  // the end could pass without the hand-off doing anything.
  ShowWindow(target.handle(), SW_MINIMIZE);
  SetForegroundWindow(other.handle());
  BringWindowToTop(other.handle());
  ASSERT_TRUE(IsIconic(target.handle()));

  EXPECT_TRUE(HandOffArgument(target.handle(), "orvik://a"));
  orvik_test::PumpMessages();
  ASSERT_EQ(target.received().size(), 1u);
  // The record reached the window before it was restored.
  EXPECT_TRUE(target.received()[0].iconic_while_handling);
  EXPECT_FALSE(IsIconic(target.handle()));
  EXPECT_TRUE(IsWindowVisible(target.handle()));
  EXPECT_EQ(GetForegroundWindow(), target.handle());
}

TEST(HandOffRecordTest, LeavesATargetThatIsNotMinimisedInItsState) {
  RecordingWindow target;
  RecordingWindow other;
  // Restoring a maximised window would return it to its normal size, so IsZoomed afterwards shows
  // that no restore took place.
  ShowWindow(target.handle(), SW_SHOWMAXIMIZED);
  ShowWindow(other.handle(), SW_SHOWNORMAL);
  SetForegroundWindow(other.handle());
  ASSERT_TRUE(IsZoomed(target.handle()));

  EXPECT_TRUE(HandOffArgument(target.handle(), "orvik://a"));
  orvik_test::PumpMessages();
  EXPECT_TRUE(IsZoomed(target.handle()));
  EXPECT_EQ(GetForegroundWindow(), target.handle());
}

TEST(HandOffRecordTest, ATargetThatDoesNotAnswerOneHasNotTakenTheRecordAndStaysWhereItIs) {
  // 2 and -1 are nonzero, so a test for mere truth would accept them; only an answer of exactly 1
  // counts.
  const LRESULT answers[] = {0, 2, -1};
  for (LRESULT answer : answers) {
    RecordingWindow target(answer);
    RecordingWindow other;
    ShowWindow(target.handle(), SW_SHOWNORMAL);
    ShowWindow(other.handle(), SW_SHOWNORMAL);
    ShowWindow(target.handle(), SW_MINIMIZE);
    SetForegroundWindow(other.handle());
    ASSERT_TRUE(IsIconic(target.handle()));

    EXPECT_FALSE(HandOffArgument(target.handle(), "orvik://a")) << "answer " << answer;
    orvik_test::PumpMessages();
    // The record did arrive once; it is the answer that makes the hand-off fail, and there is no
    // second attempt.
    EXPECT_EQ(target.received().size(), 1u);
    EXPECT_TRUE(IsIconic(target.handle())) << "answer " << answer;
    EXPECT_EQ(GetForegroundWindow(), other.handle()) << "answer " << answer;
  }
}

TEST(HandOffRecordTest, AWindowThatIsGoneHasNotTakenTheRecord) {
  // The inner scope destroys the window and leaves a handle that was valid but no longer names
  // one.
  HWND gone = nullptr;
  {
    RecordingWindow target;
    gone = target.handle();
  }
  ASSERT_FALSE(IsWindow(gone));
  EXPECT_FALSE(HandOffArgument(gone, "orvik://a"));
}

}  // namespace
