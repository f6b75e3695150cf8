// The "orvik:" registration, read back from the registry of this test's Wine prefix, in this
// process and in real copies of Orvik.exe started from different folders.
#include "url_scheme.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hand_off/driven_copy.h"
#include "support/wait_until.h"
#include "url_scheme/bundle_copy.h"
#include "url_scheme/scheme_registry.h"

namespace orvik_test {
namespace {

std::wstring ModulePath() {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::wstring(path, length);
}

// The link goes unquoted after the switch that makes the rest of the command line one argument.
std::wstring CommandFor(const std::wstring& program) {
  return L"\"" + program + L"\" --single-argument %1";
}

void ExpectRegisteredFor(const std::wstring& program) {
  RegistryValue description = ReadUserValue(kSchemeKey, nullptr);
  EXPECT_TRUE(description.exists);
  EXPECT_EQ(description.type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(description.data.size(), 38u);
  EXPECT_EQ(description.data, StringBytes(L"URL:Orvik Protocol"));

  RegistryValue protocol = ReadUserValue(kSchemeKey, L"URL Protocol");
  EXPECT_TRUE(protocol.exists);
  EXPECT_EQ(protocol.type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(protocol.data, StringBytes(L""));
  EXPECT_EQ(protocol.data.size(), 2u);

  RegistryValue command = ReadUserValue(kCommandKey, nullptr);
  EXPECT_TRUE(command.exists);
  EXPECT_EQ(command.type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(command.data, StringBytes(CommandFor(program)));
  EXPECT_EQ(command.data.size(), (program.size() + 24) * sizeof(wchar_t));
}

// Starts |program| under a driver with |arguments| and waits for its engine; kills it after.
// From the program's own folder, so that a copy of the bundle runs on what it holds alone.
bool StartsNormally(const std::wstring& program, std::vector<std::wstring> arguments = {}) {
  ProcessOptions options;
  options.arguments = std::move(arguments);
  options.working_directory = program.substr(0, program.find_last_of(L'\\'));
  StartedCopy copy = StartCopy(program, options);
  bool started = WaitForHelloArguments(copy).has_value();
  if (copy.process) KillAndWaitForWindowsGone(*copy.process);
  return started;
}

class UrlSchemeTest : public testing::Test {
 protected:
  ScopedSchemeKey scheme_key_;
};

TEST_F(UrlSchemeTest, WritesTheThreeValuesAndLeavesOthersAlone) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSchemeKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  DWORD kept = 5;
  RegSetValueExW(key, L"Kept", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&kept), sizeof(kept));
  RegCloseKey(key);
  RegSetKeyValueW(HKEY_CURRENT_USER, kCommandKey, nullptr, REG_SZ, L"old", 8);

  RegisterUrlScheme();

  ExpectRegisteredFor(ModulePath());
  RegistryValue kept_value = ReadUserValue(kSchemeKey, L"Kept");
  EXPECT_TRUE(kept_value.exists);
  EXPECT_EQ(kept_value.type, static_cast<DWORD>(REG_DWORD));
  // Nothing else is written: no icon, no application name.
  EXPECT_EQ(ValueNames(kSchemeKey).size(), 3u);
  EXPECT_EQ(SubkeyNames(kSchemeKey), std::vector<std::wstring>{L"shell"});
  EXPECT_EQ(SubkeyNames(L"Software\\Classes\\orvik\\shell"), std::vector<std::wstring>{L"open"});
  EXPECT_EQ(SubkeyNames(L"Software\\Classes\\orvik\\shell\\open"),
            std::vector<std::wstring>{L"command"});
  EXPECT_EQ(ValueNames(kCommandKey), std::vector<std::wstring>{L""});
}

TEST_F(UrlSchemeTest, EveryStartPointsTheSchemeAtItsOwnProgram) {
  ASSERT_EQ(FindWindowW(nullptr, L"Orvik"), nullptr);
  ASSERT_TRUE(StartsNormally(BundleOrvikPath()));
  ExpectRegisteredFor(BundleOrvikPath());

  BundleCopy moved(L"orvik-moved");
  ASSERT_TRUE(moved.ok());
  ASSERT_TRUE(StartsNormally(moved.executable()));
  ExpectRegisteredFor(moved.executable());
}

// Starts the copy of the bundle at a path of |length| characters and tells whether it registered
// itself. Skips the test when Windows cannot start a program there at all.
class LongPathTest : public UrlSchemeTest {
 protected:
  void StartAt(size_t length) {
    ScopedSchemeKey::Remove();
    copy_ = std::make_unique<BundleCopy>(L"orvik-long", length);
    ASSERT_TRUE(copy_->ok()) << length;
    ASSERT_EQ(copy_->executable().size(), length);
    DWORD error = 0;
    StartedCopy started = StartCopy(copy_->executable(), ProcessOptions(), &error);
    if (!started.process && length >= MAX_PATH) {
      // Wine refuses such a start (error 2); the module-path seam test covers these lengths.
      GTEST_SKIP() << "cannot start a program at " << length << " characters here (error " << error
                   << ")";
    }
    ASSERT_NE(started.process, nullptr) << "cannot start a program at " << length;
    // Registration comes before the engine starts: the hello means it is done.
    EXPECT_TRUE(WaitForHelloArguments(started).has_value()) << length;
    KillAndWaitForWindowsGone(*started.process);
  }

  std::unique_ptr<BundleCopy> copy_;
};

TEST_F(LongPathTest, AProgramAt259CharactersRegistersItself) {
  StartAt(259);
  if (IsSkipped() || HasFatalFailure()) return;
  ExpectRegisteredFor(copy_->executable());
}

TEST_F(LongPathTest, AProgramAt260OrMoreCharactersLeavesTheKeyAlone) {
  for (size_t length : {260, 270}) {
    StartAt(length);
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_FALSE(UserKeyExists(kSchemeKey)) << length;
  }
}

// Stands in for GetModuleFileNameW with a path of any length, filling the buffer as Windows
// does: a path that does not fit is cut to size - 1 characters and the size is returned.
struct FakeModulePath {
  static std::wstring path;
  static DWORD asked_size;
  static DWORD WINAPI Read(HMODULE, LPWSTR buffer, DWORD size) {
    asked_size = size;
    if (path.empty() || size == 0) return 0;
    size_t copied = std::min<size_t>(path.size(), size - 1);
    std::copy(path.begin(), path.begin() + copied, buffer);
    buffer[copied] = L'\0';
    return path.size() >= size ? size : static_cast<DWORD>(copied);
  }
};
std::wstring FakeModulePath::path;
DWORD FakeModulePath::asked_size = 0;

TEST_F(UrlSchemeTest, APathThatDoesNotFitTheBufferLeavesTheRegistryUntouched) {
  struct Case {
    size_t length;  // 0: the call fails
    bool registered;
  };
  const Case cases[] = {{0, false}, {1, true}, {259, true}, {260, false}, {400, false}};
  auto* real = url_scheme_module_path;
  url_scheme_module_path = FakeModulePath::Read;
  for (const Case& c : cases) {
    ScopedSchemeKey::Remove();
    FakeModulePath::path =
        c.length >= 3 ? L"C:\\" + std::wstring(c.length - 3, L'p') : std::wstring(c.length, L'p');
    FakeModulePath::asked_size = 0;
    RegisterUrlScheme();
    EXPECT_EQ(FakeModulePath::asked_size, 260u);
    if (c.registered) {
      ExpectRegisteredFor(FakeModulePath::path);
    } else {
      EXPECT_FALSE(UserKeyExists(kSchemeKey)) << c.length;
    }
  }
  url_scheme_module_path = real;
}

TEST_F(UrlSchemeTest, AnUnwritableKeyLeavesTheRegistryAsItIsAndTheStartGoesOn) {
  ASSERT_TRUE(ScopedSchemeKey::CreateReadOnly());
  HKEY probe = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSchemeKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                            &probe, nullptr),
            ERROR_ACCESS_DENIED);

  RegisterUrlScheme();
  EXPECT_TRUE(ValueNames(kSchemeKey).empty());
  EXPECT_FALSE(UserKeyExists(kCommandKey));

  ASSERT_EQ(FindWindowW(nullptr, L"Orvik"), nullptr);
  EXPECT_TRUE(StartsNormally(BundleOrvikPath(), {L"orvik://x"}));
  EXPECT_TRUE(ValueNames(kSchemeKey).empty());
  EXPECT_FALSE(UserKeyExists(kCommandKey));
}

}  // namespace
}  // namespace orvik_test
