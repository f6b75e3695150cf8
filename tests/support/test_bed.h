#ifndef ORVIK_TESTS_SUPPORT_TEST_BED_H_
#define ORVIK_TESTS_SUPPORT_TEST_BED_H_

#include <windows.h>

#include <string>

namespace orvik_test {

// The desktop of the pass that runs the test, as scripts/ctest-wine.sh names it in
// ORVIK_TEST_BED: a taskbar that leaves a smaller work area on the primary monitor, a DPI other
// than 96. Tests take the expected numbers from here, and a bed test checks that Wine reports
// them, so that a pass whose set-up silently failed cannot pass for the other.
struct TestBed {
  std::string name;  // "plain", "taskbar-bottom", "taskbar-top", "taskbar-left" or "dpi-144"
  RECT monitor;      // the primary monitor
  RECT work_area;    // its work area
  UINT dpi;
};

const TestBed& CurrentTestBed();

// Whether the primary monitor's work area is smaller than the monitor.
inline bool HasTaskbar(const TestBed& bed) { return !EqualRect(&bed.monitor, &bed.work_area); }

}  // namespace orvik_test

#endif  // ORVIK_TESTS_SUPPORT_TEST_BED_H_
