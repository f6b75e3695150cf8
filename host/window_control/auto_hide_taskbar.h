#ifndef HOST_WINDOW_CONTROL_AUTO_HIDE_TASKBAR_H_
#define HOST_WINDOW_CONTROL_AUTO_HIDE_TASKBAR_H_

#include <windows.h>
// Included after windows.h, which it needs.
#include <shellapi.h>

// Where the shell's appbar queries go: SHAppBarMessage, unless a test put another here. Wine has
// no auto-hide taskbar, so only the queries can be observed there.
using AppBarMessenger = UINT_PTR(WINAPI*)(DWORD message, PAPPBARDATA data);
extern AppBarMessenger app_bar_messenger;

// How much of the monitor a maximised custom-frame window leaves free on an edge that holds an
// auto-hide taskbar: a window covering the monitor exactly is taken for a fullscreen one, and
// the hidden taskbar no longer slides out under the mouse.
constexpr LONG kAutoHideTaskbarMargin = 2;

// |work|, the work area of the monitor |monitor|, less kAutoHideTaskbarMargin on each edge where
// the shell has an auto-hide appbar (ABM_GETAUTOHIDEBAREX) and the work area reaches the edge.
RECT WorkAreaBesideAutoHideTaskbars(const RECT& monitor, const RECT& work);

#endif  // HOST_WINDOW_CONTROL_AUTO_HIDE_TASKBAR_H_
