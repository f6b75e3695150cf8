#ifndef HOST_DEBUG_CONSOLE_H_
#define HOST_DEBUG_CONSOLE_H_

// Opens a console of the process's own and points the standard streams, and the engine's, at it.
void AttachDebugConsole();

#endif  // HOST_DEBUG_CONSOLE_H_
