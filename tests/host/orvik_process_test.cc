// Runs the real Orvik.exe and watches it from outside, through its window and the engine's
// driver port.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "host/orvik_launcher.h"
#include "support/test_bed.h"
#include "support/wait_until.h"
#include "support/window_call_bytes.h"

namespace orvik_test {
namespace {

constexpr wchar_t kMainWindowClass[] = L"FLUTTER_RUNNER_WIN32_WINDOW";

bool EndsWith(const std::string& text, const std::string& suffix) {
  // The size test comes first because the unsigned subtraction would wrap around for a text
  // shorter than the suffix.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

RECT WindowRect(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect;
}

// A folder holding Orvik.exe and the bundle's DLLs but no data folder; removed again at the end.
class BundleCopyWithoutData {
 public:
  BundleCopyWithoutData() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    folder_ = std::wstring(temp) + L"orvik-no-data-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder_.c_str(), nullptr);
    Copy(L"Orvik.exe");
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((BundleFolder() + L"\\*.dll").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        Copy(found.cFileName);
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
  }
  ~BundleCopyWithoutData() {
    // RemoveDirectoryW removes only an empty folder, so the files go first. Only files that Copy
    // recorded are deleted here; a test that puts others into the folder has to delete them
    // itself.
    for (const std::wstring& file : files_) {
      DeleteFileW(file.c_str());
    }
    RemoveDirectoryW(folder_.c_str());
  }
  const std::wstring& folder() const { return folder_; }

 private:
  void Copy(const std::wstring& name) {
    std::wstring target = folder_ + L"\\" + name;
    CopyFileW((BundleFolder() + L"\\" + name).c_str(), target.c_str(), FALSE);
    files_.push_back(target);
  }
  std::wstring folder_;
  std::vector<std::wstring> files_;
};

// Sets the DPI that Wine gives the processes started from now on, and puts the pass's own back.
class ScopedLogPixels {
 public:
  // Must be constructed before the process that is to see the value. Declared ahead of that
  // process in a test, it also puts the old value back only after the process object is gone.
  explicit ScopedLogPixels(DWORD dpi) { Set(dpi); }
  ~ScopedLogPixels() { Set(CurrentTestBed().dpi); }

 private:
  static void Set(DWORD dpi) {
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD, &dpi,
                    sizeof(dpi));
  }
};

TEST(OrvikProcessTest, StartsTheEngineWithTheProjectInItsDataFolder) {
  auto orvik = StartDrivenOrvik();
  ASSERT_NE(orvik, nullptr);
  // Shows that the hello came from the process just started and not from another one that reached
  // the driver.
  EXPECT_EQ(IntValue(MapValue(orvik->hello, "pid")), orvik->process->pid());
  std::string assets = StringValue(MapValue(orvik->hello, "assetsPath")).value_or("");
  std::string icu = StringValue(MapValue(orvik->hello, "icuDataPath")).value_or("");
  std::string aot = StringValue(MapValue(orvik->hello, "aotLibraryPath")).value_or("");
  // Only the ends are compared, as the front of each path depends on where the bundle lies.
  EXPECT_TRUE(EndsWith(assets, "\\data\\flutter_assets")) << assets;
  EXPECT_TRUE(EndsWith(icu, "\\data\\icudtl.dat")) << icu;
  EXPECT_TRUE(EndsWith(aot, "\\data\\app.so")) << aot;
}

TEST(OrvikProcessTest, MainWindowStaysHiddenUntilTheFlutterSideShowsIt) {
  auto orvik = StartDrivenOrvik();
  ASSERT_NE(orvik, nullptr);
  HWND window = orvik->MainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(FindWindowW(kMainWindowClass, L"Orvik"), window);
  // The first frame is forced at the end of the window's creation.
  ASSERT_TRUE(WaitUntil([&] { return orvik->Stat("forcedRedraws") >= 1; }));
  EXPECT_FALSE(IsWindowVisible(window));
  ShowWindow(window, SW_SHOWNORMAL);
  EXPECT_FALSE(IsWindowVisible(window));

  // Every way the host shows or brings up its main window waits for the kit, and each of those
  // that change the window is undone by the next.
  const char* const calls[] = {"focusCurrentWindow",      "maximizeCurrentWindow",
                               "unmaximizeCurrentWindow", "minimizeCurrentWindow",
                               "unmaximizeCurrentWindow", "focusCurrentWindow"};
  for (const char* method : calls) {
    EXPECT_EQ(orvik->driver->Send(kWindowControlChannel, CallBytes(method), kProcessTimeout),
              kNullReply)
        << method;
    EXPECT_FALSE(IsWindowVisible(window)) << method;
  }
  for (bool fullscreen : {true, false}) {
    EXPECT_EQ(orvik->driver->Send(
                  kWindowControlChannel,
                  CallBytes("setCurrentWindowFullscreen",
                            Arguments({{"fullscreen", flutter::EncodableValue(fullscreen)}})),
                  kProcessTimeout),
              kNullReply);
    EXPECT_FALSE(IsWindowVisible(window)) << "fullscreen " << fullscreen;
  }
  // The display refresh redraws and repairs the windows over a second, from a timer.
  const int64_t redraws = orvik->Stat("forcedRedraws");
  ASSERT_TRUE(orvik->driver->Command("displayChange", {}, kProcessTimeout));
  EXPECT_TRUE(WaitUntil([&] { return orvik->Stat("forcedRedraws") >= redraws + 4; }));
  EXPECT_FALSE(IsWindowVisible(window)) << "after the display refresh";

  // Allowing alone shows nothing: the package's show does, posted to the window for the kit.
  auto allowed = orvik->driver->Command(
      "kit",
      {{flutter::EncodableValue("call"), flutter::EncodableValue("setWindowCanBeShown")},
       {flutter::EncodableValue("value"), flutter::EncodableValue(true)}},
      kProcessTimeout);
  ASSERT_TRUE(allowed && allowed->ok);
  ASSERT_TRUE(orvik->driver->Command("stats", {}, kProcessTimeout));
  EXPECT_FALSE(IsWindowVisible(window));
  auto shown = orvik->driver->Command(
      "kit", {{flutter::EncodableValue("call"), flutter::EncodableValue("show")}}, kProcessTimeout);
  ASSERT_TRUE(shown && shown->ok);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != 0; }));

  // 1330 by 748 units scaled to the DPI, centred on the work area of each desktop.
  struct Placement {
    const char* bed;
    RECT rect;
  };
  const Placement placements[] = {
      {"plain", {295, 166, 1625, 914}},       {"taskbar-bottom", {295, 142, 1625, 890}},
      {"taskbar-top", {295, 190, 1625, 938}}, {"taskbar-left", {327, 166, 1657, 914}},
      {"dpi-144", {442, 249, 2437, 1371}},
  };
  const TestBed& bed = CurrentTestBed();
  const Placement* expected = nullptr;
  for (const Placement& p : placements) {
    if (bed.name == p.bed) expected = &p;
  }
  ASSERT_NE(expected, nullptr) << bed.name;
  RECT rect = WindowRect(window);
  EXPECT_EQ(rect.left, expected->rect.left) << bed.name;
  EXPECT_EQ(rect.top, expected->rect.top) << bed.name;
  EXPECT_EQ(rect.right, expected->rect.right) << bed.name;
  EXPECT_EQ(rect.bottom, expected->rect.bottom) << bed.name;
}

TEST(OrvikProcessTest, ClosingTheMainWindowEndsTheProcessWithZero) {
  auto orvik = StartDrivenOrvik();
  ASSERT_NE(orvik, nullptr);
  HWND window = orvik->MainWindow();
  ASSERT_NE(window, nullptr);
  // Posting returns at once, without waiting for the other process to handle the message; the wait
  // for its exit follows separately.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(orvik->process->WaitForExit(kProcessTimeout), 0u);
}

TEST(OrvikProcessTest, WithoutADriverTheAppShowsItselfThroughTheKit) {
  auto process = ChildProcess::Start(BundleOrvikPath(), {});
  ASSERT_NE(process, nullptr);
  HWND window = nullptr;
  // With no driver to ask for the handle, the window is searched for by class and title until it
  // is visible. The lambda writes the handle to the outer variable, which then serves for the
  // close message.
  ASSERT_TRUE(WaitUntil([&] {
    window = FindWindowW(kMainWindowClass, L"Orvik");
    return window && IsWindowVisible(window);
  }));
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(process->WaitForExit(kProcessTimeout), 0u);
}

// The engine ends the process without its ICU data, before Orvik could report a failed start;
// the start-up files test covers each data file on its own.
TEST(OrvikProcessTest, WithoutItsDataFolderTheEngineEndsTheProcess) {
  // Declared first and so destroyed last, after the process object, when the files it deletes are
  // no longer needed.
  BundleCopyWithoutData copy;
  ProcessOptions options;
  // From its own folder: the bundle's, this test's current one, would lend it the bundle's DLLs.
  options.working_directory = copy.folder();
  options.output_path = copy.folder() + L"\\output.txt";
  auto process = ChildProcess::Start(copy.folder() + L"\\Orvik.exe", options);
  ASSERT_NE(process, nullptr);
  // The C run-time's abort.
  EXPECT_EQ(process->WaitForExit(kProcessTimeout), 3u);
  // Read only after the exit, when the process can write nothing more to it.
  EXPECT_NE(ReadFileBytes(options.output_path).find("ICU data file"), std::string::npos);
  // The copy did not record this file, and its folder can be removed only when empty.
  DeleteFileW(options.output_path.c_str());
}

TEST(OrvikProcessTest, ScalesTheMainWindowWithTheMonitorDpi) {
  // At 144 DPI the window would be larger than the screen, and creation clamps it to that.
  ScopedLogPixels dpi(120);
  auto orvik = StartDrivenOrvik();
  ASSERT_NE(orvik, nullptr);
  HWND window = orvik->MainWindow();
  ASSERT_NE(window, nullptr);
  RECT rect = WindowRect(window);
  // 1330 * 120 / 96 = 1662.5, of which the half is dropped, and 748 * 120 / 96 = 935 exactly.
  EXPECT_EQ(rect.right - rect.left, 1662);
  EXPECT_EQ(rect.bottom - rect.top, 935);
}

TEST(OrvikProcessTest, CarriesItsVersionAndManifest) {
  std::wstring path = BundleOrvikPath();
  DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00000001u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00130077u);  // 19, 119
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00130077u);
  const std::pair<const wchar_t*, const wchar_t*> strings[] = {
      {L"FileVersion", L"0.1.19+119"}, {L"ProductVersion", L"0.1.19+119"},
      {L"ProductName", L"Orvik"},      {L"FileDescription", L"Orvik"},
      {L"InternalName", L"Orvik"},     {L"OriginalFilename", L"Orvik.exe"}};
  for (const auto& [name, expected] : strings) {
    wchar_t* value = nullptr;
    // The block is named after a language and code page in hex, so strings stored under another
    // pair would not be found.
    std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    ASSERT_TRUE(
        VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
        << name;
    EXPECT_STREQ(value, expected);
  }

  // Loaded as data, the program's resources can be read without running any of its code.
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  // Resource id 1 is where Windows looks for the manifest of an executable when it starts a
  // process from it.
  HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_NE(manifest, nullptr);
  // The resource carries no guaranteed terminating zero, hence the explicit size. The text is
  // copied, so the searches do not depend on the module's memory.
  std::string text(static_cast<const char*>(LockResource(LoadResource(module, manifest))),
                   SizeofResource(module, manifest));
  for (const char* expected :
       {"level=\"asInvoker\"", ">PerMonitorV2<", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(101), RT_GROUP_ICON), nullptr);
  FreeLibrary(module);
}

}  // namespace
}  // namespace orvik_test
