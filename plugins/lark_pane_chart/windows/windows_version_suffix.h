#ifndef LARK_PANE_CHART_WINDOWS_VERSION_SUFFIX_H_
#define LARK_PANE_CHART_WINDOWS_VERSION_SUFFIX_H_

namespace lark_pane_chart {

// "10+", "8" or "7" for the newest of those versions the system is at least; "" below 6.1.
// Windows answers according to the process's manifest: without Windows 10 compatibility
// declared it reports 6.2 at most.
const char* WindowsVersionSuffix();

}  // namespace lark_pane_chart

#endif  // LARK_PANE_CHART_WINDOWS_VERSION_SUFFIX_H_
