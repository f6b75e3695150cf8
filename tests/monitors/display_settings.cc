/*
 * Switches a display to the first mode enumerated for it.
 */
#include "display_settings.h"

namespace orvik_test {

LONG ApplyListedMode(const wchar_t* device) {
  DEVMODEW mode = {};
  mode.dmSize = sizeof(mode);
  if (!EnumDisplaySettingsW(device, 0, &mode)) return DISP_CHANGE_FAILED;
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
  // Flags of 0 leave the registry settings untouched, so DisplaySettingsRestorer can return to
  // them.
  return ChangeDisplaySettingsExW(device, &mode, nullptr, 0, nullptr);
}

}  // namespace orvik_test
