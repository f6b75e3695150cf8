#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/driver_server.h"
#include "support/move_loop.h"
#include "support/wait_until.h"

namespace {

using flutter::EncodableList;
using flutter::EncodableMap;
using flutter::EncodableValue;
using orvik_test::ChildProcess;
using orvik_test::DriverServer;
using orvik_test::Frame;
using orvik_test::IntValue;
using orvik_test::MapValue;
using orvik_test::StringValue;
using Bytes = std::vector<uint8_t>;

constexpr auto kTimeout = std::chrono::seconds(20);

// The first conversion call only measures, the second fills the string. Lengths are passed
// explicitly, so no terminator is counted. An empty string returns early because
// WideCharToMultiByte fails on a length of 0.
std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                 nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0], size,
                      nullptr, nullptr);
  return utf8;
}

// The returned length leaves out the terminator, and the path ends in a backslash, so a file name
// can be appended directly.
std::wstring TempFolder() {
  wchar_t path[MAX_PATH];
  DWORD length = GetTempPathW(MAX_PATH, path);
  return std::wstring(path, length);
}

// The stand-in app started from the bundle folder, where it finds the engine DLL (the current
// folder is searched) but not its data folder, which is beside the executable: its paths tell
// which folder the engine resolved them against. The driver variable is set and its output goes
// to a file.
struct App {
  std::unique_ptr<ChildProcess> process;
  std::wstring output_path;

  // Reads the file anew on each call, so a test can poll it while the app is still writing.
  std::string Output() const { return orvik_test::ReadFileBytes(output_path); }
  // The process id in the title tells apart several apps running at once. The window is found even
  // while hidden. The result is null as long as the app has not created it.
  HWND MainWindow() const {
    std::wstring title = L"Standin app " + std::to_wstring(process->pid());
    return FindWindowW(L"OrvikStandinAppWindow", title.c_str());
  }
};

// The process id and the counter give every start an output file of its own, also when several
// apps run side by side. A failed start leaves process null, which the callers check.
App StartApp(const std::wstring& driver_address, const std::vector<std::wstring>& arguments = {}) {
  static std::atomic<int> counter{0};
  App app;
  app.output_path = TempFolder() + L"standin_app_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                    std::to_wstring(counter++) + L".txt";
  orvik_test::ProcessOptions options;
  options.arguments = arguments;
  options.environment = {{L"FLUTTER_STANDIN_DRIVER", driver_address}};
  options.working_directory = orvik_test::BundleFolder();
  options.output_path = app.output_path;
  app.process = ChildProcess::Start(orvik_test::ExecutableFolder() + L"\\standin_app.exe", options);
  return app;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

// For a window of another process the system returns the stored caption without asking that
// window, so a busy app cannot block the call.
std::wstring TitleOf(HWND hwnd) {
  wchar_t title[128] = {};
  GetWindowTextW(hwnd, title, 128);
  return title;
}

// Handles travel as integers and stay valid across processes. Without an integer under the key the
// result is a null handle, which then fails the caller's comparison.
HWND HandleOf(const EncodableValue& map, const char* key) {
  return reinterpret_cast<HWND>(static_cast<intptr_t>(IntValue(MapValue(map, key)).value_or(0)));
}

// Returns a copy, so it can be used on the temporary a command returns. Anything but a list
// becomes an empty list, and the caller's size check fails instead of a variant access throwing.
EncodableList ListOf(const EncodableValue& value) {
  const auto* list = std::get_if<EncodableList>(&value);
  return list ? *list : EncodableList();
}

// A message frame is its name, the channel and the bytes. The size is checked before frame[1] is
// read.
bool IsMessageFrame(const Frame& frame, const std::string& channel) {
  return DriverServer::IsFrame(frame, "message") && frame.size() == 3 &&
         frame[1] == EncodableValue(channel);
}

// Closes the app's main window and expects a clean exit.
void CloseApp(App& app) {
  HWND window = app.MainWindow();
  ASSERT_NE(window, nullptr);
  // Posted, not sent, so the test does not depend on the handler returning. A failed assert here
  // leaves only this function, and the calling test goes on.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(app.process->WaitForExit(kTimeout), std::optional<DWORD>(0));
}

class DriverTest : public ::testing::Test {
 protected:
  // The server must listen before the app starts, since the app is given its address at the start.
  void SetUp() override { ASSERT_TRUE(server_.listening()); }

  // Starts the app on this server and takes its hello frame.
  void Connect(const std::vector<std::wstring>& arguments = {}) {
    // The order matters: start, accept, then read the hello frame, so that later reads see only
    // what follows it. A test may call this again for a new app, which replaces app_ and hello_.
    app_ = StartApp(server_.WideAddress(), arguments);
    ASSERT_NE(app_.process, nullptr);
    ASSERT_TRUE(server_.Accept(kTimeout));
    auto hello = server_.ReadFrame(kTimeout);
    ASSERT_TRUE(hello.has_value());
    ASSERT_TRUE(DriverServer::IsFrame(*hello, "hello"));
    ASSERT_EQ(hello->size(), 2u);
    hello_ = (*hello)[1];
  }

  // For commands that must succeed. A failure is recorded with the app's error text and a null
  // value is returned, so the test carries on. Tests that expect a failure call server_.Command
  // themselves.
  EncodableValue Command(const std::string& name, const EncodableMap& arguments = {}) {
    auto outcome = server_.Command(name, arguments, kTimeout);
    EXPECT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome && outcome->ok) << name << ": " << (outcome ? outcome->error : "");
    return outcome ? outcome->result : EncodableValue();
  }

  DriverServer server_;
  App app_;
  EncodableValue hello_;
};

TEST_F(DriverTest, HelloDescribesTheProcessAndItsResolvedPaths) {
  // Each argument strains the command line in its own way: a space, an embedded quote, characters
  // outside ASCII including one that takes two UTF-16 units, and an empty one at the end that must
  // not get lost.
  std::vector<std::wstring> arguments = {L"--plain", L"with space", L"quote\"inside",
                                         L"\u00FCn\u00EF \u20AC \U0001F600", L""};
  Connect(arguments);
  EXPECT_EQ(IntValue(MapValue(hello_, "pid")), static_cast<int64_t>(app_.process->pid()));
  const auto* sent_arguments = std::get_if<EncodableList>(MapValue(hello_, "arguments"));
  ASSERT_NE(sent_arguments, nullptr);
  ASSERT_EQ(sent_arguments->size(), arguments.size());
  for (size_t i = 0; i < arguments.size(); ++i) {
    EXPECT_EQ((*sent_arguments)[i], EncodableValue(Utf8(arguments[i]))) << i;
  }
  // The app was started with the bundle folder as its working directory, so paths below the
  // executable's folder show that the engine did not resolve them against the current one.
  std::string folder = Utf8(orvik_test::ExecutableFolder());
  EXPECT_EQ(StringValue(MapValue(hello_, "assetsPath")), folder + "\\data\\flutter_assets");
  EXPECT_EQ(StringValue(MapValue(hello_, "icuDataPath")), folder + "\\data\\icudtl.dat");
  EXPECT_EQ(StringValue(MapValue(hello_, "aotLibraryPath")), folder + "\\data\\app.so");
  CloseApp(app_);
}

TEST_F(DriverTest, SentMessagesReachTheHostAndItsRepliesComeBack) {
  Connect();
  // Listen reports how many buffered messages it released, here none. Listening first means that
  // the event of the echo below arrives live.
  ASSERT_EQ(server_.Listen("standin/events", kTimeout), std::optional<int64_t>(0));
  Bytes payload = {1, 0, 2, 255};
  EXPECT_EQ(server_.Send("standin/echo", payload, kTimeout), payload);
  auto message = server_.WaitForFrame(
      [](const Frame& frame) { return IsMessageFrame(frame, "standin/events"); }, kTimeout);
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ((*message)[2], EncodableValue(payload));

  // Answered from the app's message loop, after its handler returned.
  EXPECT_EQ(server_.Send("standin/later", Bytes{7, 7}, kTimeout), (Bytes{7, 7}));
  // A channel without a handler in the host still answers, with no bytes, so the sender does not
  // wait forever.
  EXPECT_EQ(server_.Send("nobody/listens", Bytes{1}, kTimeout), Bytes{});

  // Several at once: every reply is matched to its own send.
  for (uint8_t i = 0; i < 5; ++i) {
    EXPECT_EQ(server_.Send(i % 2 ? "standin/later" : "standin/echo", Bytes{i}, kTimeout), Bytes{i});
  }
  CloseApp(app_);
}

TEST_F(DriverTest, MessagesWaitUntilTheDriverListensAndTheOldestMakeRoom) {
  Connect();
  for (uint8_t i = 1; i <= 3; ++i) {
    // The replies come back at once, but each echo also raises an event on standin/events. With
    // nobody listening only the third event is kept, and the other two are the discarded count
    // below.
    EXPECT_EQ(server_.Send("standin/echo", Bytes{i}, kTimeout), Bytes{i});
  }
  EXPECT_TRUE(server_.PendingFrames().empty()) << "nothing before the Dart side listens";
  EncodableValue stats = Command("stats");
  EXPECT_EQ(
      *MapValue(stats, "discarded"),
      EncodableValue(EncodableMap{{EncodableValue("standin/events"), EncodableValue(int64_t{2})}}));

  // The buffered message comes before the answer to "listen", then live ones.
  auto take_events = [this] {
    std::vector<EncodableValue> events;
    // A zero timeout takes only what is already there. That is enough, because the buffered
    // message is sent before the answer to "listen", which has been read by then.
    while (auto frame = server_.WaitForFrame(
               [](const Frame& f) { return IsMessageFrame(f, "standin/events"); },
               std::chrono::milliseconds(0))) {
      events.push_back((*frame)[2]);
    }
    return events;
  };
  EXPECT_EQ(server_.Listen("standin/events", kTimeout), std::optional<int64_t>(1));
  EXPECT_EQ(take_events(), std::vector<EncodableValue>{EncodableValue(Bytes{3})});
  EXPECT_EQ(server_.Send("standin/echo", Bytes{4}, kTimeout), Bytes{4});
  auto live = server_.WaitForFrame(
      [](const Frame& frame) { return IsMessageFrame(frame, "standin/events"); }, kTimeout);
  ASSERT_TRUE(live.has_value());
  EXPECT_EQ((*live)[2], EncodableValue(Bytes{4}));

  // Unlistened: buffered again, one kept.
  EXPECT_TRUE(Command("unlisten", {{EncodableValue("channel"), EncodableValue("standin/events")}})
                  .IsNull());
  EXPECT_EQ(server_.Send("standin/echo", Bytes{5}, kTimeout), Bytes{5});
  EXPECT_EQ(server_.Send("standin/echo", Bytes{6}, kTimeout), Bytes{6});
  EXPECT_EQ(server_.Listen("standin/events", kTimeout), std::optional<int64_t>(1));
  EXPECT_EQ(take_events(), std::vector<EncodableValue>{EncodableValue(Bytes{6})});
  // The count runs on over listening and unlistening: 2 from before, and 1 for event 5, which made
  // room for 6.
  EXPECT_EQ(
      *MapValue(Command("stats"), "discarded"),
      EncodableValue(EncodableMap{{EncodableValue("standin/events"), EncodableValue(int64_t{3})}}));

  for (const char* name : {"listen", "unlisten"}) {
    // The channel must be a string. A number has to give an error answer, not end the connection.
    auto outcome =
        server_.Command(name, {{EncodableValue("channel"), EncodableValue(3)}}, kTimeout);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->ok) << name;
  }
  // A reply to an id nobody awaits changes nothing.
  EXPECT_TRUE(server_.Reply(12345, Bytes{1}));
  // The answer shows that the app still serves the connection after the stray reply.
  EXPECT_FALSE(Command("stats").IsNull());
  CloseApp(app_);
}

TEST_F(DriverTest, CommandsReportAndChangeTheEngine) {
  Connect();
  // The app forces its first frame after placing its view, and that placement's resize already
  // runs the Dart side's work, so a command can be answered before the frame is forced.
  EXPECT_TRUE(orvik_test::WaitUntil(
      [&] { return IntValue(MapValue(Command("stats"), "forcedRedraws")) >= 1; }, kTimeout));
  EncodableValue stats = Command("stats");
  // The wait above accepts one or more. Exactly one is checked separately, so a second forced
  // frame would be noticed.
  EXPECT_EQ(IntValue(MapValue(stats, "forcedRedraws")), 1);
  EXPECT_EQ(IntValue(MapValue(stats, "fontReloads")), 0);
  EXPECT_EQ(*MapValue(stats, "registrars"),
            EncodableValue(EncodableList{EncodableValue("StandinFirstPlugin"),
                                         EncodableValue("StandinSecondPlugin")}));

  EncodableList views = ListOf(Command("views"));
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(IntValue(MapValue(views[0], "viewId")), 0);
  EXPECT_EQ(ClassOf(HandleOf(views[0], "viewHwnd")), L"FLUTTERVIEW");
  HWND main_window = HandleOf(views[0], "windowHwnd");
  EXPECT_EQ(main_window, app_.MainWindow());
  EXPECT_FALSE(IsWindowVisible(main_window)) << "with a driver nothing is shown on its own";

  EncodableValue created =
      Command("createWindow", {{EncodableValue("width"), EncodableValue(300)},
                               {EncodableValue("height"), EncodableValue(200)},
                               {EncodableValue("title"), EncodableValue("Driven \xC3\xA9")}});
  EXPECT_EQ(IntValue(MapValue(created, "viewId")), 1);
  HWND created_window = HandleOf(created, "windowHwnd");
  // Shown at its first frame, which comes from the app's loop after the answer.
  EXPECT_TRUE(
      orvik_test::WaitUntil([&] { return IsWindowVisible(created_window) != FALSE; }, kTimeout));
  EXPECT_EQ(TitleOf(created_window), L"Driven \u00E9");
  EXPECT_EQ(GetParent(HandleOf(created, "viewHwnd")), created_window);
  EXPECT_EQ(ListOf(Command("views")).size(), 2u);

  Command("destroyWindow", {{EncodableValue("viewId"), EncodableValue(1)}});
  // No wait is needed: the window is gone by the time the command is answered.
  EXPECT_FALSE(IsWindow(created_window));
  // View 1 was destroyed just above, view 0 belongs to the main window and cannot be destroyed
  // this way, and the last command does not exist. Each must give an error with a text.
  struct Failing {
    const char* name;
    EncodableMap arguments;
  } failing[] = {{"destroyWindow", {{EncodableValue("viewId"), EncodableValue(1)}}},
                 {"destroyWindow", {{EncodableValue("viewId"), EncodableValue(0)}}},
                 {"noSuchCommand", {}}};
  for (const Failing& c : failing) {
    auto outcome = server_.Command(c.name, c.arguments, kTimeout);
    ASSERT_TRUE(outcome.has_value()) << c.name;
    EXPECT_FALSE(outcome->ok) << c.name;
    EXPECT_FALSE(outcome->error.empty()) << c.name;
  }

  // The package posts the show to the window, for the kit to run.
  EXPECT_EQ(Command("showMainWindow"), EncodableValue(true));
  EXPECT_TRUE(
      orvik_test::WaitUntil([&] { return IsWindowVisible(main_window) != FALSE; }, kTimeout));
  CloseApp(app_);
}

TEST_F(DriverTest, WindowsDescribesEveryTopLevelWindowOfTheProcess) {
  Connect();
  HWND main_window = app_.MainWindow();
  ASSERT_NE(main_window, nullptr);
  EncodableValue created =
      Command("createWindow", {{EncodableValue("width"), EncodableValue(300)},
                               {EncodableValue("height"), EncodableValue(200)},
                               {EncodableValue("title"), EncodableValue("Second \xC3\xA9")}});
  HWND second = HandleOf(created, "windowHwnd");
  ASSERT_NE(second, nullptr);
  // Sets the owner, not the parent, of a top-level window, which gives the "owner" entry something
  // other than null to report.
  SetWindowLongPtrW(second, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(main_window));
  ShowWindow(second, SW_MAXIMIZE);
  // This window belongs to the test's own process, so the app must leave it out of its list.
  HWND other = CreateWindowExW(0, L"STATIC", L"Not the app's", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                               0, 100, 100, nullptr, nullptr, nullptr, nullptr);

  EncodableList windows = ListOf(Command("windows"));
  // The pointer leads into windows and is good only while that list is left alone.
  auto find = [&windows](HWND hwnd) -> const EncodableValue* {
    for (const EncodableValue& window : windows) {
      if (HandleOf(window, "hwnd") == hwnd) return &window;
    }
    return nullptr;
  };
  EXPECT_EQ(find(other), nullptr) << "a window of another process";
  for (const EncodableValue& window : windows) {
    DWORD owner_process = 0;
    GetWindowThreadProcessId(HandleOf(window, "hwnd"), &owner_process);
    EXPECT_EQ(owner_process, app_.process->pid());
    EXPECT_EQ(GetAncestor(HandleOf(window, "hwnd"), GA_ROOT), HandleOf(window, "hwnd"));
  }
  struct Case {
    HWND hwnd;
    EncodableValue view_id;
  } cases[] = {{main_window, EncodableValue(int64_t{0})}, {second, EncodableValue(int64_t{1})}};
  for (const Case& c : cases) {
    const EncodableValue* window = find(c.hwnd);
    ASSERT_NE(window, nullptr);
    RECT rect = {};
    // The expected values are read from the system here, after the app has answered, so neither
    // window may move or change in between.
    GetWindowRect(c.hwnd, &rect);
    EXPECT_EQ(*MapValue(*window, "viewId"), c.view_id);
    EXPECT_EQ(StringValue(MapValue(*window, "className")), Utf8(ClassOf(c.hwnd)));
    EXPECT_EQ(StringValue(MapValue(*window, "title")), Utf8(TitleOf(c.hwnd)));
    EXPECT_EQ(*MapValue(*window, "rect"),
              EncodableValue(EncodableList{EncodableValue(static_cast<int32_t>(rect.left)),
                                           EncodableValue(static_cast<int32_t>(rect.top)),
                                           EncodableValue(static_cast<int32_t>(rect.right)),
                                           EncodableValue(static_cast<int32_t>(rect.bottom))}));
    EXPECT_EQ(*MapValue(*window, "visible"), EncodableValue(IsWindowVisible(c.hwnd) != FALSE));
    EXPECT_EQ(*MapValue(*window, "maximized"), EncodableValue(IsZoomed(c.hwnd) != FALSE));
    EXPECT_EQ(*MapValue(*window, "minimized"), EncodableValue(IsIconic(c.hwnd) != FALSE));
    EXPECT_EQ(HandleOf(*window, "owner"), GetWindow(c.hwnd, GW_OWNER));
  }
  // The loop only compares two views of the same state and would pass if neither window were
  // maximized or owned. These lines pin the values themselves. The loop's asserts have already
  // shown that find returns both windows.
  EXPECT_EQ(*MapValue(*find(second), "maximized"), EncodableValue(true));
  EXPECT_EQ(HandleOf(*find(second), "owner"), main_window);
  EXPECT_EQ(*MapValue(*find(main_window), "visible"), EncodableValue(false));
  DestroyWindow(other);
  CloseApp(app_);
}

TEST_F(DriverTest, PowerAndDisplayEventsReachTheMainWindow) {
  Connect();
  HWND window = app_.MainWindow();
  ASSERT_NE(window, nullptr);
  // The app's window notes what it received in window properties, which another process can read.
  // A property that was never set reads as 0.
  auto property = [window](const wchar_t* name) {
    return reinterpret_cast<uintptr_t>(GetPropW(window, name));
  };
  for (int64_t event : {int64_t{PBT_APMSUSPEND}, int64_t{PBT_APMRESUMEAUTOMATIC}}) {
    EXPECT_EQ(Command("powerBroadcast", {{EncodableValue("event"), EncodableValue(event)}}),
              EncodableValue(int64_t{0x5A}));
    // The property holds the event plus one: 5 for PBT_APMSUSPEND, which is 4, and 19 for
    // PBT_APMRESUMEAUTOMATIC, which is 18.
    EXPECT_EQ(property(L"powerEvent"), static_cast<uintptr_t>(event + 1));
  }
  struct Failing {
    // No event, an event of the wrong type, and PBT_POWERSETTINGCHANGE, which the command refuses
    // although it is a real power event.
    EncodableMap arguments;
  } failing[] = {{{}},
                 {{{EncodableValue("event"), EncodableValue("4")}}},
                 {{{EncodableValue("event"), EncodableValue(int64_t{PBT_POWERSETTINGCHANGE})}}}};
  for (const Failing& c : failing) {
    auto outcome = server_.Command("powerBroadcast", c.arguments, kTimeout);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->ok);
  }
  // Still the last accepted event, so none of the refused commands reached the window.
  EXPECT_EQ(property(L"powerEvent"), static_cast<uintptr_t>(PBT_APMRESUMEAUTOMATIC + 1));

  EXPECT_EQ(Command("displayChange"), EncodableValue(int64_t{0}));
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(property(L"displayBits"), static_cast<uintptr_t>(GetDeviceCaps(screen, BITSPIXEL)));
  ReleaseDC(nullptr, screen);
  // The width is in the low word and the height in the high word: 1920 by 1080 gives 0x04380780.
  EXPECT_EQ(property(L"displaySize"),
            static_cast<uintptr_t>(static_cast<DWORD>(
                MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)))));
  CloseApp(app_);
}

TEST_F(DriverTest, ReleasingTheMouseEndsAWindowDrag) {
  Connect();
  HWND window = app_.MainWindow();
  ASSERT_NE(window, nullptr);
  // Windows stay hidden under a driver, so the main window has to be shown before it can be
  // dragged.
  ASSERT_EQ(Command("showMainWindow"), EncodableValue(true));
  DWORD thread = GetWindowThreadProcessId(window, nullptr);
  auto dragging = [thread] { return orvik_test::InMoveLoop(thread); };
  ASSERT_FALSE(dragging());
  // A press on the caption, as a drag of the app window starts: its thread enters the system's
  // move loop, which runs the engine's tasks but returns only when the button goes up.
  RECT rect = {};
  GetWindowRect(window, &rect);
  // Posted, because a sent message would return only when the move loop ends. The message takes
  // screen coordinates, and 50 right and 10 down from the window's corner is a point on its
  // caption.
  PostMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(rect.left + 50, rect.top + 10));
  ASSERT_TRUE(orvik_test::WaitUntil(dragging, kTimeout));
  EXPECT_EQ(Command("stats").IsNull(), false) << "the engine answers during the drag";
  // Checked again after the answer, so it is known to have come from inside the move loop and not
  // after the loop ended.
  EXPECT_TRUE(dragging());

  EXPECT_EQ(Command("releaseMouse"), EncodableValue(int64_t{1}));
  EXPECT_TRUE(orvik_test::WaitUntil([&dragging] { return !dragging(); }, kTimeout));
  CloseApp(app_);
}

TEST_F(DriverTest, TheAppOutlivesItsDriver) {
  // The bytes go out raw. The first four are the length of a frame, lowest byte first: 3 for the
  // undecodable one, which matches the three bytes behind it. The oversized one announces about
  // two billion bytes and sends three.
  struct Case {
    const char* name;
    Bytes bytes;  // sent before closing; empty: just close
  } cases[] = {
      {"closed", {}},
      {"oversized frame", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3}},
      {"not a list", {5, 0, 0, 0, 3, 5, 0, 0, 0}},
      {"undecodable", {3, 0, 0, 0, 0xEE, 0xEE, 0xEE}},
      {"empty frame", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts a new app on the same server, as the previous one was closed at the end of
    // its round.
    Connect();
    if (!c.bytes.empty()) {
      server_.SendRawBytes(c.bytes);
      // After a frame it cannot accept, the app must not answer, so there is nothing to read.
      EXPECT_FALSE(server_.ReadFrame(kTimeout).has_value());
    }
    server_.CloseConnection();
    // The wait also ends when the app has died, so a crash does not use up the whole timeout. The
    // check after it tells the two apart.
    ASSERT_TRUE(orvik_test::WaitUntil(
        [this] {
          return app_.Output().find("the driver closed the connection") != std::string::npos ||
                 !app_.process->IsRunning();
        },
        kTimeout));
    EXPECT_TRUE(app_.process->IsRunning());
    DWORD_PTR ignored = 0;
    // WM_NULL does nothing, so a result other than 0 only says that the app's GUI thread still
    // handles messages.
    EXPECT_NE(
        SendMessageTimeoutW(app_.MainWindow(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored),
        0);
    CloseApp(app_);
  }
}

TEST_F(DriverTest, ADriverThatStopsReadingDoesNotStallTheApp) {
  Connect();
  ASSERT_EQ(server_.Listen("standin/events", kTimeout), std::optional<int64_t>(0));
  HWND window = app_.MainWindow();
  ASSERT_NE(window, nullptr);
  // Each echo comes back twice (an event and the reply): far more than the socket buffers hold
  // while the driver reads nothing.
  const Bytes big(1 << 20, 0x5A);
  // Sixteen echoes of 1 MiB, each coming back twice, make 32 MiB that the app has to hold on to.
  constexpr int kEchoes = 16;
  for (int i = 0; i < kEchoes; ++i) {
    // SendFrame only writes. Send would wait for the reply and so read from the connection, which
    // must not happen yet. The ids run from 100 to 115.
    ASSERT_TRUE(server_.SendFrame({EncodableValue("send"), EncodableValue(int64_t{100 + i}),
                                   EncodableValue("standin/echo"), EncodableValue(big)}));
  }
  // The app's GUI thread handles every echo and stays responsive.
  EXPECT_TRUE(orvik_test::WaitUntil(
      [window] { return reinterpret_cast<uintptr_t>(GetPropW(window, L"echoes")) == kEchoes; },
      kTimeout));
  DWORD_PTR ignored = 0;
  EXPECT_NE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored), 0);

  // Once the driver reads again, everything arrives whole and in order.
  std::vector<int64_t> replies;
  while (replies.size() < kEchoes) {
    auto reply = server_.WaitForFrame(
        [](const Frame& frame) { return DriverServer::IsFrame(frame, "reply"); }, kTimeout);
    ASSERT_TRUE(reply.has_value()) << replies.size() << " replies came";
    // An id that is no integer becomes -1 and fails the order check below.
    replies.push_back(IntValue(&(*reply)[1]).value_or(-1));
    EXPECT_EQ(std::get<Bytes>((*reply)[2]), big);
  }
  for (int i = 0; i < kEchoes; ++i) EXPECT_EQ(replies[i], 100 + i);
  CloseApp(app_);
}

TEST(DriverAddressTest, RefusedOrUnreachableDriversLeaveTheAppOnItsOwn) {
  DriverServer server;
  ASSERT_TRUE(server.listening());
  std::wstring port = std::to_wstring(server.port());
  uint16_t closed_port = 0;
  {
    // Opened and closed again, which yields a port number that nobody is listening on.
    DriverServer closed;
    closed_port = closed.port();
  }
  // The first four carry the port of the live server, so an address check that is too lax would
  // really connect and be caught at the end. The fifth port is above 65535. The last address is
  // well formed, but the connection fails.
  struct Case {
    std::wstring address;
    const char* expected_output;
  } cases[] = {
      {L"localhost:" + port, "refused driver address"},
      {L"127.0.0.2:" + port, "refused driver address"},
      {L"127.0.0.1:0" + port, "refused driver address"},
      {L"127.0.0.1:" + port + L" ", "refused driver address"},
      {L"127.0.0.1:99999", "refused driver address"},
      {L"127.0.0.1:" + std::to_wstring(closed_port), "cannot connect to the driver"},
  };
  std::vector<App> apps;
  // All apps are started before the first is checked, so they start up side by side.
  for (const Case& c : cases) apps.push_back(StartApp(c.address));
  for (size_t i = 0; i < apps.size(); ++i) {
    SCOPED_TRACE(Utf8(cases[i].address));
    App& app = apps[i];
    ASSERT_NE(app.process, nullptr);
    // On its own, the app shows its main window through the kit after the first frame.
    ASSERT_TRUE(orvik_test::WaitUntil(
        [&app] {
          HWND window = app.MainWindow();
          // Also ends when the app has exited, which the output check and CloseApp then report.
          return (window && IsWindowVisible(window)) || !app.process->IsRunning();
        },
        kTimeout));
    std::string output = app.Output();
    EXPECT_NE(output.find(cases[i].expected_output), std::string::npos) << output;
    // One line in all: the app states the problem once and reports nothing else.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    CloseApp(app);
  }
  // None of the refused addresses may have led to a connection, not even a short one.
  EXPECT_FALSE(server.HasPendingConnection());
}

}  // namespace
