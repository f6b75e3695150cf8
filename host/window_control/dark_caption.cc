/*
 * Styles a window's caption through a series of independent attribute calls, so one the system
 * refuses does not stop those after it.
 */
#include "window_control/dark_caption.h"

#include "window_control/dwm_attributes.h"

namespace {

// RGB puts red in the lowest byte, as DWM expects: this value is 0x002E2A2A.
constexpr DWORD kBorderColor = RGB(0x2A, 0x2A, 0x2E);
constexpr DWORD kCaptionColor = RGB(0x2E, 0x2E, 0x2E);
constexpr DWORD kTextColor = RGB(0xF2, 0xF5, 0xFA);
// DWMWA_COLOR_NONE.
constexpr DWORD kNoColor = 0xFFFFFFFE;
// DWMWCP_ROUND.
constexpr DWORD kRoundCorners = 2;

}  // namespace

void ApplyDarkCaption(HWND window) {
  SetDwmAttribute(window, kDwmUseImmersiveDarkMode, TRUE);
  // Systems before Windows 11 know no border colour.
  if (FAILED(SetDwmAttribute(window, kDwmBorderColor, kBorderColor))) {
    SetDwmAttribute(window, kDwmBorderColor, kNoColor);
  }
  SetDwmAttribute(window, kDwmCaptionColor, kCaptionColor);
  SetDwmAttribute(window, kDwmTextColor, kTextColor);
  SetDwmAttribute(window, kDwmWindowCornerPreference, kRoundCorners);
}
