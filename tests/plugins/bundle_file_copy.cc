/*
 * Fills a folder with chosen bundle files and records each successful copy, so that the destructor
 * can delete exactly those before the folder itself.
 */
#include "bundle_file_copy.h"

#include <windows.h>

#include <utility>

#include "support/child_process.h"

namespace orvik_test {

BundleFileCopy::BundleFileCopy(std::wstring folder) : folder_(std::move(folder)) {
  // Also false when the folder already exists; the destructor then leaves it standing.
  created_folder_ = CreateDirectoryW(folder_.c_str(), nullptr) != FALSE;
}

BundleFileCopy::~BundleFileCopy() {
  for (const std::wstring& copy : copies_) {
    DeleteFileW(copy.c_str());
  }
  // RemoveDirectoryW takes only an empty folder, hence after the copies.
  if (created_folder_) {
    RemoveDirectoryW(folder_.c_str());
  }
}

bool BundleFileCopy::Add(const std::wstring& name, const std::wstring& copy_name) {
  std::wstring target = Path(copy_name.empty() ? name : copy_name);
  if (!CopyFileW((BundleFolder() + L"\\" + name).c_str(), target.c_str(), FALSE)) {
    return false;
  }
  copies_.push_back(target);
  return true;
}

std::wstring TempFolderFor(const std::wstring& tag) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + L"orvik-" + tag + L"-" + std::to_wstring(GetCurrentProcessId());
}

}  // namespace orvik_test
