#ifndef HOST_SERVICES_POWER_EVENTS_H_
#define HOST_SERVICES_POWER_EVENTS_H_

#include <flutter/flutter_view_controller.h>
#include <windows.h>

#include <string>

// The registrations for the display state and monitor power settings; null when not held.
extern HPOWERNOTIFY display_state_notification;
extern HPOWERNOTIFY monitor_power_notification;

// Asks Windows to report both settings to |window|, each only if not yet held. A registration
// that fails stays null.
void RegisterDisplayNotifications(HWND window);

// Unregisters the display state notification, then the monitor power one, each only if held.
void UnregisterDisplayNotifications();

// The WM_POWERBROADCAST branch of the main window: tells the Flutter side of sleep and wake,
// renews sleep prevention and refreshes the windows after a wake or a display switched on.
// True when the event was handled (the message's result is then TRUE). |controller| may be null.
bool HandlePowerBroadcast(HWND window, WPARAM event, LPARAM data,
                          flutter::FlutterViewController* controller);

// Calls |method| on the keep-alive channel, without arguments and without awaiting a reply;
// nothing while the channel does not exist.
void NotifyPowerEvent(const std::string& method);

#endif  // HOST_SERVICES_POWER_EVENTS_H_
