// The chart plugin's version table on older systems: Wine reports another Windows version to
// one executable name (HKCU\Software\Wine\AppDefaults\<exe>\Version), so each case runs a copy of
// the bundle whose Orvik.exe, manifest included, has a name of its own.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "host/orvik_launcher.h"
#include "support/standard_bytes.h"
#include "url_scheme/bundle_copy.h"

namespace orvik_test {
namespace {

// Makes Wine report |version| to processes of |exe_name| until destroyed.
class ScopedWineVersion {
 public:
  ScopedWineVersion(const std::wstring& exe_name, const std::wstring& version)
      : key_(L"Software\\Wine\\AppDefaults\\" + exe_name) {
    RegSetKeyValueW(HKEY_CURRENT_USER, key_.c_str(), L"Version", REG_SZ, version.c_str(),
                    static_cast<DWORD>((version.size() + 1) * sizeof(wchar_t)));
  }
  ~ScopedWineVersion() { RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str()); }
  ScopedWineVersion(const ScopedWineVersion&) = delete;
  ScopedWineVersion& operator=(const ScopedWineVersion&) = delete;

 private:
  std::wstring key_;
};

TEST(ChartVersionTest, OlderSystemsGetTheirRowOfTheTable) {
  struct Case {
    const wchar_t* wine_version;
    const char* answer;
  };
  const Case cases[] = {
      {L"win8", "Windows 8"},
      {L"win7", "Windows 7"},
      {L"vista", "Windows "},  // 6.0: below every row, the trailing space stays alone
  };
  for (const Case& c : cases) {
    std::wstring exe_name = std::wstring(L"OrvikAs") + c.wine_version + L".exe";
    BundleCopy copy(std::wstring(L"orvik-as-") + c.wine_version);
    ASSERT_TRUE(copy.ok());
    ASSERT_TRUE(copy.AddExecutableAs(exe_name));
    ScopedWineVersion version(exe_name, c.wine_version);
    auto orvik = StartDrivenProgram(copy.folder() + L"\\" + exe_name);
    ASSERT_NE(orvik, nullptr) << c.answer;
    EXPECT_EQ(
        orvik->driver->Send("lark_pane_chart", EncodeCall("getPlatformVersion"), kProcessTimeout),
        StringSuccessBytes(c.answer));
    orvik->process->Kill();
    orvik->process->WaitForExit(kProcessTimeout);
  }
}

}  // namespace
}  // namespace orvik_test
