#include "protected_store.h"

// A comment keeps windows.h ahead of the headers that need it.
#include <dpapi.h>
#include <shlobj.h>

#include <vector>

namespace flutter_secure_storage_windows {
namespace {

constexpr wchar_t kExtension[] = L".secure";

std::wstring Hex(const std::string& key) {
  static const wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring text;
  for (unsigned char c : key) {
    text.push_back(kDigits[c >> 4]);
    text.push_back(kDigits[c & 0xF]);
  }
  return text;
}

std::optional<std::string> FromHex(const std::wstring& text) {
  auto digit = [](wchar_t c) -> int {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
  };
  if (text.size() % 2 != 0) return std::nullopt;
  std::string key;
  for (size_t i = 0; i < text.size(); i += 2) {
    int high = digit(text[i]);
    int low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    key.push_back(static_cast<char>(high * 16 + low));
  }
  return key;
}

// Folder names come from the version resource: characters a path cannot hold become '_'.
std::wstring SanitizedFolderName(std::wstring name) {
  for (wchar_t& c : name) {
    if (std::wstring(L"\\/:*?\"<>|").find(c) != std::wstring::npos) c = L'_';
  }
  while (!name.empty() && iswspace(name.back())) name.pop_back();
  return name;
}

// |info| is the version resource, or null when it could not be read.
std::wstring VersionString(const BYTE* info, const wchar_t* name, const wchar_t* fallback) {
  if (!info) return fallback;
  for (const wchar_t* language : {L"040904e4", L"040904b0"}) {
    std::wstring query = std::wstring(L"\\StringFileInfo\\") + language + L"\\" + name;
    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueW(info, query.c_str(), &value, &length) && value) {
      return SanitizedFolderName(static_cast<const wchar_t*>(value));
    }
  }
  return fallback;
}

bool ReadWholeFile(const std::wstring& path, std::vector<BYTE>* bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size = {};
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (1 << 24);
  DWORD read = 0;
  if (ok) {
    bytes->resize(static_cast<size_t>(size.QuadPart));
    ok = ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &read, nullptr) &&
         read == bytes->size();
  }
  CloseHandle(file);
  return ok;
}

DWORD WriteWholeFile(const std::wstring& path, const BYTE* bytes, DWORD size) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  DWORD written = 0;
  DWORD error = WriteFile(file, bytes, size, &written, nullptr) && written == size ? ERROR_SUCCESS
                                                                                   : GetLastError();
  CloseHandle(file);
  return error;
}

bool MakeFolders(const std::wstring& path) {
  if (CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) {
    return true;
  }
  size_t slash = path.find_last_of(L'\\');
  return slash != std::wstring::npos && MakeFolders(path.substr(0, slash)) &&
         CreateDirectoryW(path.c_str(), nullptr);
}

}  // namespace

std::optional<std::wstring> ProtectedStore::ApplicationSupportFolder() {
  wchar_t module[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::vector<BYTE> info(GetFileVersionInfoSizeW(module, nullptr));
  if (info.empty()) return std::nullopt;
  // Unreadable, both names fall back to their placeholders.
  const BYTE* resource =
      GetFileVersionInfoW(module, 0, static_cast<DWORD>(info.size()), info.data()) ? info.data()
                                                                                   : nullptr;
  PWSTR roaming = nullptr;
  if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming))) {
    return std::nullopt;
  }
  std::wstring folder = roaming;
  CoTaskMemFree(roaming);
  folder.append(L"\\").append(VersionString(resource, L"CompanyName", L"placeholder_company"));
  folder.append(L"\\").append(VersionString(resource, L"ProductName", L"placeholder_product"));
  return folder;
}

std::wstring ProtectedStore::PathOf(const std::string& key) const {
  return folder_ + L"\\" + Hex(key) + kExtension;
}

DWORD ProtectedStore::Write(const std::string& key, const std::string& value) {
  DATA_BLOB plain = {static_cast<DWORD>(value.size()),
                     reinterpret_cast<BYTE*>(const_cast<char*>(value.data()))};
  DATA_BLOB sealed = {};
  if (!CryptProtectData(&plain, L"flutter_secure_storage", nullptr, nullptr, nullptr,
                        CRYPTPROTECT_UI_FORBIDDEN, &sealed)) {
    return GetLastError();
  }
  DWORD error = MakeFolders(folder_) ? WriteWholeFile(PathOf(key), sealed.pbData, sealed.cbData)
                                     : GetLastError();
  LocalFree(sealed.pbData);
  return error;
}

std::optional<std::string> ProtectedStore::Read(const std::string& key) const {
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(PathOf(key), &bytes)) return std::nullopt;
  DATA_BLOB sealed = {static_cast<DWORD>(bytes.size()), bytes.data()};
  DATA_BLOB plain = {};
  if (!CryptUnprotectData(&sealed, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &plain)) {
    return std::nullopt;  // Another user's file, or damaged: as if absent.
  }
  std::string value(reinterpret_cast<const char*>(plain.pbData), plain.cbData);
  LocalFree(plain.pbData);
  return value;
}

std::map<std::string, std::string> ProtectedStore::ReadAll() const {
  std::map<std::string, std::string> values;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder_ + L"\\*" + kExtension).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return values;
  do {
    std::wstring name = found.cFileName;
    std::optional<std::string> key = FromHex(name.substr(0, name.size() - wcslen(kExtension)));
    if (!key) continue;
    if (std::optional<std::string> value = Read(*key)) values[*key] = *value;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return values;
}

bool ProtectedStore::Contains(const std::string& key) const {
  return GetFileAttributesW(PathOf(key).c_str()) != INVALID_FILE_ATTRIBUTES;
}

DWORD ProtectedStore::Delete(const std::string& key) {
  if (DeleteFileW(PathOf(key).c_str())) return ERROR_SUCCESS;
  DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ERROR_SUCCESS : error;
}

DWORD ProtectedStore::DeleteAll() {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder_ + L"\\*" + kExtension).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return ERROR_SUCCESS;
  DWORD result = ERROR_SUCCESS;
  do {
    if (!DeleteFileW((folder_ + L"\\" + found.cFileName).c_str()) &&
        GetLastError() != ERROR_FILE_NOT_FOUND) {
      result = GetLastError();
      break;
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return result;
}

}  // namespace flutter_secure_storage_windows
