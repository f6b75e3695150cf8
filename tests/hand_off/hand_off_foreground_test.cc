// The second start's part in bringing the running copy forward under Windows' foreground lock.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

#include "foreground_lock.h"
#include "hand_off.h"
#include "support/wait_until.h"

namespace orvik_test {
namespace {

// A window taking hand-offs on a thread of its own, as the running copy's main window does in its
// process: it answers 1 and notes whether its process could already take the foreground.
class RecordTaker {
 public:
  explicit RecordTaker(const ForegroundLock& lock) : lock_(lock), thread_([this] { Run(); }) {
    WaitUntil([this] { return window_.load() != nullptr; }, std::chrono::seconds(10));
  }
  ~RecordTaker() {
    PostMessageW(window_, WM_CLOSE, 0, 0);
    thread_.join();
  }
  RecordTaker(const RecordTaker&) = delete;
  RecordTaker& operator=(const RecordTaker&) = delete;

  HWND window() const { return window_; }
  int records() const { return records_; }
  bool allowed_at_first_record() const { return allowed_at_first_record_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<RecordTaker*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_COPYDATA && self) {
      if (self->records_++ == 0) {
        self->allowed_at_first_record_ = self->lock_.Allows(GetCurrentProcessId());
      }
      return 1;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wparam, lparam);
  }

  void Run() {
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = &Procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"orvik record taker";
    RegisterClassW(&window_class);
    HWND window =
        CreateWindowExW(0, window_class.lpszClassName, L"taker", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        200, 200, 400, 300, nullptr, nullptr, window_class.hInstance, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    window_ = window;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  }

  const ForegroundLock& lock_;
  std::atomic<HWND> window_{nullptr};
  std::atomic<int> records_{0};
  std::atomic<bool> allowed_at_first_record_{false};
  std::thread thread_;
};

// The running copy focuses its window as soon as it has the link: it may, only if the second
// start allowed its process before it sent the link.
TEST(HandOffForegroundTest, TheSecondStartLetsTheRunningCopyTakeTheForegroundBeforeItSends) {
  ForegroundLock lock(/*started_by_foreground_process=*/true);
  RecordTaker taker(lock);
  ASSERT_NE(taker.window(), nullptr);
  ASSERT_TRUE(HandOffArgument(taker.window(), "orvik://open?id=7"));
  EXPECT_EQ(taker.records(), 1);
  EXPECT_TRUE(taker.allowed_at_first_record());
  EXPECT_EQ(GetForegroundWindow(), taker.window());
}

}  // namespace
}  // namespace orvik_test
