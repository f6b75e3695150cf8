#ifndef ORVIK_TESTS_HAND_OFF_LOOK_ALIKE_WINDOW_H_
#define ORVIK_TESTS_HAND_OFF_LOOK_ALIKE_WINDOW_H_

#include <windows.h>

#include <string>
#include <vector>

namespace orvik_test {

// A hidden window of this process with any class name (the main window's too: this process
// registers it with a window procedure of its own) and any title. It keeps every copy-data record
// it receives and answers each with a fixed result.
class LookAlikeWindow {
 public:
  struct Options {
    std::wstring class_name;
    std::wstring title;
    LRESULT copy_data_answer = 1;
    bool message_only = false;
  };

  explicit LookAlikeWindow(const Options& options);
  ~LookAlikeWindow();
  LookAlikeWindow(const LookAlikeWindow&) = delete;
  LookAlikeWindow& operator=(const LookAlikeWindow&) = delete;

  HWND handle() const { return handle_; }
  // The bytes of each record received, in order.
  const std::vector<std::string>& received() const { return received_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  LRESULT copy_data_answer_;
  HWND handle_ = nullptr;
  std::vector<std::string> received_;
};

}  // namespace orvik_test

#endif  // ORVIK_TESTS_HAND_OFF_LOOK_ALIKE_WINDOW_H_
