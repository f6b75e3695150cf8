/*
 * Reads and changes the user's registry for the scheme tests. The reading functions treat a key
 * they cannot open as absent and return an empty result. ScopedSchemeKey copies an existing scheme
 * key to a backup key named after the process and removes the original; its destructor reverses
 * this. SetKeyAccess lets Remove get past the access list that CreateReadOnly sets.
 */
#include "url_scheme/scheme_registry.h"

#include <sddl.h>

namespace orvik_test {
namespace {

constexpr wchar_t kBackupParent[] = L"Software\\OrvikSchemeTestBackup";

bool SetKeyAccess(const wchar_t* key, const wchar_t* sddl) {
  HKEY handle = nullptr;
  // Asks for WRITE_DAC alone: a key's owner is granted it even when the access list allows only
  // reading, whereas a request for full access would be refused.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, WRITE_DAC, &handle) != ERROR_SUCCESS) return false;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  bool ok = ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor,
                                                                 nullptr) &&
            RegSetKeySecurity(handle, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
  LocalFree(descriptor);
  RegCloseKey(handle);
  return ok;
}

// Full access for everyone, inherited by subkeys: the state a test leaves a key in before
// deleting it.
constexpr wchar_t kFullAccess[] = L"D:(A;OICI;KA;;;WD)";
// P blocks entries inherited from the parent key, which could otherwise still grant writing.
constexpr wchar_t kReadOnly[] = L"D:P(A;OICI;KR;;;WD)";

}  // namespace

RegistryValue ReadUserValue(const wchar_t* key, const wchar_t* name) {
  RegistryValue value;
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return value;
  DWORD size = 0;
  // The first query yields only type and size. The second fetches the data and decides |exists|,
  // so a value that vanishes in between counts as missing.
  if (RegQueryValueExW(handle, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    value.data.resize(size);
    value.exists = RegQueryValueExW(handle, name, nullptr, &value.type, value.data.data(), &size) ==
                   ERROR_SUCCESS;
    value.data.resize(size);
  }
  RegCloseKey(handle);
  return value;
}

std::vector<BYTE> StringBytes(const std::wstring& text) {
  const BYTE* begin = reinterpret_cast<const BYTE*>(text.c_str());
  // The terminator counts: "ab" takes 6 bytes, three characters of two bytes each.
  return std::vector<BYTE>(begin, begin + (text.size() + 1) * sizeof(wchar_t));
}

// The names that |enumerate| lists under a key of HKEY_CURRENT_USER, one index at a time.
template <typename Enumerate>
std::vector<std::wstring> EnumeratedNames(const wchar_t* key, Enumerate enumerate) {
  std::vector<std::wstring> names;
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return names;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    // Goes in as the buffer's room and comes back as the name's length, so it is set anew for each
    // index.
    DWORD length = 256;
    if (enumerate(handle, i, name, &length) != ERROR_SUCCESS) break;
    names.emplace_back(name, length);
  }
  RegCloseKey(handle);
  return names;
}

std::vector<std::wstring> ValueNames(const wchar_t* key) {
  // A default value that is set appears as an empty name.
  return EnumeratedNames(key, [](HKEY handle, DWORD i, wchar_t* name, DWORD* length) {
    return RegEnumValueW(handle, i, name, length, nullptr, nullptr, nullptr, nullptr);
  });
}

std::vector<std::wstring> SubkeyNames(const wchar_t* key) {
  return EnumeratedNames(key, [](HKEY handle, DWORD i, wchar_t* name, DWORD* length) {
    return RegEnumKeyExW(handle, i, name, length, nullptr, nullptr, nullptr, nullptr);
  });
}

bool UserKeyExists(const wchar_t* key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

void ScopedSchemeKey::Remove() {
  // Access comes first, or a read-only key would refuse deletion. RegDeleteKeyW does not delete a
  // key that has subkeys, so the tree goes before it. Results are ignored, which lets this run
  // when there is no key.
  SetKeyAccess(kSchemeKey, kFullAccess);
  RegDeleteTreeW(HKEY_CURRENT_USER, kSchemeKey);
  RegDeleteKeyW(HKEY_CURRENT_USER, kSchemeKey);
}

bool ScopedSchemeKey::CreateReadOnly() {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kSchemeKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      &handle, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(handle);
  // Restricted only after creation, which itself asks for KEY_ALL_ACCESS.
  return SetKeyAccess(kSchemeKey, kReadOnly);
}

ScopedSchemeKey::ScopedSchemeKey() {
  backup_ = std::wstring(kBackupParent) + L"\\" + std::to_wstring(GetCurrentProcessId());
  // Remembered so that a user who had no key ends up without one, not with an empty one.
  had_key_ = UserKeyExists(kSchemeKey);
  if (had_key_) {
    HKEY target = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, backup_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &target, nullptr);
    HKEY source = nullptr;
    RegOpenKeyExW(HKEY_CURRENT_USER, kSchemeKey, 0, KEY_READ, &source);
    RegCopyTreeW(source, nullptr, target);
    RegCloseKey(source);
    RegCloseKey(target);
  }
  Remove();
}

ScopedSchemeKey::~ScopedSchemeKey() {
  // RegCopyTreeW adds to what is already there, so the test's entries must go before the saved
  // ones return.
  Remove();
  if (had_key_) {
    HKEY target = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, kSchemeKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &target,
                    nullptr);
    HKEY source = nullptr;
    RegOpenKeyExW(HKEY_CURRENT_USER, backup_.c_str(), 0, KEY_READ, &source);
    RegCopyTreeW(source, nullptr, target);
    RegCloseKey(source);
    RegCloseKey(target);
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, kBackupParent);
  RegDeleteKeyW(HKEY_CURRENT_USER, kBackupParent);
}

}  // namespace orvik_test
