#ifndef FLUTTER_STANDIN_ENGINE_TOP_LEVEL_WINDOW_H_
#define FLUTTER_STANDIN_ENGINE_TOP_LEVEL_WINDOW_H_

#include <windows.h>

#include <functional>
#include <string>

namespace flutter_standin {

// What a top-level window of the engine asks of its owner.
struct TopLevelWindowHooks {
  // Sees every message first; true consumes it with |result|.
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> offer;
  // The window is gone (closed by the user or destroyed by anyone).
  std::function<void(HWND)> destroyed;
};

// Creates a hidden top-level window that a further view lives in. Its messages go to the hooks
// from the one after WM_NCCREATE on, once they have an |offer|.
HWND CreateTopLevelWindow(const std::wstring& title, int width, int height,
                          TopLevelWindowHooks* hooks);

// Keeps the single view child sized to the client area.
void FitChildToClient(HWND top_level, HWND child);

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_TOP_LEVEL_WINDOW_H_
