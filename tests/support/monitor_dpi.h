#ifndef ORVIK_TESTS_SUPPORT_MONITOR_DPI_H_
#define ORVIK_TESTS_SUPPORT_MONITOR_DPI_H_

#include <windows.h>

namespace orvik_test {

// Windows gives each monitor a scale of its own and tells a per-monitor-aware window when the
// scale it is shown at changes; Wine gives every monitor the system's DPI and tells nothing. In
// the calling process this plays Windows' part, as its documentation describes it:
// - GetDpiForMonitor (shcore) answers the DPI set for the monitor, the system's otherwise;
// - GetDpiForWindow answers the DPI the window was last told (that of the monitor it was made
//   on, at first), a child's being its top-level window's;
// - a top-level window of the calling thread that is placed on a monitor of another DPI, or whose
//   monitor's DPI is set anew, is told at once: WM_DPICHANGED_BEFOREPARENT to its children, then
//   WM_DPICHANGED (the new DPI in both words, the suggested rectangle: the window's own from its
//   top-left corner, scaled by the new DPI over the old), then WM_DPICHANGED_AFTERPARENT.
// Every module of the process sees the same answers, whether it imports the functions or looks
// them up. Until a DPI is set they answer as Wine does.
class MonitorDpi {
 public:
  // Takes the calling thread's windows into the model; the functions stay taken over for the
  // process's life.
  MonitorDpi();
  // Every monitor back to the system's DPI, as a scale set back in Settings: its windows are told.
  ~MonitorDpi();
  MonitorDpi(const MonitorDpi&) = delete;
  MonitorDpi& operator=(const MonitorDpi&) = delete;

  // As a scale chosen in Settings: the windows on |monitor| whose DPI this changes are told.
  void SetMonitorDpi(HMONITOR monitor, UINT dpi);
};

}  // namespace orvik_test

#endif  // ORVIK_TESTS_SUPPORT_MONITOR_DPI_H_
