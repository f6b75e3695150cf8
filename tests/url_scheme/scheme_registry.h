#ifndef ORVIK_TESTS_URL_SCHEME_SCHEME_REGISTRY_H_
#define ORVIK_TESTS_URL_SCHEME_SCHEME_REGISTRY_H_

#include <windows.h>

#include <string>
#include <vector>

namespace orvik_test {

constexpr wchar_t kSchemeKey[] = L"Software\\Classes\\orvik";
constexpr wchar_t kCommandKey[] = L"Software\\Classes\\orvik\\shell\\open\\command";

struct RegistryValue {
  bool exists = false;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// One value under HKEY_CURRENT_USER; |name| null for the default value.
RegistryValue ReadUserValue(const wchar_t* key, const wchar_t* name);

// |text| and its terminator as REG_SZ stores them.
std::vector<BYTE> StringBytes(const std::wstring& text);

// The names of the values and of the subkeys of a key under HKEY_CURRENT_USER.
std::vector<std::wstring> ValueNames(const wchar_t* key);
std::vector<std::wstring> SubkeyNames(const wchar_t* key);

bool UserKeyExists(const wchar_t* key);

// Saves the user's "orvik" scheme key and starts each test without it; when it goes, it removes
// whatever the test left (read-only access lists included) and puts the saved keys and values
// back.
class ScopedSchemeKey {
 public:
  ScopedSchemeKey();
  ~ScopedSchemeKey();
  ScopedSchemeKey(const ScopedSchemeKey&) = delete;
  ScopedSchemeKey& operator=(const ScopedSchemeKey&) = delete;

  // Removes the key and everything under it, whatever its access rights.
  static void Remove();
  // Creates the key with an access list that only allows reading.
  static bool CreateReadOnly();

 private:
  std::wstring backup_;
  bool had_key_ = false;
};

}  // namespace orvik_test

#endif  // ORVIK_TESTS_URL_SCHEME_SCHEME_REGISTRY_H_
