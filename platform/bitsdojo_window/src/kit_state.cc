/*
 * Holds the one KitState shared by the hook and both subclasses; the custom frame needs
 * configuration and its flag.
 */
#include "bitsdojo_window_windows/kit_state.h"

#include "bitsdojo_window_windows/bitsdojo_window_plugin.h"

namespace bitsdojo_window {

namespace {
KitState state;
}  // namespace

KitState& State() { return state; }

bool HasCustomFrame() { return state.configured && (state.flags & BDW_CUSTOM_FRAME) != 0; }

}  // namespace bitsdojo_window
