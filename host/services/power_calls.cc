/*
 * Points the table's entries, in declaration order, at the Windows functions.
 */
#include "services/power_calls.h"

PowerCalls power_calls = {&SetThreadExecutionState, &RegisterPowerSettingNotification,
                          &UnregisterPowerSettingNotification};
