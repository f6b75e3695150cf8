#ifndef ORVIK_TESTS_MONITORS_DISPLAY_SETTINGS_H_
#define ORVIK_TESTS_MONITORS_DISPLAY_SETTINGS_H_

#include <windows.h>

namespace orvik_test {

// Applies the first mode that |device| lists, as an application changing the resolution does;
// the result of ChangeDisplaySettingsExW, or DISP_CHANGE_FAILED when no mode is listed. Wine
// lists exactly one per display (the primary's size) and refuses any other, so under Wine this
// re-applies the mode in force, and every top-level window gets WM_DISPLAYCHANGE.
LONG ApplyListedMode(const wchar_t* device);

// Puts the display back to its registry settings, as an application does after changing it.
class DisplaySettingsRestorer {
 public:
  explicit DisplaySettingsRestorer(const wchar_t* device) : device_(device) {}
  ~DisplaySettingsRestorer() { ChangeDisplaySettingsExW(device_, nullptr, nullptr, 0, nullptr); }
  DisplaySettingsRestorer(const DisplaySettingsRestorer&) = delete;
  DisplaySettingsRestorer& operator=(const DisplaySettingsRestorer&) = delete;

 private:
  const wchar_t* device_;
};

}  // namespace orvik_test

#endif  // ORVIK_TESTS_MONITORS_DISPLAY_SETTINGS_H_
