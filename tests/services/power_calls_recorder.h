#ifndef ORVIK_TESTS_SERVICES_POWER_CALLS_RECORDER_H_
#define ORVIK_TESTS_SERVICES_POWER_CALLS_RECORDER_H_

#include <windows.h>

#include <string>
#include <vector>

namespace services_test {

// Takes the place of the Windows power calls while it lives, and writes every call to |events|.
class PowerCallsRecorder {
 public:
  static constexpr uintptr_t kDisplayStateHandle = 0x1001;
  static constexpr uintptr_t kMonitorPowerHandle = 0x1002;

  PowerCallsRecorder();
  ~PowerCallsRecorder();
  PowerCallsRecorder(const PowerCallsRecorder&) = delete;
  PowerCallsRecorder& operator=(const PowerCallsRecorder&) = delete;

  // The flags of every SetThreadExecutionState call, in order.
  std::vector<EXECUTION_STATE> execution_states;
  // What SetThreadExecutionState returns; 0 is Windows refusing.
  EXECUTION_STATE execution_state_result = ES_CONTINUOUS;
  // Every call, as text: "state 80000001", "register display HWND flags",
  // "unregister display"; tests add their own events in between.
  std::vector<std::string> events;
  // Registrations fail (return null) while set.
  bool refuse_registrations = false;
  // The settings' current values. As on Windows, a registration reports its setting's value at
  // once: a PBT_POWERSETTINGCHANGE posted to the recipient, taken on its next pump.
  DWORD display_state = 1;
  DWORD monitor_power = 1;

 private:
  static EXECUTION_STATE WINAPI SetState(EXECUTION_STATE flags);
  static HPOWERNOTIFY WINAPI Register(HANDLE recipient, LPCGUID setting, DWORD flags);
  static BOOL WINAPI Unregister(HPOWERNOTIFY registration);
};

// The recorder in place, for events of the test's own.
PowerCallsRecorder* ActiveRecorder();

}  // namespace services_test

#endif  // ORVIK_TESTS_SERVICES_POWER_CALLS_RECORDER_H_
