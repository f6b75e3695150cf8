#ifndef HOST_SERVICES_POWER_CALLS_H_
#define HOST_SERVICES_POWER_CALLS_H_

#include <windows.h>

// The Windows power calls of the host, through one table that tests can replace: Wine accepts
// them all and does nothing, so only the calls themselves can be observed there.
struct PowerCalls {
  EXECUTION_STATE(WINAPI* set_thread_execution_state)(EXECUTION_STATE flags);
  HPOWERNOTIFY(WINAPI* register_power_setting_notification)
  (HANDLE recipient, LPCGUID setting, DWORD flags);
  BOOL(WINAPI* unregister_power_setting_notification)(HPOWERNOTIFY registration);
};

// The Windows functions, unless a test has put others in their place.
extern PowerCalls power_calls;

#endif  // HOST_SERVICES_POWER_CALLS_H_
