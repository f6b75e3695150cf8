#include "url_scheme.h"

#include <windows.h>

#include <string>

#include "launch_arguments.h"

namespace {

constexpr DWORD kPathBufferLength = 260;
constexpr wchar_t kSchemeKey[] = L"Software\\Classes\\orvik";
constexpr wchar_t kCommandKey[] = L"Software\\Classes\\orvik\\shell\\open\\command";
constexpr wchar_t kSchemeDescription[] = L"URL:Orvik Protocol";

HKEY CreateUserKey(const wchar_t* path) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return nullptr;
  }
  return key;
}

// Stores |text| as REG_SZ with its terminator counted in the size.
void SetString(HKEY key, const wchar_t* name, const std::wstring& text) {
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

DWORD(WINAPI* url_scheme_module_path)(HMODULE, LPWSTR, DWORD) = GetModuleFileNameW;

void RegisterUrlScheme() {
  wchar_t path[kPathBufferLength] = {};
  DWORD length = url_scheme_module_path(nullptr, path, kPathBufferLength);
  // A length equal to the buffer means the path was cut off: registering it would point the
  // scheme at a program that does not exist.
  if (length == 0 || length == kPathBufferLength) {
    return;
  }
  HKEY scheme = CreateUserKey(kSchemeKey);
  if (!scheme) {
    return;
  }
  SetString(scheme, nullptr, kSchemeDescription);
  SetString(scheme, L"URL Protocol", L"");
  RegCloseKey(scheme);

  HKEY command = CreateUserKey(kCommandKey);
  if (!command) {
    return;
  }
  // The link stays unquoted behind the single-argument switch: quoting %1 would let a quote in the
  // link end the argument and start another, a launch option of the link's choosing.
  SetString(command, nullptr,
            L"\"" + std::wstring(path, length) + L"\" " + kSingleArgumentSwitch + L" %1");
  RegCloseKey(command);
}
