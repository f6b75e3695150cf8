// The plugin libraries are bound through Orvik.exe's import table: without any one of them
// Windows refuses to start the program, before any of its code runs.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "bundle_file_copy.h"
#include "host/orvik_launcher.h"

namespace orvik_test {
namespace {

constexpr DWORD kDllNotFound = 0xC0000135;  // STATUS_DLL_NOT_FOUND
// The C run-time's abort: the engine ends the process without its ICU data.
constexpr DWORD kEngineAborted = 3;
constexpr wchar_t kUrlSchemeKey[] = L"Software\\Classes\\orvik";

const wchar_t* const kBoundLibraries[] = {
    L"auto_updater_windows_plugin.dll", L"file_selector_windows_plugin.dll",
    L"flutter_secure_storage_windows_plugin.dll", L"lark_pane_chart_plugin.dll"};

// Every DLL of the bundle: the runtime, the engine, the plugins and what they bring.
std::vector<std::wstring> BundleLibraries() {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((BundleFolder() + L"\\*.dll").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

bool UrlSchemeKeyExists() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kUrlSchemeKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

// Runs the copy's Orvik.exe from its own folder (Windows also searches the current folder).
std::optional<DWORD> RunToExit(const BundleFileCopy& copy) {
  ProcessOptions options;
  options.working_directory = copy.folder();
  options.output_path = copy.Path(L"output.txt");
  auto process = ChildProcess::Start(copy.Path(L"Orvik.exe"), options);
  if (!process) return std::nullopt;
  auto exit_code = process->WaitForExit(kProcessTimeout);
  DeleteFileW(options.output_path.c_str());
  return exit_code;
}

TEST(LoadTimeBindingTest, WithoutAnyOnePluginLibraryNoHostCodeRuns) {
  for (const wchar_t* missing : kBoundLibraries) {
    std::wstring tag(missing);
    BundleFileCopy copy(TempFolderFor(tag.substr(0, tag.size() - 4)));
    ASSERT_TRUE(copy.Add(L"Orvik.exe"));
    for (const std::wstring& library : BundleLibraries()) {
      if (library != missing) {
        ASSERT_TRUE(copy.Add(library));
      }
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, kUrlSchemeKey);
    EXPECT_EQ(RunToExit(copy), kDllNotFound) << tag.c_str();
    EXPECT_FALSE(UrlSchemeKeyExists()) << tag.c_str();

    // With the library back the same copy runs: it registers the URL scheme and stops at its
    // missing data folder.
    ASSERT_TRUE(copy.Add(missing));
    EXPECT_EQ(RunToExit(copy), kEngineAborted) << tag.c_str();
    EXPECT_TRUE(UrlSchemeKeyExists()) << tag.c_str();
    // It points at this temporary copy.
    RegDeleteTreeW(HKEY_CURRENT_USER, kUrlSchemeKey);
  }
}

}  // namespace
}  // namespace orvik_test
