/*
 * Points the table at the real Windows functions at start-up.
 */
#include "window_control/foreground_calls.h"

ForegroundCalls foreground_calls = {&SetForegroundWindow, &AllowSetForegroundWindow};
