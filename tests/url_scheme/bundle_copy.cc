/*
 * Copies the application bundle into a new folder, deepened on request to reach an exact path
 * length. MakeFolder and CopyInto record what they create in folders_ and files_, and the
 * destructor works from those lists, so it also covers a copy that stopped halfway. The
 * constructor reports failure only through ok(), which callers need to check first.
 */
#include "url_scheme/bundle_copy.h"

#include <windows.h>

#include <algorithm>

#include "support/child_process.h"

namespace orvik_test {
namespace {

// Paths past MAX_PATH need the long-path prefix in the file functions.
std::wstring Long(const std::wstring& path) { return L"\\\\?\\" + path; }

constexpr wchar_t kExecutableName[] = L"\\Orvik.exe";

}  // namespace

BundleCopy::BundleCopy(const std::wstring& name, size_t path_length) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  folder_ = std::wstring(temp) + name + L"-" + std::to_wstring(GetCurrentProcessId());
  ok_ = MakeFolder(folder_);
  if (path_length > 0) {
    // The file name with its backslash takes 10 characters, so a path of 300 needs a folder of
    // 290. The check below wants room for at least one link of a backslash and a letter.
    size_t folder_length = path_length - (std::size(kExecutableName) - 1);
    if (folder_.size() + 2 > folder_length) {
      ok_ = false;
      return;
    }
    while (ok_ && folder_.size() < folder_length) {
      // Each link of the chain is "\" and at most 100 letters, and never leaves a single "\".
      size_t left = folder_length - folder_.size();
      size_t letters = std::min<size_t>(100, left - 1);
      // With 102 characters left, 100 letters would leave one over; 99 leave two, enough for a
      // last one-letter link.
      if (left - 1 - letters == 1) --letters;
      std::wstring next = folder_ + L"\\" + std::wstring(letters, L'd');
      ok_ = MakeFolder(next);
      folder_ = next;
    }
  }
  std::wstring bundle = BundleFolder();
  ok_ = ok_ && CopyInto(bundle, folder_, L"Orvik.exe") && CopyInto(bundle, folder_, L"*.dll") &&
        MakeFolder(folder_ + L"\\data") &&
        CopyInto(bundle + L"\\data", folder_ + L"\\data", L"*") &&
        MakeFolder(folder_ + L"\\data\\flutter_assets") &&
        CopyInto(bundle + L"\\data\\flutter_assets", folder_ + L"\\data\\flutter_assets", L"*");
}

BundleCopy::~BundleCopy() {
  for (auto file = files_.rbegin(); file != files_.rend(); ++file) {
    DeleteFileW(Long(*file).c_str());
  }
  // Newest first, since a folder can be removed only once it is empty.
  for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) {
    RemoveDirectoryW(Long(*folder).c_str());
  }
}

bool BundleCopy::AddExecutableAs(const std::wstring& name) {
  std::wstring target = folder_ + L"\\" + name;
  if (!CopyFileW(Long(executable()).c_str(), Long(target).c_str(), FALSE)) return false;
  files_.push_back(target);
  return true;
}

bool BundleCopy::MakeFolder(const std::wstring& folder) {
  if (!CreateDirectoryW(Long(folder).c_str(), nullptr)) return false;
  folders_.push_back(folder);
  return true;
}

bool BundleCopy::CopyInto(const std::wstring& from_folder, const std::wstring& to_folder,
                          const std::wstring& pattern) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((from_folder + L"\\" + pattern).c_str(), &found);
  // No match counts as failure, so a bundle without DLLs makes ok() false.
  if (search == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  do {
    // Skips "." and ".." as well as real subfolders, which is why the constructor handles data and
    // flutter_assets separately. In this loop, continue still runs FindNextFileW.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::wstring target = to_folder + L"\\" + found.cFileName;
    if (!CopyFileW(Long(from_folder + L"\\" + found.cFileName).c_str(), Long(target).c_str(),
                   FALSE)) {
      ok = false;
      continue;
    }
    files_.push_back(target);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return ok;
}

}  // namespace orvik_test
