#include "support/recording_kit.h"

#include <objbase.h>

namespace orvik_test {

namespace {

constexpr UINT kBdwAction = 0x7FFE;

struct SWPParam {
  int x;
  int y;
  int cx;
  int cy;
  UINT uFlags;
};

struct PublicApi {
  bool (*isBitsdojoWindowLoaded)();
  HWND (*getAppWindow)();
  void (*setWindowCanBeShown)(bool value);
  void (*setMinSize)(int width, int height);
  void (*setMaxSize)(int width, int height);
  void (*setWindowCutOnMaximize)(int value);
  bool (*isDPIAware)();
};

struct PrivateApi {
  bool (*dragAppWindow)();
};

struct Api {
  PublicApi* public_api;
  PrivateApi* private_api;
};

void Record(const std::string& call) { Kit().calls.push_back(call); }

PublicApi public_api = {
    [] { return true; },
    [] { return Kit().app_window; },
    [](bool value) {
      Kit().can_be_shown = value;
      Record(value ? "setWindowCanBeShown(true)" : "setWindowCanBeShown(false)");
    },
    [](int, int) { Record("setMinSize"); },
    [](int, int) { Record("setMaxSize"); },
    [](int) { Record("setWindowCutOnMaximize"); },
    [] { return true; },
};
PrivateApi private_api = {[] { return false; }};
Api api = {&public_api, &private_api};

}  // namespace

RecordingKit& Kit() {
  static RecordingKit kit;
  return kit;
}

bool RunKitAction(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != kBdwAction) return false;
  if (wparam == 1) {
    auto* param = reinterpret_cast<SWPParam*>(lparam);
    UINT flags = param->uFlags;
    Record(flags & SWP_SHOWWINDOW ? "setWindowPos(show)" : "setWindowPos");
    if (!Kit().can_be_shown) flags &= ~SWP_SHOWWINDOW;
    SetWindowPos(window, nullptr, param->x, param->y, param->cx, param->cy, flags);
    CoTaskMemFree(param);
  } else if (wparam == 3) {
    Record("forceChildRefresh");
  } else {
    Record("action " + std::to_string(wparam));
  }
  return true;
}

}  // namespace orvik_test

extern "C" __declspec(dllexport) orvik_test::Api* bitsdojo_window_api() { return &orvik_test::api; }
