#ifndef ORVIK_TESTS_WINDOW_CONTROL_WINDOW_CONTROL_FIXTURE_H_
#define ORVIK_TESTS_WINDOW_CONTROL_WINDOW_CONTROL_FIXTURE_H_

#include <gtest/gtest.h>
#include <windows.h>

#include <utility>
#include <vector>

namespace window_control_test {

// Takes the place of DwmSetWindowAttribute while it lives: records every call and fails the
// calls it is told to.
class DwmRecorder {
 public:
  struct Call {
    HWND window;
    DWORD attribute;
    DWORD value;
    DWORD size;
  };

  DwmRecorder();
  ~DwmRecorder();
  DwmRecorder(const DwmRecorder&) = delete;
  DwmRecorder& operator=(const DwmRecorder&) = delete;

  // Calls setting |attribute| to |value| return E_INVALIDARG.
  void Fail(DWORD attribute, DWORD value) { failing_.emplace_back(attribute, value); }
  // (attribute, value) of every call for |window|, in order.
  std::vector<std::pair<DWORD, DWORD>> CallsFor(HWND window) const;

  std::vector<Call> calls;

 private:
  static HRESULT WINAPI Record(HWND window, DWORD attribute, LPCVOID value, DWORD size);

  std::vector<std::pair<DWORD, DWORD>> failing_;
};

// The attribute calls of the dark caption, when every one succeeds.
std::vector<std::pair<DWORD, DWORD>> DarkCaptionCalls();

// Clears the process-wide window-control state before and after each test.
class WindowControlTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace window_control_test

#endif  // ORVIK_TESTS_WINDOW_CONTROL_WINDOW_CONTROL_FIXTURE_H_
