#include <flutter_windows.h>
#include <io.h>

#include <cstdio>

namespace {

// A stream whose descriptor was never opened (a GUI process started without a console) writes
// nowhere; once a console is attached it is reopened on it.
void ReopenOnConsole(FILE* stream, DWORD standard_handle) {
  int descriptor = _fileno(stream);
  if (descriptor >= 0 && _get_osfhandle(descriptor) != -1) return;
  HANDLE handle = GetStdHandle(standard_handle);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  FILE* reopened = nullptr;
  freopen_s(&reopened, "CONOUT$", "w", stream);
}

}  // namespace

void FlutterDesktopResyncOutputStreams() {
  if (!GetConsoleWindow()) return;
  ReopenOnConsole(stdout, STD_OUTPUT_HANDLE);
  ReopenOnConsole(stderr, STD_ERROR_HANDLE);
}
