// The three outside plugins as their Dart packages meet them, each registered with a real
// stand-in engine in this process, the test playing the Dart side on their channels.
#include <auto_updater_windows/auto_updater_windows_plugin_c_api.h>
#include <file_selector_windows/file_selector_windows.h>
#include <flutter/dart_project.h>
#include <flutter/flutter_engine.h>
#include <flutter/standard_message_codec.h>
#include <flutter/standard_method_codec.h>
#include <flutter_secure_storage_windows/flutter_secure_storage_windows_plugin.h>
#include <flutter_standin_testing.h>
#include <gmock/gmock.h>
#include <shlobj.h>
// A comment keeps the data protection header after windows.h.
#include <dpapi.h>

#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/wait_until.h"

namespace orvik_test {
namespace {

using Bytes = std::vector<uint8_t>;
using flutter::EncodableList;
using flutter::EncodableMap;
using flutter::EncodableValue;

Bytes Encoded(const EncodableValue& value) {
  return *flutter::StandardMessageCodec::GetInstance().EncodeMessage(value);
}

Bytes Call(const std::string& method, const EncodableValue& arguments = EncodableValue()) {
  flutter::MethodCall<EncodableValue> call(method, std::make_unique<EncodableValue>(arguments));
  return *flutter::StandardMethodCodec::GetInstance().EncodeMethodCall(call);
}

Bytes Success(const EncodableValue& value = EncodableValue()) {
  return *flutter::StandardMethodCodec::GetInstance().EncodeSuccessEnvelope(
      value.IsNull() ? nullptr : &value);
}

EncodableValue Args(std::initializer_list<std::pair<const char*, EncodableValue>> entries) {
  EncodableMap map;
  for (const auto& [key, value] : entries) map[EncodableValue(key)] = value;
  return EncodableValue(map);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class OutsidePluginsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine_.Run());
    core_ = flutter_standin::CurrentEngine();
    ASSERT_NE(core_, nullptr);
  }
  void TearDown() override { EXPECT_EQ(flutter_standin::UnansweredCallCount(core_), 0u); }

  void RegisterAll() {
    AutoUpdaterWindowsPluginCApiRegisterWithRegistrar(
        engine_.GetRegistrarForPlugin("AutoUpdaterWindowsPluginCApi"));
    FileSelectorWindowsRegisterWithRegistrar(engine_.GetRegistrarForPlugin("FileSelectorWindows"));
    FlutterSecureStorageWindowsPluginRegisterWithRegistrar(
        engine_.GetRegistrarForPlugin("FlutterSecureStorageWindowsPlugin"));
  }

  std::optional<Bytes> Send(const std::string& channel, const Bytes& message) {
    std::optional<Bytes> reply;
    flutter_standin::SendToHost(core_, channel, message,
                                [&reply](const Bytes& bytes) { reply = bytes; });
    WaitUntil([&reply] { return reply.has_value(); }, std::chrono::seconds(10));
    return reply;
  }

  flutter::FlutterEngine engine_{flutter::DartProject(L"data")};
  FlutterDesktopEngineRef core_ = nullptr;
};

constexpr char kStorage[] = "plugins.it_nomads.com/flutter_secure_storage";
constexpr char kOpenDialog[] =
    "dev.flutter.pigeon.file_selector_windows.FileSelectorApi.showOpenDialog";
constexpr char kSaveDialog[] =
    "dev.flutter.pigeon.file_selector_windows.FileSelectorApi.showSaveDialog";
constexpr char kUpdater[] = "dev.leanflutter.plugins/auto_updater";
constexpr char kUpdaterEvents[] = "dev.leanflutter.plugins/auto_updater_event";

// Without a handler the engine answers empty, as not implemented does: so ask what only the
// plugins answer.
TEST_F(OutsidePluginsTest, EachPluginAnswersOnItsRealChannelsOnlyOnceRegistered) {
  const Bytes contains = Call("containsKey", Args({{"key", EncodableValue("absent")}}));
  const Bytes interval =
      Call("setScheduledCheckInterval", Args({{"interval", EncodableValue(3600)}}));
  const Bytes no_arguments = Encoded(EncodableValue(EncodableList{}));
  EXPECT_EQ(Send(kStorage, contains), Bytes());
  EXPECT_EQ(Send(kUpdater, interval), Bytes());
  EXPECT_EQ(Send(kOpenDialog, no_arguments), Bytes());

  RegisterAll();
  EXPECT_EQ(Send(kStorage, contains), Success(EncodableValue(false)));
  EXPECT_EQ(Send(kUpdater, interval), Success(EncodableValue(true)));
  EXPECT_EQ(Send(kUpdater, Call("quitAndInstall")), Bytes()) << "not implemented";
  // The generated handler turns the missing argument's exception into an error list.
  for (const char* channel : {kOpenDialog, kSaveDialog}) {
    auto reply = Send(channel, no_arguments);
    ASSERT_TRUE(reply) << channel;
    std::unique_ptr<EncodableValue> error =
        flutter::StandardMessageCodec::GetInstance().DecodeMessage(*reply);
    const auto& fields = std::get<EncodableList>(*error);
    ASSERT_EQ(fields.size(), 3u) << channel;
    EXPECT_EQ(fields[1], EncodableValue("Error")) << channel;
    EXPECT_TRUE(fields[2].IsNull()) << channel;
  }
}

// ---- flutter_secure_storage ----

constexpr char kKeyPrefix[] = "Orvik_VGhpcyBpcyB0aGUgcHJlZml4IGZv_";

std::wstring StorageFolder() {
  // The test's version resource names its product, not its company.
  PWSTR roaming = nullptr;
  SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming);
  std::wstring folder = std::wstring(roaming) + L"\\placeholder_company\\OrvikPluginTest";
  CoTaskMemFree(roaming);
  return folder;
}

std::wstring HexName(const std::string& key) {
  static const wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring name;
  for (unsigned char c : std::string(kKeyPrefix) + key) {
    name.push_back(kDigits[c >> 4]);
    name.push_back(kDigits[c & 0xF]);
  }
  return name + L".secure";
}

std::string FileBytes(const std::wstring& path) {
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string bytes(1 << 16, '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

class SecureStorageTest : public OutsidePluginsTest {
 protected:
  void SetUp() override {
    OutsidePluginsTest::SetUp();
    RegisterAll();
    EXPECT_EQ(Send(kStorage, Call("deleteAll")), Success());
  }
  std::optional<Bytes> Storage(const std::string& method, const EncodableValue& arguments) {
    return Send(kStorage, Call(method, arguments));
  }
};

TEST_F(SecureStorageTest, WritesReadsListsAndDeletes) {
  const EncodableValue token = Args({{"key", EncodableValue("token")}});
  EXPECT_EQ(Storage("read", token), Success()) << "absent reads as null";
  EXPECT_EQ(Storage("write",
                    Args({{"key", EncodableValue("token")}, {"value", EncodableValue("s3cr3t")}})),
            Success());
  EXPECT_EQ(Storage("write", Args({{"key", EncodableValue("name")},
                                   {"value", EncodableValue("Ada \xc3\xa9")}})),
            Success());
  EXPECT_EQ(Storage("read", token), Success(EncodableValue("s3cr3t")));
  EXPECT_EQ(Storage("containsKey", token), Success(EncodableValue(true)));
  EXPECT_EQ(Storage("readAll", Args({})), Success(Args({{"name", EncodableValue("Ada \xc3\xa9")},
                                                        {"token", EncodableValue("s3cr3t")}})));

  // Writing no value deletes; deleting what is absent succeeds.
  EXPECT_EQ(Storage("write", token), Success());
  EXPECT_EQ(Storage("containsKey", token), Success(EncodableValue(false)));
  EXPECT_EQ(Storage("delete", token), Success());
  EXPECT_EQ(Storage("delete", Args({{"key", EncodableValue("name")}})), Success());
  EXPECT_EQ(Storage("readAll", EncodableValue()), Success(EncodableValue(EncodableMap{})));
}

TEST_F(SecureStorageTest, CallsWithoutAKeyAreErrorsNamingTheMethod) {
  for (const char* method : {"write", "read", "delete", "containsKey"}) {
    EXPECT_EQ(Storage(method, Args({{"value", EncodableValue("v")}})),
              *flutter::StandardMethodCodec::GetInstance().EncodeErrorEnvelope("Exception occurred",
                                                                               method))
        << method;
  }
  EXPECT_EQ(Storage("readEverything", Args({})), Bytes()) << "not implemented";
}

// The value's file is the system's per-user protection of it: never the value in the clear, and
// only this user can unprotect it. A key that looks like a path names no other file.
TEST_F(SecureStorageTest, ValuesAreStoredProtectedForTheUserUnderTheApplicationsFolder) {
  const std::string key = "..\\..\\escape";
  EXPECT_EQ(Storage("write", Args({{"key", EncodableValue(key)},
                                   {"value", EncodableValue("plain-words-here")}})),
            Success());
  std::string stored = FileBytes(StorageFolder() + L"\\" + HexName(key));
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.find("plain-words-here"), std::string::npos);
  DATA_BLOB sealed = {static_cast<DWORD>(stored.size()), reinterpret_cast<BYTE*>(stored.data())};
  DATA_BLOB plain = {};
  ASSERT_TRUE(CryptUnprotectData(&sealed, nullptr, nullptr, nullptr, nullptr,
                                 CRYPTPROTECT_UI_FORBIDDEN, &plain));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(plain.pbData), plain.cbData), "plain-words-here");
  LocalFree(plain.pbData);
  EXPECT_EQ(GetFileAttributesW((StorageFolder() + L"\\..\\..\\escape.secure").c_str()),
            INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(Storage("readAll", Args({})),
            Success(Args({{key.c_str(), EncodableValue("plain-words-here")}})));
}

// ---- file_selector ----

// The generated messages' records: SelectionOptions (130) and TypeGroup (129), each a list of
// its fields behind its type byte.
Bytes OpenDialogMessage(bool allow_multiple,
                        const std::vector<std::pair<std::string, std::string>>& groups,
                        const EncodableValue& initial_directory, const EncodableValue& confirm) {
  Bytes types = {0x0c, static_cast<uint8_t>(groups.size())};
  for (const auto& [label, extension] : groups) {
    types = Concat(
        {types,
         {0x81},
         Encoded(EncodableValue(EncodableList{
             EncodableValue(label), EncodableValue(EncodableList{EncodableValue(extension)})}))});
  }
  return Concat({{0x0c, 0x03, 0x82, 0x0c, 0x03},
                 Encoded(EncodableValue(allow_multiple)),
                 Encoded(EncodableValue(false)),
                 types,
                 Encoded(initial_directory),
                 Encoded(confirm)});
}

// FileDialogResult (131): [paths, typeGroupIndex], wrapped in the one-element success list.
Bytes DialogReply(const std::vector<std::string>& paths, const EncodableValue& type_group) {
  EncodableList path_values;
  for (const std::string& path : paths) path_values.emplace_back(path);
  return Concat({{0x0c, 0x01, 0x83},
                 Encoded(EncodableValue(EncodableList{EncodableValue(path_values), type_group}))});
}

// Answers the next file dialog of this process from another thread, as a user would: Wine's
// dialog takes the file name in its edit control 1152; OK or Cancel then closes it.
class DialogAnswerer {
 public:
  DialogAnswerer(std::wstring file_name, int button, std::wstring* title)
      : thread_([=] {
          HWND dialog = nullptr;
          WaitUntil([&] { return (dialog = FindDialog()) != nullptr; }, std::chrono::seconds(20));
          if (!dialog) return;
          wchar_t text[128] = {};
          GetWindowTextW(GetDlgItem(dialog, IDOK), text, 128);
          *title = text;
          if (!file_name.empty()) {
            SendMessageW(GetDlgItem(dialog, 1152), WM_SETTEXT, 0,
                         reinterpret_cast<LPARAM>(file_name.c_str()));
          }
          PostMessageW(dialog, WM_COMMAND, button, 0);
        }) {}
  ~DialogAnswerer() { thread_.join(); }

 private:
  static HWND FindDialog() {
    HWND found = nullptr;
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
          DWORD process = 0;
          GetWindowThreadProcessId(window, &process);
          wchar_t name[16] = {};
          GetClassNameW(window, name, 16);
          if (process == GetCurrentProcessId() && lstrcmpW(name, L"#32770") == 0 &&
              IsWindowVisible(window)) {
            *reinterpret_cast<HWND*>(param) = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
  }

  std::thread thread_;
};

// The runner initialises COM on its window thread; without it no dialog can be made.
TEST_F(OutsidePluginsTest, WithoutComTheDialogCannotBeCreated) {
  RegisterAll();
  Bytes error = Concat({{0x0c, 0x03},
                        Encoded(EncodableValue("System error")),
                        Encoded(EncodableValue("Could not create dialog")),
                        Encoded(EncodableValue(static_cast<int32_t>(CO_E_NOTINITIALIZED)))});
  EXPECT_EQ(Send(kOpenDialog, OpenDialogMessage(false, {}, EncodableValue(), EncodableValue())),
            error);
}

class FileDialogTest : public OutsidePluginsTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    OutsidePluginsTest::SetUp();
    RegisterAll();
  }
  void TearDown() override {
    OutsidePluginsTest::TearDown();
    CoUninitialize();
  }
};

TEST_F(FileDialogTest, OpenDialogGivesThePathTheUserChoseAndTheTypeGroup) {
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  std::wstring chosen = std::wstring(windows) + L"\\win.ini";
  std::wstring button;
  std::optional<Bytes> reply;
  {
    DialogAnswerer answer(chosen, IDOK, &button);
    reply = Send(kOpenDialog, OpenDialogMessage(false, {{"Settings", "ini"}, {"Text", "txt"}},
                                                EncodableValue(), EncodableValue("Pick")));
  }
  EXPECT_EQ(button, L"Pick");
  char utf8[MAX_PATH * 3] = {};
  WideCharToMultiByte(CP_UTF8, 0, chosen.c_str(), -1, utf8, sizeof(utf8), nullptr, nullptr);
  EXPECT_EQ(reply, DialogReply({utf8}, EncodableValue(int64_t{0})));
}

TEST_F(FileDialogTest, ACancelledDialogGivesNoPathsAndNoTypeGroup) {
  std::wstring button;
  std::optional<Bytes> reply;
  {
    DialogAnswerer answer(L"", IDCANCEL, &button);
    // Save: [options, initialDirectory, suggestedName, confirmButtonText].
    Bytes message = OpenDialogMessage(false, {}, EncodableValue(), EncodableValue());
    message[1] = 0x04;
    message.push_back(0x00);
    reply = Send(kSaveDialog, message);
  }
  EXPECT_FALSE(button.empty()) << "a dialog was shown";
  EXPECT_EQ(reply, DialogReply({}, EncodableValue()));
}

// ---- auto_updater ----

std::string WriteFeed(const std::string& name, const std::string& version) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  char path[MAX_PATH * 3] = {};
  WideCharToMultiByte(CP_UTF8, 0, temp, -1, path, sizeof(path), nullptr, nullptr);
  std::string file = std::string(path) + name;
  std::ofstream(file) << "<?xml version=\"1.0\"?><rss version=\"2.0\" "
                         "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
                         "<channel><item><title>Version "
                      << version
                      << "</title>"
                         "<enclosure url=\"https://example.invalid/setup.exe\" sparkle:version=\""
                      << version
                      << "\" length=\"0\" type=\"application/octet-stream\"/>"
                         "</item></channel></rss>";
  return "file:///" + file;
}

class AutoUpdaterTest : public OutsidePluginsTest {
 protected:
  void SetUp() override {
    OutsidePluginsTest::SetUp();
    RegisterAll();
  }

  // Each event is a success envelope of {"type": name}.
  std::vector<std::string> EventTypes() {
    std::vector<std::string> types;
    for (const Bytes& bytes : flutter_standin::ReceivedOn(core_, kUpdaterEvents)) {
      types.push_back("?");
      if (bytes.empty() || bytes[0] != 0x00) continue;
      std::unique_ptr<EncodableValue> event =
          flutter::StandardMessageCodec::GetInstance().DecodeMessage(bytes.data() + 1,
                                                                     bytes.size() - 1);
      const auto* map = std::get_if<EncodableMap>(event.get());
      if (!map || map->size() != 1 || !map->count(EncodableValue("type"))) continue;
      types.back() = std::get<std::string>(map->at(EncodableValue("type")));
    }
    return types;
  }

  void SetFeed(const std::string& feed) {
    ASSERT_EQ(Send(kUpdater, Call("setFeedURL", Args({{"feedURL", EncodableValue(feed)}}))),
              Success(EncodableValue(true)));
  }

  void Check(const std::string& feed, size_t events_expected) {
    SetFeed(feed);
    CheckAgain(events_expected);
  }

  void CheckAgain(size_t events_expected) {
    ASSERT_EQ(
        Send(kUpdater, Call("checkForUpdates", Args({{"inBackground", EncodableValue(true)}}))),
        Success(EncodableValue(true)));
    WaitUntil([&] { return EventTypes().size() >= events_expected; }, std::chrono::seconds(10));
    PumpMessages();
  }

  void ListenToEvents() {
    flutter_standin::Listen(core_, kUpdaterEvents);
    ASSERT_EQ(Send(kUpdaterEvents, Call("listen")), Success());
  }
};

// This program's version resource says 0.1.19+119, as Orvik's does.
TEST_F(AutoUpdaterTest, ACheckReportsWhetherTheFeedHasANewerVersion) {
  ListenToEvents();
  Check(WriteFeed("orvik-feed.xml", "0.1.20"), 2);
  EXPECT_THAT(EventTypes(), testing::ElementsAre("checking-for-update", "update-available"));
  flutter_standin::ClearReceivedMessages(core_);
  WriteFeed("orvik-feed.xml", "0.1.19");
  CheckAgain(2);
  EXPECT_THAT(EventTypes(), testing::ElementsAre("checking-for-update", "update-not-available"));

  // Setting the feed again hands the updater the sink the Dart side gave since: none.
  flutter_standin::ClearReceivedMessages(core_);
  Check(WriteFeed("orvik-feed.xml", "0.1.20"), 0);
  Sleep(500);
  PumpMessages();
  EXPECT_TRUE(EventTypes().empty());
}

TEST_F(AutoUpdaterTest, AFeedThatCannotBeReadIsAnError) {
  ListenToEvents();
  Check("file:///C:/no/such/feed.xml", 2);
  EXPECT_THAT(EventTypes(), testing::ElementsAre("checking-for-update", "error"));
}

// The updater takes the Dart side's sink when the feed is set: listening later sends nothing.
TEST_F(AutoUpdaterTest, EventsFlowOnlyToAListenerPresentWhenTheFeedWasSet) {
  flutter_standin::Listen(core_, kUpdaterEvents);
  Check(WriteFeed("orvik-feed-late.xml", "0.1.20"), 0);
  ASSERT_EQ(Send(kUpdaterEvents, Call("listen")), Success());
  ASSERT_EQ(Send(kUpdater, Call("checkForUpdates", Args({{"inBackground", EncodableValue(true)}}))),
            Success(EncodableValue(true)));
  Sleep(500);
  PumpMessages();
  EXPECT_TRUE(EventTypes().empty());
}

}  // namespace
}  // namespace orvik_test
