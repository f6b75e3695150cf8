#include "kit_state.h"

namespace bitsdojo_window {

namespace {
KitState state;
}  // namespace

KitState& State() { return state; }

}  // namespace bitsdojo_window
