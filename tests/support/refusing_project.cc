/*
 * Makes the folder in the constructor and deletes it in the destructor; ok() is true only when
 * both folders and the ICU copy were made.
 */
#include "support/refusing_project.h"

#include <windows.h>

#include <atomic>

#include "support/child_process.h"

namespace orvik_test {

RefusingProjectFolder::RefusingProjectFolder() {
  static std::atomic<int> counter{0};
  wchar_t temp[MAX_PATH];
  DWORD length = GetTempPathW(MAX_PATH, temp);
  // The process id keeps test processes apart, the counter keeps folders within one process apart.
  path_ = std::wstring(temp, length) + L"orvik_refusing_" + std::to_wstring(GetCurrentProcessId()) +
          L"_" + std::to_wstring(counter++);
  ok_ = CreateDirectoryW(path_.c_str(), nullptr) &&
        CreateDirectoryW((path_ + L"\\flutter_assets").c_str(), nullptr) &&
        CopyFileW((ExecutableFolder() + L"\\data\\icudtl.dat").c_str(),
                  (path_ + L"\\icudtl.dat").c_str(), TRUE);
}

RefusingProjectFolder::~RefusingProjectFolder() {
  // RemoveDirectoryW removes only empty folders, so the contents go first.
  DeleteFileW((path_ + L"\\icudtl.dat").c_str());
  RemoveDirectoryW((path_ + L"\\flutter_assets").c_str());
  RemoveDirectoryW(path_.c_str());
}

}  // namespace orvik_test
