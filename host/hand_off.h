#ifndef HOST_HAND_OFF_H_
#define HOST_HAND_OFF_H_

#include <windows.h>

#include <chrono>
#include <string>

// The copy-data tag of a hand-off between two copies: "ORVIK" packed with the O highest.
constexpr ULONG_PTR kHandOffTag = 0x4F5256494B;

// The main window's title; a second start looks for it with this exact letter case.
constexpr wchar_t kMainWindowTitle[] = L"Orvik";

// How long a second start waits for the running copy to take the record. Windows itself calls a
// window hung once it has not pumped messages for 5 s; a copy that is alive answers within
// milliseconds.
constexpr std::chrono::milliseconds kHandOffTimeout(5000);

// The running copy's main window: the first top-level window in Z order of the main window's
// class whose title is exactly kMainWindowTitle. Null when there is none.
HWND FindRunningCopy();

// Sends |argument| (UTF-8, not empty) to the running copy's main window |target| and, once the copy
// has taken it, brings that window to the front. False when the record was not taken: the window
// is gone, declined it, or gave no answer within kHandOffTimeout.
bool HandOffArgument(HWND target, const std::string& argument);

#endif  // HOST_HAND_OFF_H_
