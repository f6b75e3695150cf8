#ifndef HOST_HAND_OFF_H_
#define HOST_HAND_OFF_H_

#include <windows.h>

#include <string>

// The copy-data tag of a hand-off between two copies: "ORVIK" packed with the O highest.
constexpr ULONG_PTR kHandOffTag = 0x4F5256494B;

// Sends |argument| (UTF-8, not empty) to the running copy's main window |target| and brings that
// window to the front. Returns once the running copy has handled the record.
void HandOffArgument(HWND target, const std::string& argument);

#endif  // HOST_HAND_OFF_H_
