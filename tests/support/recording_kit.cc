/*
 * Exports a function table in the kit's layout and logs its setters, together with the actions
 * that arrive as window messages, in one shared RecordingKit. The table's setWindowCanBeShown
 * entry sets can_be_shown, which RunKitAction reads later to decide whether a requested show goes
 * through.
 */
#include "support/recording_kit.h"

#include <objbase.h>

// The kit's own declarations of its tables and records: the same layout by construction.
#include "bitsdojo_window_api.h"
#include "kit_actions.h"

namespace orvik_test {

namespace {

using bitsdojo_window::BDWPrivateAPI;
using bitsdojo_window::BDWPublicAPI;
using bitsdojo_window::kBdwAction;
using bitsdojo_window::kBdwForceChildRefresh;
using bitsdojo_window::kBdwSetWindowPos;
using bitsdojo_window::SWPParam;

void Record(const std::string& call) { Kit().calls.push_back(call); }

// Entries are matched by position, so their order must follow the members of BDWPublicAPI.
BDWPublicAPI public_api = {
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
BDWPrivateAPI private_api = {[] { return false; }};
BDWAPI api = {&public_api, &private_api};

}  // namespace

RecordingKit& Kit() {
  static RecordingKit kit;
  return kit;
}

bool RunKitAction(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != kBdwAction) return false;
  if (wparam == kBdwSetWindowPos) {
    auto* param = reinterpret_cast<SWPParam*>(lparam);
    UINT flags = param->uFlags;
    // Logged from the flags as requested, so a show that is held back below still appears as
    // "setWindowPos(show)".
    Record(flags & SWP_SHOWWINDOW ? "setWindowPos(show)" : "setWindowPos");
    if (!Kit().can_be_shown) flags &= ~SWP_SHOWWINDOW;
    SetWindowPos(window, nullptr, param->x, param->y, param->cx, param->cy, flags);
    // The record's ownership comes with the message, so each message may be run only once.
    CoTaskMemFree(param);
  } else if (wparam == kBdwForceChildRefresh) {
    Record("forceChildRefresh");
  } else {
    Record("action " + std::to_string(wparam));
  }
  return true;
}

}  // namespace orvik_test

extern "C" __declspec(dllexport) BDWAPI* bitsdojo_window_api() { return &orvik_test::api; }
