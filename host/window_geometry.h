#ifndef HOST_WINDOW_GEOMETRY_H_
#define HOST_WINDOW_GEOMETRY_H_

// Multiplies |value| by |scale_factor| and truncates toward zero.
int ScaleByFactor(int value, double scale_factor);

// The scale factor of a DPI value; 96 DPI is 1.0.
double ScaleFactorForDpi(unsigned int dpi);

// The origin that centres |extent| on a screen of |screen_extent|, in 32-bit arithmetic with
// division truncating toward zero; 0 when the result is not positive.
int CenteredOrigin(int screen_extent, int extent);

#endif  // HOST_WINDOW_GEOMETRY_H_
