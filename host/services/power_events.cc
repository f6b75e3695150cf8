#include "services/power_events.h"

#include <cstring>
#include <memory>

#include "services/keep_alive_channel.h"
#include "services/power_calls.h"
#include "window_control/display_refresh.h"
#include "window_control/parent_binding.h"
#include "window_control/window_control_state.h"

HPOWERNOTIFY display_state_notification = nullptr;
HPOWERNOTIFY monitor_power_notification = nullptr;

namespace {

// Windows reports a setting's current value as soon as it is registered; until that report has
// come, a report of the setting is its state, not a change of it.
bool display_state_value_pending = false;
bool monitor_power_value_pending = false;

// GUID_CONSOLE_DISPLAY_STATE and GUID_MONITOR_POWER_ON, spelt out: the SDK defines them only in
// a unit that includes initguid.h before everything else.
constexpr GUID kConsoleDisplayState = {
    0x6FE69556, 0x704A, 0x47A0, {0x8F, 0x24, 0xC2, 0x8D, 0x93, 0x6F, 0xDA, 0x47}};
constexpr GUID kMonitorPowerOn = {
    0x02731015, 0x4510, 0x4526, {0x99, 0xE6, 0xE5, 0xA1, 0x7E, 0xBD, 0x1A, 0xEA}};

void Register(HWND window, const GUID& setting, HPOWERNOTIFY* slot, bool* value_pending) {
  if (!*slot) {
    *slot = power_calls.register_power_setting_notification(window, &setting,
                                                            DEVICE_NOTIFY_WINDOW_HANDLE);
    *value_pending = *slot != nullptr;
  }
}

void Unregister(HPOWERNOTIFY* slot) {
  if (*slot) {
    power_calls.unregister_power_setting_notification(*slot);
    *slot = nullptr;
  }
}

void OnWake(HWND refreshed, flutter::FlutterViewController* controller) {
  // Renewed only if it was active before; a refused request turns keep_alive_active off.
  if (keep_alive_active) AssertSleepPrevention();
  NotifyPowerEvent("systemDidWake");
  StartDisplayRefresh(refreshed, controller);
}

// A display state or monitor power record; false when the message is not for this handler.
bool HandleDisplaySetting(const POWERBROADCAST_SETTING* setting,
                          flutter::FlutterViewController* controller) {
  if (!setting || (!IsEqualGUID(setting->PowerSetting, kConsoleDisplayState) &&
                   !IsEqualGUID(setting->PowerSetting, kMonitorPowerOn))) {
    return false;
  }
  if (setting->DataLength < sizeof(DWORD)) return true;
  DWORD state = 0;
  std::memcpy(&state, setting->Data, sizeof(state));
  bool* value_pending = IsEqualGUID(setting->PowerSetting, kConsoleDisplayState)
                            ? &display_state_value_pending
                            : &monitor_power_value_pending;
  bool registration_value = *value_pending;
  *value_pending = false;
  if (state == 0) {
    was_foreground = IsForegroundWithin(main_window);
    return true;
  }
  // The value a registration reports is the display's state: on, not come back.
  if (registration_value) return true;
  // On (1) or dimmed (2): the display is back.
  OnWake(main_window, controller);
  return true;
}

}  // namespace

void RegisterDisplayNotifications(HWND window) {
  Register(window, kConsoleDisplayState, &display_state_notification, &display_state_value_pending);
  Register(window, kMonitorPowerOn, &monitor_power_notification, &monitor_power_value_pending);
}

void UnregisterDisplayNotifications() {
  Unregister(&display_state_notification);
  Unregister(&monitor_power_notification);
}

void NotifyPowerEvent(const std::string& method) {
  // With no channel open the event is dropped, not queued.
  if (keep_alive_channel) keep_alive_channel->InvokeMethod(method, nullptr);
}

bool HandlePowerBroadcast(HWND window, WPARAM event, LPARAM data,
                          flutter::FlutterViewController* controller) {
  switch (event) {
    case PBT_APMSUSPEND:
      was_foreground = IsForegroundWithin(main_window);
      NotifyPowerEvent("systemWillSleep");
      return true;
    case PBT_APMRESUMESUSPEND:
    // Windows can send both resume events for one wake, so OnWake must tolerate running twice.
    case PBT_APMRESUMEAUTOMATIC:
      OnWake(window, controller);
      return true;
    case PBT_POWERSETTINGCHANGE:
      return HandleDisplaySetting(reinterpret_cast<const POWERBROADCAST_SETTING*>(data),
                                  controller);
    default:
      // False lets FlutterWindow pass the message on to the engine and the base window.
      return false;
  }
}
