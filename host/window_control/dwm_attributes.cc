/*
 * Routes attribute writes through a replaceable pointer, passing each value by address and size.
 */
#include "window_control/dwm_attributes.h"

#include <dwmapi.h>

DwmAttributeSetter dwm_attribute_setter = &DwmSetWindowAttribute;

HRESULT SetDwmAttribute(HWND window, DWORD attribute, DWORD value) {
  return dwm_attribute_setter(window, attribute, &value, sizeof(value));
}
