#include <gmock/gmock.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "support/child_process.h"
#include "support/recording_kit.h"
#include "support/wait_until.h"

namespace {

using ::testing::ElementsAre;

std::vector<std::string> destroyed_registrars;
void RecordDestroyed(FlutterDesktopPluginRegistrarRef registrar) {
  // The registrar must still answer while its handler runs.
  destroyed_registrars.push_back(FlutterDesktopPluginRegistrarGetMessenger(registrar) ? "ok"
                                                                                      : "null");
}

std::vector<FlutterDesktopPluginRegistrarRef> other_module_destroyed;
void RecordDestroyedInOtherModule(FlutterDesktopPluginRegistrarRef registrar) {
  other_module_destroyed.push_back(registrar);
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

}  // namespace

TEST_F(EngineTest, EveryPluginNameGetsTheEnginesOneRegistrar) {
  auto* b = FlutterDesktopEngineGetPluginRegistrar(engine_, "B");
  auto* a = FlutterDesktopEngineGetPluginRegistrar(engine_, "A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(FlutterDesktopEngineGetPluginRegistrar(engine_, "B"), a);
  EXPECT_EQ(FlutterDesktopEngineGetPluginRegistrar(engine_, ""), a);
  // Only the names are kept, every request in order.
  EXPECT_THAT(flutter_standin::RegistrarRequests(engine_), ElementsAre("B", "A", "B", ""));
  EXPECT_EQ(FlutterDesktopPluginRegistrarGetMessenger(a), messenger_);
  EXPECT_NE(FlutterDesktopRegistrarGetTextureRegistrar(a), nullptr);
  EXPECT_EQ(FlutterDesktopRegistrarGetTextureRegistrar(a),
            FlutterDesktopEngineGetTextureRegistrar(engine_));

  // Another engine has a registrar of its own.
  FlutterDesktopEngineProperties properties = DataProperties();
  FlutterDesktopEngineRef other = FlutterDesktopEngineCreate(&properties);
  EXPECT_NE(FlutterDesktopEngineGetPluginRegistrar(other, "B"), a);
  FlutterDesktopEngineDestroy(other);
}

TEST_F(EngineTest, EachDestructionHandlerRunsOnceWhenTheEngineGoesAway) {
  destroyed_registrars.clear();
  other_module_destroyed.clear();
  // Two modules (two client wrappers) set their own handlers on the one registrar; each is
  // called, and a handler set twice is called once.
  FlutterDesktopPluginRegistrarSetDestructionHandler(
      FlutterDesktopEngineGetPluginRegistrar(engine_, "first"), RecordDestroyed);
  FlutterDesktopPluginRegistrarSetDestructionHandler(
      FlutterDesktopEngineGetPluginRegistrar(engine_, "second"), RecordDestroyedInOtherModule);
  FlutterDesktopPluginRegistrarSetDestructionHandler(
      FlutterDesktopEngineGetPluginRegistrar(engine_, "third"), RecordDestroyed);
  EXPECT_TRUE(destroyed_registrars.empty());
  auto* registrar = FlutterDesktopEngineGetPluginRegistrar(engine_, "any");
  DestroyController();
  EXPECT_THAT(destroyed_registrars, ElementsAre("ok"));
  EXPECT_THAT(other_module_destroyed, ElementsAre(registrar));
}

TEST_F(EngineTest, ViewZeroIsAParkedFlutterViewUntilTheHostTakesIt) {
  EXPECT_EQ(FlutterDesktopViewControllerGetViewId(controller_), 0);
  HWND view = FlutterDesktopViewGetHWND(FlutterDesktopViewControllerGetView(controller_));
  ASSERT_TRUE(IsWindow(view));
  EXPECT_EQ(ClassOf(view), L"FLUTTERVIEW");
  EXPECT_TRUE(GetWindowLongW(view, GWL_STYLE) & WS_CHILD);
  HWND parking = GetParent(view);
  ASSERT_NE(parking, nullptr);
  EXPECT_FALSE(IsWindowVisible(parking));
  // Message-only, as the engine's task window is: not a top-level window of the desktop, and
  // not among the thread's windows.
  EXPECT_NE(GetAncestor(parking, GA_PARENT), GetDesktopWindow());
  std::vector<HWND> thread_windows;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&thread_windows));
  EXPECT_THAT(thread_windows, ::testing::Not(::testing::Contains(parking)));
  RECT rect;
  GetClientRect(view, &rect);
  EXPECT_EQ(rect.right, 320);
  EXPECT_EQ(rect.bottom, 240);
  auto* registrar = FlutterDesktopEngineGetPluginRegistrar(engine_, "any");
  EXPECT_EQ(FlutterDesktopPluginRegistrarGetView(registrar),
            FlutterDesktopViewControllerGetView(controller_));
  EXPECT_EQ(FlutterDesktopPluginRegistrarGetViewById(registrar, 0),
            FlutterDesktopViewControllerGetView(controller_));
  EXPECT_EQ(FlutterDesktopPluginRegistrarGetViewById(registrar, 7), nullptr);
  EXPECT_EQ(flutter_standin::CurrentEngine(), engine_);
  DestroyController();
  EXPECT_FALSE(IsWindow(view));
  EXPECT_FALSE(IsWindow(parking));
  EXPECT_EQ(flutter_standin::CurrentEngine(), nullptr);
}

TEST_F(EngineTest, RelativePathsFollowTheExecutableNotTheWorkingDirectory) {
  wchar_t previous[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, previous);
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  ASSERT_TRUE(SetCurrentDirectoryW(temp));
  FlutterDesktopEngineProperties properties = DataProperties();
  auto* controller =
      FlutterDesktopViewControllerCreate(10, 10, FlutterDesktopEngineCreate(&properties));
  SetCurrentDirectoryW(previous);
  EXPECT_NE(controller, nullptr);
  FlutterDesktopViewControllerDestroy(controller);
}

// A missing ICU data file ends the process instead (the start-up process test covers it).
TEST_F(EngineTest, ControllerCreationFailsWithoutTheAheadOfTimeLibraryOnly) {
  struct Case {
    const wchar_t* assets;
    const wchar_t* aot;
    bool created;
  } cases[] = {
      // A release engine runs ahead-of-time code only.
      {L"data\\flutter_assets", L"data\\missing_app.so", false},
      {L"data\\flutter_assets", L"", false},
      {L"data\\flutter_assets", L"data\\flutter_assets", false},
      // The assets are only looked into when the app asks for one.
      {L"data\\missing_assets", L"data\\app.so", true},
      {L"data\\icudtl.dat", L"data\\app.so", true},
  };
  for (const Case& c : cases) {
    FlutterDesktopEngineProperties properties = DataProperties();
    properties.assets_path = c.assets;
    properties.aot_library_path = c.aot;
    FlutterDesktopEngineRef engine = FlutterDesktopEngineCreate(&properties);
    ASSERT_EQ(flutter_standin::CurrentEngine(), engine);
    FlutterDesktopViewControllerRef controller = FlutterDesktopViewControllerCreate(10, 10, engine);
    EXPECT_EQ(controller != nullptr, c.created);
    if (controller) FlutterDesktopViewControllerDestroy(controller);
    // The engine it took was destroyed: the live one is the fixture's again.
    EXPECT_EQ(flutter_standin::CurrentEngine(), engine_);
  }
}

TEST_F(EngineTest, EngineDestroyReportsWhetherItRan) {
  FlutterDesktopEngineProperties properties = DataProperties();
  EXPECT_FALSE(FlutterDesktopEngineDestroy(FlutterDesktopEngineCreate(&properties)));
  FlutterDesktopEngineRef engine = FlutterDesktopEngineCreate(&properties);
  EXPECT_TRUE(FlutterDesktopEngineRun(engine, nullptr));
  EXPECT_TRUE(FlutterDesktopEngineDestroy(engine));
}

TEST_F(EngineTest, RedrawsAndFontReloadsAreCounted) {
  EXPECT_EQ(flutter_standin::ForcedRedrawCount(engine_), 0);
  for (int i = 0; i < 3; ++i) FlutterDesktopViewControllerForceRedraw(controller_);
  FlutterDesktopEngineReloadSystemFonts(engine_);
  FlutterDesktopEngineReloadSystemFonts(engine_);
  EXPECT_EQ(flutter_standin::ForcedRedrawCount(engine_), 3);
  EXPECT_EQ(flutter_standin::FontReloadCount(engine_), 2);
}

// As the kit's Dart package shows the window when its first frame is there: showing is allowed,
// then the package posts the show and a refresh of the view to the window, for the kit to run.
TEST_F(EngineTest, FirstRedrawShowsTheMainWindowThroughTheKitLater) {
  orvik_test::PumpMessages();
  HWND window = CreateWindowExW(0, L"STATIC", L"kit's window", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(window, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(
                        +[](HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) -> LRESULT {
                          if (orvik_test::RunKitAction(hwnd, message, wparam, lparam)) return 0;
                          return DefWindowProcW(hwnd, message, wparam, lparam);
                        }));
  orvik_test::Kit() = {window, false, {}};
  FlutterDesktopViewControllerForceRedraw(controller_);
  EXPECT_TRUE(orvik_test::Kit().calls.empty()) << "the show must not happen inside ForceRedraw";
  ASSERT_TRUE(orvik_test::WaitUntil([] { return orvik_test::Kit().calls.size() >= 3; }));
  FlutterDesktopViewControllerForceRedraw(controller_);
  orvik_test::PumpMessages();
  EXPECT_THAT(orvik_test::Kit().calls,
              ElementsAre("setWindowCanBeShown(true)", "setWindowPos(show)", "forceChildRefresh"));
  EXPECT_TRUE(IsWindowVisible(window));
  orvik_test::Kit() = {};
  DestroyWindow(window);
}

TEST_F(EngineTest, MessengerOutlivesTheEngineButIsNoLongerAvailable) {
  EXPECT_TRUE(FlutterDesktopMessengerIsAvailable(messenger_));
  EXPECT_EQ(FlutterDesktopMessengerAddRef(messenger_), messenger_);
  EXPECT_EQ(FlutterDesktopMessengerLock(messenger_), messenger_);
  FlutterDesktopMessengerUnlock(messenger_);
  DestroyController();
  EXPECT_FALSE(FlutterDesktopMessengerIsAvailable(messenger_));
  FlutterDesktopMessengerRelease(messenger_);
}

// The real engine crashes on these; the stand-in must not let a caller get away with them. Each
// misuse runs in a process of its own (standin_misuse.cc), which must stop with abort()'s code
// and a message naming the misuse.
TEST(EngineMisuseTest, NullAndDeadHandlesStopTheProcess) {
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"controller-engine", "FlutterDesktopViewControllerGetEngine was called with a null handle"},
      {"top-level-proc", "a null handle"},
      {"reload-fonts", "a null handle"},
      {"plugin-registrar", "a null handle"},
      {"view-hwnd", "a null handle"},
      {"registrar-view", "a null handle"},
      {"messenger-available", "a null handle"},
      // Sending and setting a callback need the engine behind the messenger.
      {"send-without-engine", "whose engine is gone"},
      {"callback-without-engine", "whose engine is gone"},
      {"released-messenger", "a released messenger"},
      // The engine's platform handler reads what it never checked.
      {"exit-without-arguments", "without an arguments object"},
      {"exit-with-null-arguments", "without an arguments object"},
      {"platform-call-not-object", "a method call that is no JSON object"},
      {"null-exit-answer", "a null answer to System.requestAppExit"},
      {"non-object-exit-answer", "no JSON object"},
      {"error-answer-without-strings", "no string"},
      // The engine walks its delegate list live, and calls whatever it holds.
      {"delegate-registered-in-dispatch", "while the engine offers a message"},
      {"delegate-removed-in-dispatch", "while the engine offers a message"},
      {"null-delegate", "a null delegate"},
      // The engine calls the callbacks it is given.
      {"null-next-frame-callback", "a null handle"},
      {"null-platform-task", "a null handle"},
      // The engine schedules the callback on the platform thread's own task runner.
      {"next-frame-callback-off-thread", "a thread other than the platform thread"},
      // The engine frees a response handle with its response.
      {"second-response", "already answered"},
  };
  wchar_t temp[MAX_PATH];
  const std::wstring folder(temp, GetTempPathW(MAX_PATH, temp));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring name(c.name, c.name + std::strlen(c.name));
    orvik_test::ProcessOptions options;
    options.arguments = {name};
    options.output_path = folder + L"standin_misuse_" + std::to_wstring(GetCurrentProcessId()) +
                          L"_" + name + L".txt";
    DWORD error = 0;
    auto process = orvik_test::ChildProcess::Start(
        orvik_test::ExecutableFolder() + L"\\standin_misuse.exe", options, &error);
    ASSERT_NE(process, nullptr) << "could not start: error " << error;
    EXPECT_EQ(process->WaitForExit(std::chrono::seconds(30)), std::optional<DWORD>(3))
        << "abort()'s exit code";
    const std::string output = orvik_test::ReadFileBytes(options.output_path);
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    DeleteFileW(options.output_path.c_str());
  }
}

TEST_F(EngineTest, DpiIsTheSystemsDpi) {
  HDC dc = GetDC(nullptr);
  UINT expected = static_cast<UINT>(GetDeviceCaps(dc, LOGPIXELSX));
  ReleaseDC(nullptr, dc);
  HWND view = FlutterDesktopViewGetHWND(FlutterDesktopViewControllerGetView(controller_));
  EXPECT_EQ(FlutterDesktopGetDpiForHWND(view), expected);
  POINT origin = {0, 0};
  EXPECT_EQ(FlutterDesktopGetDpiForMonitor(MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY)),
            expected);
  // No window or monitor: the primary monitor's, as the engine answers.
  EXPECT_EQ(FlutterDesktopGetDpiForHWND(nullptr), expected);
  EXPECT_EQ(FlutterDesktopGetDpiForMonitor(nullptr), expected);
  // A handle that is no window has no DPI: the engine passes on GetDpiForWindow's 0.
  HWND gone = CreateWindowExW(0, L"STATIC", L"gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(gone, nullptr);
  DestroyWindow(gone);
  EXPECT_EQ(FlutterDesktopGetDpiForHWND(gone), 0u);
  FlutterDesktopResyncOutputStreams();  // Without a console there is nothing to follow.
}
