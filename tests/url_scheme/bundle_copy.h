#ifndef ORVIK_TESTS_URL_SCHEME_BUNDLE_COPY_H_
#define ORVIK_TESTS_URL_SCHEME_BUNDLE_COPY_H_

#include <string>
#include <vector>

namespace orvik_test {

// Orvik.exe with every DLL of the bundle and the data folder, copied into a new folder under
// the temporary folder; removed again, folder chain and all, when it goes.
class BundleCopy {
 public:
  // |path_length| > 0 asks for a chain of folders that makes the full path of the copied
  // Orvik.exe exactly that many characters long.
  explicit BundleCopy(const std::wstring& name, size_t path_length = 0);
  ~BundleCopy();
  BundleCopy(const BundleCopy&) = delete;
  BundleCopy& operator=(const BundleCopy&) = delete;

  bool ok() const { return ok_; }
  const std::wstring& folder() const { return folder_; }
  std::wstring executable() const { return folder_ + L"\\Orvik.exe"; }

  // Adds a copy of Orvik.exe named |name| beside it; false when that fails.
  bool AddExecutableAs(const std::wstring& name);

 private:
  bool MakeFolder(const std::wstring& folder);
  bool CopyInto(const std::wstring& from_folder, const std::wstring& to_folder,
                const std::wstring& pattern);

  bool ok_ = true;
  std::wstring folder_;
  std::vector<std::wstring> folders_;  // in creation order
  std::vector<std::wstring> files_;
};

}  // namespace orvik_test

#endif  // ORVIK_TESTS_URL_SCHEME_BUNDLE_COPY_H_
