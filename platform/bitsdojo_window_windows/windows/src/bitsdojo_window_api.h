#ifndef BITSDOJO_WINDOW_SRC_BITSDOJO_WINDOW_API_H_
#define BITSDOJO_WINDOW_SRC_BITSDOJO_WINDOW_API_H_

#include <windows.h>

// The kit's function tables, which its Dart package finds by the name bitsdojo_window_api among
// the executable's exports and reads by offset through FFI: no version, nothing may move.
namespace bitsdojo_window {

struct BDWPrivateAPI {
  bool (*dragAppWindow)();
};

struct BDWPublicAPI {
  bool (*isBitsdojoWindowLoaded)();
  HWND (*getAppWindow)();
  void (*setWindowCanBeShown)(bool value);
  void (*setMinSize)(int width, int height);
  void (*setMaxSize)(int width, int height);
  void (*setWindowCutOnMaximize)(int value);
  bool (*isDPIAware)();
};

}  // namespace bitsdojo_window

struct BDWAPI {
  bitsdojo_window::BDWPublicAPI* publicAPI;
  bitsdojo_window::BDWPrivateAPI* privateAPI;
};

extern "C" __declspec(dllexport) BDWAPI* bitsdojo_window_api();

#endif  // BITSDOJO_WINDOW_SRC_BITSDOJO_WINDOW_API_H_
