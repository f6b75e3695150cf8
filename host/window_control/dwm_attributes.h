#ifndef HOST_WINDOW_CONTROL_DWM_ATTRIBUTES_H_
#define HOST_WINDOW_CONTROL_DWM_ATTRIBUTES_H_

#include <windows.h>

// The desktop window manager attributes that the window chrome sets.
constexpr DWORD kDwmNcRenderingPolicy = 2;
constexpr DWORD kDwmUseImmersiveDarkMode = 20;
constexpr DWORD kDwmWindowCornerPreference = 33;
constexpr DWORD kDwmBorderColor = 34;
constexpr DWORD kDwmCaptionColor = 35;
constexpr DWORD kDwmTextColor = 36;

using DwmAttributeSetter = HRESULT(WINAPI*)(HWND window, DWORD attribute, LPCVOID value,
                                            DWORD size);

// Where every DWM attribute goes: DwmSetWindowAttribute, unless a test put a recorder here. Some
// systems (and Wine) accept attributes without any visible effect, so this is the only place
// where the calls can be observed.
extern DwmAttributeSetter dwm_attribute_setter;

// Sets one 32-bit DWM attribute of |window| through dwm_attribute_setter.
HRESULT SetDwmAttribute(HWND window, DWORD attribute, DWORD value);

#endif  // HOST_WINDOW_CONTROL_DWM_ATTRIBUTES_H_
