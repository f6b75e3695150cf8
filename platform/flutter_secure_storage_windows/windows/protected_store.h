#ifndef FLUTTER_SECURE_STORAGE_STANDIN_PROTECTED_STORE_H_
#define FLUTTER_SECURE_STORAGE_STANDIN_PROTECTED_STORE_H_

#include <windows.h>

#include <map>
#include <optional>
#include <string>

namespace flutter_secure_storage_windows {

// Values kept one file each in |folder|, every one protected for the current user with the
// system's data protection, so that neither the file nor a copy of it shows the value to anyone
// else. A key becomes its file's name in hexadecimal, so no key can name another path.
class ProtectedStore {
 public:
  explicit ProtectedStore(std::wstring folder) : folder_(std::move(folder)) {}

  // The folder the real plugin keeps its files in: the roaming application data, then the
  // executable's company and product names (placeholders where the version resource lacks one).
  // None for an executable without a version resource.
  static std::optional<std::wstring> ApplicationSupportFolder();

  // Each returns the Win32 error that stopped it, or ERROR_SUCCESS.
  DWORD Write(const std::string& key, const std::string& value);
  DWORD Delete(const std::string& key);
  DWORD DeleteAll();

  std::optional<std::string> Read(const std::string& key) const;
  // Every key whose file can be read, with its value.
  std::map<std::string, std::string> ReadAll() const;
  bool Contains(const std::string& key) const;

 private:
  std::wstring PathOf(const std::string& key) const;

  std::wstring folder_;
};

}  // namespace flutter_secure_storage_windows

#endif  // FLUTTER_SECURE_STORAGE_STANDIN_PROTECTED_STORE_H_
