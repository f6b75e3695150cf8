#ifndef HOST_WINDOW_CONTROL_CONTENT_SUBCLASS_H_
#define HOST_WINDOW_CONTROL_CONTENT_SUBCLASS_H_

#include <windows.h>

#include <map>

// The content window (first child, the Flutter view) of a custom-chrome window covers the whole
// window, so it receives the hit tests and presses meant for the resize borders. It runs
// ContentSubclassProc, which answers them for its top-level window.

// Top-level window -> its subclassed content window.
extern std::map<HWND, HWND> content_windows;
// Content window -> its top-level window.
extern std::map<HWND, HWND> content_owners;
// Content window -> the procedure it had before ContentSubclassProc; no entry when it already ran
// ContentSubclassProc when it was found.
extern std::map<HWND, WNDPROC> content_previous_procs;

// Subclasses the current content window of |window| when |window| has custom chrome, releasing a
// previous content window first; otherwise releases any subclass.
void SyncContentSubclass(HWND window);

// Puts back the procedure of the content window subclassed for |window| and forgets the pair.
void RemoveContentSubclass(HWND window);

// Reports the owner's resize borders on hit tests, turns a press on them into sizing of the owner
// and forgets the pair when the content window is destroyed; everything else goes to the
// content window's own procedure.
LRESULT CALLBACK ContentSubclassProc(HWND content, UINT message, WPARAM wparam, LPARAM lparam);

#endif  // HOST_WINDOW_CONTROL_CONTENT_SUBCLASS_H_
