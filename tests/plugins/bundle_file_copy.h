#ifndef ORVIK_TESTS_PLUGINS_BUNDLE_FILE_COPY_H_
#define ORVIK_TESTS_PLUGINS_BUNDLE_FILE_COPY_H_

#include <string>
#include <vector>

namespace orvik_test {

// Copies of single bundle files into |folder| (created when missing, removed again when it was
// created here), possibly under another name; every copy is deleted on destruction.
class BundleFileCopy {
 public:
  explicit BundleFileCopy(std::wstring folder);
  ~BundleFileCopy();
  BundleFileCopy(const BundleFileCopy&) = delete;
  BundleFileCopy& operator=(const BundleFileCopy&) = delete;

  // Copies the bundle's |name| as |copy_name| (the same name when empty).
  bool Add(const std::wstring& name, const std::wstring& copy_name = L"");
  std::wstring Path(const std::wstring& name) const { return folder_ + L"\\" + name; }
  const std::wstring& folder() const { return folder_; }

 private:
  std::wstring folder_;
  bool created_folder_ = false;
  std::vector<std::wstring> copies_;
};

// A fresh folder name under the temporary folder, unique to this process and |tag|.
std::wstring TempFolderFor(const std::wstring& tag);

}  // namespace orvik_test

#endif  // ORVIK_TESTS_PLUGINS_BUNDLE_FILE_COPY_H_
