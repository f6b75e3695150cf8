/*
 * Scales sizes by a DPI factor (101 at 120 DPI becomes 126, from 126.25) and centres extents.
 */
#include "window_geometry.h"

int ScaleByFactor(int value, double scale_factor) {
  return static_cast<int>(static_cast<double>(value) * scale_factor);
}

double ScaleFactorForDpi(unsigned int dpi) { return dpi / 96.0; }

int CenteredOrigin(int screen_extent, int extent) {
  int origin = (screen_extent - extent) / 2;
  return origin > 0 ? origin : 0;
}
