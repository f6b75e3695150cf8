/*
 * Swaps the host's power_calls table for three static functions that log each call as text and
 * answer from the recorder's fields. Plain function pointers carry no object, so these functions
 * reach the recorder through the file-level active pointer, which the constructor sets and the
 * destructor clears. One recorder may live at a time, and it must be in place before the window
 * whose calls it should catch is created.
 */
#include "power_calls_recorder.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "services/power_calls.h"

namespace services_test {
namespace {

PowerCallsRecorder* active = nullptr;
PowerCalls original;

constexpr GUID kConsoleDisplayState = {
    0x6FE69556, 0x704A, 0x47A0, {0x8F, 0x24, 0xC2, 0x8D, 0x93, 0x6F, 0xDA, 0x47}};
constexpr GUID kMonitorPowerOn = {
    0x02731015, 0x4510, 0x4526, {0x99, 0xE6, 0xE5, 0xA1, 0x7E, 0xBD, 0x1A, 0xEA}};

// A power-setting record with its 32-bit value, as Windows passes one.
struct SettingRecord {
  GUID setting;
  DWORD length;
  DWORD value;
};
static_assert(offsetof(SettingRecord, length) == offsetof(POWERBROADCAST_SETTING, DataLength));
static_assert(offsetof(SettingRecord, value) == offsetof(POWERBROADCAST_SETTING, Data));

// The records of the reports posted at registration; they live until the process ends, as the
// reports may be taken after the recorder is gone.
SettingRecord display_report;
SettingRecord monitor_report;

// The message carries only the record's address, so the record must outlive the post. Registering
// the same setting again rewrites it, and a report still queued would then show the newer value.
void ReportCurrentValue(HANDLE recipient, SettingRecord* record, const GUID& setting, DWORD value) {
  *record = {setting, sizeof(DWORD), value};
  PostMessageW(static_cast<HWND>(recipient), WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
               reinterpret_cast<LPARAM>(record));
}

std::string Hex(uintptr_t value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

PowerCallsRecorder* ActiveRecorder() { return active; }

PowerCallsRecorder::PowerCallsRecorder() {
  active = this;
  // A second recorder alive here would save the first one's functions as the original ones.
  original = power_calls;
  power_calls = {&SetState, &Register, &Unregister};
}

PowerCallsRecorder::~PowerCallsRecorder() {
  power_calls = original;
  active = nullptr;
}

EXECUTION_STATE WINAPI PowerCallsRecorder::SetState(EXECUTION_STATE flags) {
  active->execution_states.push_back(flags);
  // ES_CONTINUOUS alone becomes "state 80000000"; with ES_SYSTEM_REQUIRED added it is "state
  // 80000001".
  active->events.push_back("state " + Hex(flags));
  return active->execution_state_result;
}

HPOWERNOTIFY WINAPI PowerCallsRecorder::Register(HANDLE recipient, LPCGUID setting, DWORD flags) {
  bool display = std::memcmp(setting, &kConsoleDisplayState, sizeof(GUID)) == 0;
  bool monitor = std::memcmp(setting, &kMonitorPowerOn, sizeof(GUID)) == 0;
  std::string name = display ? "display" : monitor ? "monitor" : "other";
  active->events.push_back("register " + name + " " + Hex(reinterpret_cast<uintptr_t>(recipient)) +
                           " " + Hex(flags));
  // A refused registration is already in events by now, but it posts no report.
  if (active->refuse_registrations) return nullptr;
  if (display) ReportCurrentValue(recipient, &display_report, *setting, active->display_state);
  if (monitor) ReportCurrentValue(recipient, &monitor_report, *setting, active->monitor_power);
  return reinterpret_cast<HPOWERNOTIFY>(display ? kDisplayStateHandle : kMonitorPowerHandle);
}

BOOL WINAPI PowerCallsRecorder::Unregister(HPOWERNOTIFY registration) {
  auto value = reinterpret_cast<uintptr_t>(registration);
  active->events.push_back(value == kDisplayStateHandle   ? "unregister display"
                           : value == kMonitorPowerHandle ? "unregister monitor"
                                                          : "unregister " + Hex(value));
  return TRUE;
}

}  // namespace services_test
