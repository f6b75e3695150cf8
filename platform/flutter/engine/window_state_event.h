#ifndef FLUTTER_STANDIN_ENGINE_WINDOW_STATE_EVENT_H_
#define FLUTTER_STANDIN_ENGINE_WINDOW_STATE_EVENT_H_

namespace flutter_standin {

// A change of a window's visibility or focus that may change the application's lifecycle state.
enum class WindowStateEvent { kShow, kHide, kFocus, kUnfocus };

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_WINDOW_STATE_EVENT_H_
