#ifndef BITSDOJO_WINDOW_WINDOW_HOOK_H_
#define BITSDOJO_WINDOW_WINDOW_HOOK_H_

namespace bitsdojo_window {

inline constexpr wchar_t kAppWindowClass[] = L"FLUTTER_RUNNER_WIN32_WINDOW";
inline constexpr wchar_t kContentWindowClass[] = L"FLUTTERVIEW";

// Installs, once, the hook that sees the windows created on the calling thread.
void InstallWindowHook();

}  // namespace bitsdojo_window

#endif  // BITSDOJO_WINDOW_WINDOW_HOOK_H_
