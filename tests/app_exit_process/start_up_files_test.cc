// Orvik's start with one of the engine's data files missing: a release engine refuses to run
// without its ahead-of-time library (Orvik ends with 1), ends the process without its ICU data
// (the C run-time's abort, 3), and does not look for the assets folder before it needs an asset.
#include <gtest/gtest.h>

#include <string>

#include "host/orvik_launcher.h"
#include "support/wait_until.h"
#include "url_scheme/bundle_copy.h"

namespace orvik_test {
namespace {

bool RemoveTree(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      std::wstring inner = path + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(inner);
      } else {
        DeleteFileW(inner.c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return RemoveDirectoryW(path.c_str()) != FALSE;
  }
  return DeleteFileW(path.c_str()) != FALSE;
}

TEST(StartUpFilesTest, EachMissingDataFileHasItsOwnOutcome) {
  struct Case {
    const wchar_t* missing;  // under data
    bool runs;
    DWORD exit_code;  // when it does not run
    const char* output;
  } cases[] = {
      {L"app.so", false, 1, "Failed to create view controller."},
      {L"icudtl.dat", false, 3, "ICU data file"},
      {L"flutter_assets", true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.missing, c.missing + wcslen(c.missing)));
    BundleCopy bundle(std::wstring(L"start_up_") + c.missing);
    ASSERT_TRUE(bundle.ok());
    ASSERT_TRUE(RemoveTree(bundle.folder() + L"\\data\\" + c.missing));
    std::wstring output = bundle.folder() + L"\\output.txt";
    ProcessOptions options;
    options.working_directory = bundle.folder();
    options.output_path = output;
    if (c.runs) {
      std::unique_ptr<DrivenOrvik> orvik = StartDrivenProgram(bundle.executable());
      ASSERT_NE(orvik, nullptr);
      HWND main_window = orvik->MainWindow();
      ASSERT_NE(main_window, nullptr);
      PostMessageW(main_window, WM_CLOSE, 0, 0);
      EXPECT_EQ(orvik->process->WaitForExit(kProcessTimeout), std::optional<DWORD>(0));
    } else {
      std::unique_ptr<ChildProcess> process = ChildProcess::Start(bundle.executable(), options);
      ASSERT_NE(process, nullptr);
      EXPECT_EQ(process->WaitForExit(kProcessTimeout), std::optional<DWORD>(c.exit_code));
      EXPECT_NE(ReadFileBytes(output).find(c.output), std::string::npos) << ReadFileBytes(output);
      EXPECT_EQ(FindWindowW(nullptr, L"Orvik"), nullptr);
    }
    DeleteFileW(output.c_str());
  }
}

}  // namespace
}  // namespace orvik_test
