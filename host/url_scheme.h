#ifndef HOST_URL_SCHEME_H_
#define HOST_URL_SCHEME_H_

#include <windows.h>

// Makes this program the current user's handler of "orvik:" links. Rewritten on every start so
// that a moved program re-points the scheme; failures are silent.
void RegisterUrlScheme();

// Reads the program path for RegisterUrlScheme: GetModuleFileNameW, or a test's stand-in, since
// no program can be started from a path that does not fit the buffer.
extern DWORD(WINAPI* url_scheme_module_path)(HMODULE module, LPWSTR buffer, DWORD size);

#endif  // HOST_URL_SCHEME_H_
