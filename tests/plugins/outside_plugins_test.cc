// The file selector and secure storage plugins as their Dart packages meet them, each registered
// with a real stand-in engine in this process, the test playing the Dart side on their channels.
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

#include "plugin_test_engine.h"
#include "support/wait_until.h"

namespace orvik_test {
namespace {

using flutter::EncodableList;
using flutter::EncodableMap;
using flutter::EncodableValue;

class OutsidePluginsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine_.running()); }
  void TearDown() override { EXPECT_EQ(flutter_standin::UnansweredCallCount(engine_.core()), 0u); }

  void RegisterAll() {
    FileSelectorWindowsRegisterWithRegistrar(engine_.Registrar("FileSelectorWindows"));
    FlutterSecureStorageWindowsPluginRegisterWithRegistrar(
        engine_.Registrar("FlutterSecureStorageWindowsPlugin"));
  }

  std::optional<Bytes> Send(const std::string& channel, const Bytes& message) {
    return engine_.Send(channel, message);
  }

  PluginTestEngine engine_;
};

constexpr char kStorage[] = "plugins.it_nomads.com/flutter_secure_storage";
constexpr char kOpenDialog[] =
    "dev.flutter.pigeon.file_selector_windows.FileSelectorApi.showOpenDialog";
constexpr char kSaveDialog[] =
    "dev.flutter.pigeon.file_selector_windows.FileSelectorApi.showSaveDialog";

// Without a handler the engine answers empty, as not implemented does: so ask what only the
// plugins answer.
TEST_F(OutsidePluginsTest, EachPluginAnswersOnItsRealChannelsOnlyOnceRegistered) {
  const Bytes contains = CallBytes("containsKey", Arguments({{"key", EncodableValue("absent")}}));
  const Bytes no_arguments = Encoded(EncodableValue(EncodableList{}));
  EXPECT_EQ(Send(kStorage, contains), Bytes());
  EXPECT_EQ(Send(kOpenDialog, no_arguments), Bytes());

  RegisterAll();
  EXPECT_EQ(Send(kStorage, contains), SuccessBytes(EncodableValue(false)));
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
    EXPECT_EQ(Send(kStorage, CallBytes("deleteAll")), SuccessBytes());
  }
  std::optional<Bytes> Storage(const std::string& method, const EncodableValue& arguments) {
    return Send(kStorage, CallBytes(method, arguments));
  }
};

TEST_F(SecureStorageTest, WritesReadsListsAndDeletes) {
  const EncodableValue token = Arguments({{"key", EncodableValue("token")}});
  EXPECT_EQ(Storage("read", token), SuccessBytes()) << "absent reads as null";
  EXPECT_EQ(Storage("write", Arguments({{"key", EncodableValue("token")},
                                        {"value", EncodableValue("s3cr3t")}})),
            SuccessBytes());
  EXPECT_EQ(Storage("write", Arguments({{"key", EncodableValue("name")},
                                        {"value", EncodableValue("Ada \xc3\xa9")}})),
            SuccessBytes());
  EXPECT_EQ(Storage("read", token), SuccessBytes(EncodableValue("s3cr3t")));
  EXPECT_EQ(Storage("containsKey", token), SuccessBytes(EncodableValue(true)));
  EXPECT_EQ(Storage("readAll", Arguments({})),
            SuccessBytes(Arguments(
                {{"name", EncodableValue("Ada \xc3\xa9")}, {"token", EncodableValue("s3cr3t")}})));

  // Writing no value deletes; deleting what is absent succeeds.
  EXPECT_EQ(Storage("write", token), SuccessBytes());
  EXPECT_EQ(Storage("containsKey", token), SuccessBytes(EncodableValue(false)));
  EXPECT_EQ(Storage("delete", token), SuccessBytes());
  EXPECT_EQ(Storage("delete", Arguments({{"key", EncodableValue("name")}})), SuccessBytes());
  EXPECT_EQ(Storage("readAll", EncodableValue()), SuccessBytes(EncodableValue(EncodableMap{})));
}

TEST_F(SecureStorageTest, CallsWithoutAKeyAreErrorsNamingTheMethod) {
  for (const char* method : {"write", "read", "delete", "containsKey"}) {
    EXPECT_EQ(Storage(method, Arguments({{"value", EncodableValue("v")}})),
              *flutter::StandardMethodCodec::GetInstance().EncodeErrorEnvelope("Exception occurred",
                                                                               method))
        << method;
  }
  EXPECT_EQ(Storage("readEverything", Arguments({})), Bytes()) << "not implemented";
}

// The value's file is the system's per-user protection of it: never the value in the clear, and
// only this user can unprotect it. A key that looks like a path names no other file.
TEST_F(SecureStorageTest, ValuesAreStoredProtectedForTheUserUnderTheApplicationsFolder) {
  const std::string key = "..\\..\\escape";
  EXPECT_EQ(Storage("write", Arguments({{"key", EncodableValue(key)},
                                        {"value", EncodableValue("plain-words-here")}})),
            SuccessBytes());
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
  EXPECT_EQ(Storage("readAll", Arguments({})),
            SuccessBytes(Arguments({{key.c_str(), EncodableValue("plain-words-here")}})));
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

// A type group whose extension is no string passes the codec, as in the generated code, and
// fails once the dialog is set up: the error list of its exception, and no dialog.
TEST_F(OutsidePluginsTest, AMistypedExtensionIsAnErrorReplyNotACrash) {
  RegisterAll();
  Bytes message =
      Concat({{0x0c, 0x03, 0x82, 0x0c, 0x03},
              Encoded(EncodableValue(false)),
              Encoded(EncodableValue(false)),
              {0x0c, 0x01, 0x81},
              Encoded(EncodableValue(EncodableList{
                  EncodableValue("Numbers"), EncodableValue(EncodableList{EncodableValue(3)})})),
              Encoded(EncodableValue()),
              Encoded(EncodableValue())});
  auto reply = Send(kOpenDialog, message);
  ASSERT_TRUE(reply);
  std::unique_ptr<EncodableValue> error =
      flutter::StandardMessageCodec::GetInstance().DecodeMessage(*reply);
  const auto& fields = std::get<EncodableList>(*error);
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<std::string>(fields[0]));
  EXPECT_EQ(fields[1], EncodableValue("Error"));
  EXPECT_TRUE(fields[2].IsNull());
}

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

}  // namespace
}  // namespace orvik_test
