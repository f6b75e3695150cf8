#include <flutter/plugin_registrar_windows.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "support/wait_until.h"

namespace {

// Lies in the range Windows leaves to private messages, so the system does not send it by itself
// and a recorded probe stems from a test's own call.
constexpr UINT kProbe = WM_USER + 77;

// One delegate's record of what it was offered, and what it does with it.
struct DelegateLog {
  explicit DelegateLog(std::string log_name, std::vector<std::string>* log_order = nullptr,
                       UINT consumed = 0, LRESULT consumed_result = 0)
      : name(std::move(log_name)), order(log_order), consume(consumed), result(consumed_result) {}

  std::string name;
  // Shared by several logs, so that the names in it show who was asked first; null records no
  // order.
  std::vector<std::string>* order = nullptr;
  // Mixes the messages of different windows in order of arrival; MessagesFor picks out one
  // window's.
  std::vector<std::pair<HWND, UINT>> seen;
  // 0 means that nothing is consumed, so WM_NULL, whose value is 0, cannot be chosen.
  UINT consume = 0;
  LRESULT result = 0;
  bool hold_hidden = false;
};

// Returning true consumes the message with *result as its answer; false passes it on. user_data
// must point to a DelegateLog that lives as long as messages can still arrive.
bool Delegate(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, void* user_data,
              LRESULT* result) {
  auto* log = static_cast<DelegateLog*>(user_data);
  log->seen.emplace_back(hwnd, message);
  if (log->order && message == kProbe) log->order->push_back(log->name);
  // Clears the show flag in the sender's own WINDOWPOS, so the pending change goes ahead without
  // making the window visible. This branch does not return, so the message still travels on, with
  // the edited flags.
  if (log->hold_hidden && message == WM_WINDOWPOSCHANGING) {
    reinterpret_cast<WINDOWPOS*>(lparam)->flags &= ~SWP_SHOWWINDOW;
  }
  // A nonzero wparam means the window is about to be shown. A WM_SHOWWINDOW caused by hiding it
  // carries wparam 0 and fails this condition, so the call does not recurse.
  if (log->hold_hidden && message == WM_SHOWWINDOW && wparam) {
    ShowWindow(hwnd, SW_HIDE);
    *result = 0;
    return true;
  }
  if (log->consume && message == log->consume) {
    *result = log->result;
    return true;
  }
  return false;
}

// Separate functions, since delegates are unregistered by callback.
bool DelegateB(HWND h, UINT m, WPARAM w, LPARAM l, void* u, LRESULT* r) {
  return Delegate(h, m, w, l, u, r);
}
bool DelegateC(HWND h, UINT m, WPARAM w, LPARAM l, void* u, LRESULT* r) {
  return Delegate(h, m, w, l, u, r);
}

// Keeps the order of arrival, so element 0 is the first message the delegate was offered for that
// window.
std::vector<UINT> MessagesFor(const DelegateLog& log, HWND hwnd) {
  std::vector<UINT> messages;
  for (const auto& [window, message] : log.seen) {
    if (window == hwnd) messages.push_back(message);
  }
  return messages;
}

bool Contains(const std::vector<UINT>& messages, UINT message) {
  return std::find(messages.begin(), messages.end(), message) != messages.end();
}

}  // namespace

// The probe goes to a, which declines it, then to b, which consumes it with 42, so c is not asked.
// With b gone, the same probe passes a and c and comes back unhandled.
TEST_F(EngineTest, DelegatesAreOfferedMessagesInRegistrationOrder) {
  std::vector<std::string> order;
  DelegateLog a{"a", &order};
  DelegateLog b{"b", &order, kProbe, 42};
  DelegateLog c{"c", &order};
  auto* first = FlutterDesktopEngineGetPluginRegistrar(engine_, "first");
  auto* second = FlutterDesktopEngineGetPluginRegistrar(engine_, "second");
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(first, Delegate, &a);
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(second, DelegateB, &b);
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(first, DelegateC, &c);

  // A made-up handle will do: the message is handed straight to the delegates, and they only
  // record the value.
  HWND window = reinterpret_cast<HWND>(static_cast<intptr_t>(0x4321));
  LRESULT result = 0;
  EXPECT_TRUE(FlutterDesktopViewControllerHandleTopLevelWindowProc(controller_, window, kProbe, 1,
                                                                   2, &result));
  EXPECT_EQ(result, 42);
  EXPECT_THAT(order, ::testing::ElementsAre("a", "b"));

  order.clear();
  // DelegateB was registered through the other registrar. That it still goes away shows that the
  // callback alone identifies a registration across the engine's plugins.
  FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate(first, DelegateB);
  result = 7;
  EXPECT_FALSE(FlutterDesktopViewControllerHandleTopLevelWindowProc(controller_, window, kProbe, 1,
                                                                    2, &result));
  EXPECT_THAT(order, ::testing::ElementsAre("a", "c"));
  EXPECT_EQ(c.seen.back().first, window);
}

TEST_F(EngineTest, RegisteringACallbackAgainReplacesItsEarlierRegistration) {
  std::vector<std::string> order;
  DelegateLog a{"a", &order};
  DelegateLog b{"b", &order};
  DelegateLog again{"again", &order};
  auto* registrar = FlutterDesktopEngineGetPluginRegistrar(engine_, "any");
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(registrar, Delegate, &a);
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(registrar, DelegateB, &b);
  // The same callback with other user data: one registration, now at the end.
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(registrar, Delegate, &again);

  HWND window = reinterpret_cast<HWND>(static_cast<intptr_t>(0x4321));
  LRESULT result = 0;
  EXPECT_FALSE(FlutterDesktopViewControllerHandleTopLevelWindowProc(controller_, window, kProbe, 0,
                                                                    0, &result));
  // Had the entry been updated in place, the order would be "again", "b"; had it been added beside
  // the old one, "a" would come first as well.
  EXPECT_THAT(order, ::testing::ElementsAre("b", "again"));

  // One unregistration removes it.
  order.clear();
  FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate(registrar, Delegate);
  FlutterDesktopViewControllerHandleTopLevelWindowProc(controller_, window, kProbe, 0, 0, &result);
  EXPECT_THAT(order, ::testing::ElementsAre("b"));
}

TEST_F(EngineTest, TheEnginesOwnDelegateComesBeforeThePlugins) {
  DelegateLog log{"log"};
  auto* registrar = FlutterDesktopEngineGetPluginRegistrar(engine_, "any");
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(registrar, Delegate, &log);
  HWND window = reinterpret_cast<HWND>(static_cast<intptr_t>(0x4321));
  LRESULT result = 0;

  // The displays are read again, and the message goes on.
  for (UINT message : {static_cast<UINT>(WM_DISPLAYCHANGE), static_cast<UINT>(WM_DPICHANGED)}) {
    EXPECT_FALSE(FlutterDesktopViewControllerHandleTopLevelWindowProc(controller_, window, message,
                                                                      0, 0, &result));
  }
  EXPECT_EQ(flutter_standin::DisplayUpdateCount(engine_), 2);
  EXPECT_THAT(MessagesFor(log, window), ::testing::ElementsAre(WM_DISPLAYCHANGE, WM_DPICHANGED));

  // A window the Dart side made through the windowing API: its controller there answers a close
  // by destroying the window, and the plugins never see the close.
  int64_t id = flutter_standin::CreateView(engine_, 200, 150, "made by Dart");
  HWND made = flutter_standin::ViewTopLevelWindow(engine_, id);
  ASSERT_TRUE(IsWindow(made));
  SendMessageW(made, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(made));
  std::vector<UINT> seen = MessagesFor(log, made);
  EXPECT_FALSE(Contains(seen, WM_CLOSE));
  EXPECT_TRUE(Contains(seen, WM_DESTROY));
  // The host's own windows have no controller on the Dart side: their close goes on.
  EXPECT_FALSE(FlutterDesktopViewControllerHandleTopLevelWindowProc(controller_, window, WM_CLOSE,
                                                                    0, 0, &result));
  EXPECT_TRUE(Contains(MessagesFor(log, window), WM_CLOSE));
  FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate(registrar, Delegate);
}

// The windowing API's window: made, its content attached, and only then connected to the
// delegates; today's engine shows it at its first frame, from the message loop, the first release
// at once, before connecting it.
TEST_F(EngineTest, NewViewWindowsAreSeenByDelegatesOnlyOnceMade) {
  for (bool first_release : {false, true}) {
    SCOPED_TRACE(first_release ? "first release" : "today");
    SetEnvironmentVariableW(L"FLUTTER_STANDIN_WINDOWING",
                            first_release ? L"first-release" : nullptr);
    DestroyController();
    EngineTest::SetUp();
    SetEnvironmentVariableW(L"FLUTTER_STANDIN_WINDOWING", nullptr);
    DelegateLog log{"log"};
    auto* registrar = FlutterDesktopEngineGetPluginRegistrar(engine_, "spawn");
    FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(registrar, Delegate, &log);

    int64_t id = flutter_standin::CreateView(engine_, 400, 300, "made");
    HWND top_level = flutter_standin::ViewTopLevelWindow(engine_, id);
    ASSERT_TRUE(IsWindow(top_level));
    EXPECT_TRUE(MessagesFor(log, top_level).empty()) << "none of its creation";
    EXPECT_EQ(IsWindowVisible(top_level) != FALSE, first_release);
    orvik_test::PumpMessages();
    EXPECT_TRUE(IsWindowVisible(top_level));
    EXPECT_EQ(Contains(MessagesFor(log, top_level), WM_SHOWWINDOW), !first_release);
    EXPECT_FALSE(Contains(MessagesFor(log, top_level), WM_CREATE));
    FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate(registrar, Delegate);
  }
}

TEST_F(EngineTest, NewViewWindowsHoldTheirViewAndTitle) {
  DelegateLog log{"log"};
  auto* registrar = FlutterDesktopEngineGetPluginRegistrar(engine_, "spawn");
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(registrar, Delegate, &log);
  int64_t id = flutter_standin::CreateView(engine_, 400, 300, "Second \xC3\xA9");
  ASSERT_GE(id, 1);
  HWND top_level = flutter_standin::ViewTopLevelWindow(engine_, id);
  HWND view = flutter_standin::ViewWindow(engine_, id);
  orvik_test::PumpMessages();
  EXPECT_TRUE(IsWindowVisible(top_level));
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(top_level, &placement);
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
  wchar_t title[32] = {};
  GetWindowTextW(top_level, title, 32);
  EXPECT_STREQ(title, L"Second \u00E9");

  EXPECT_EQ(GetParent(view), top_level);
  RECT client, view_rect;
  GetClientRect(top_level, &client);
  GetClientRect(view, &view_rect);
  EXPECT_EQ(view_rect.right, client.right);
  EXPECT_EQ(view_rect.bottom, client.bottom);
  SetWindowPos(top_level, nullptr, 0, 0, 500, 420, SWP_NOMOVE | SWP_NOZORDER);
  GetClientRect(top_level, &client);
  GetClientRect(view, &view_rect);
  EXPECT_EQ(view_rect.right, client.right);
  EXPECT_EQ(view_rect.bottom, client.bottom);

  FlutterDesktopViewRef view_ref = FlutterDesktopPluginRegistrarGetViewById(registrar, id);
  ASSERT_NE(view_ref, nullptr);
  EXPECT_EQ(FlutterDesktopViewGetHWND(view_ref), view);
  EXPECT_EQ(flutter_standin::CreateView(engine_, 100, 100, "third"), id + 1);
  // The engine's windows outlive |log|: they go with the engine.
  FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate(registrar, Delegate);
}

TEST_F(EngineTest, ADelegateCanKeepANewViewWindowHidden) {
  DelegateLog holder{"holder"};
  holder.hold_hidden = true;
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(
      FlutterDesktopEngineGetPluginRegistrar(engine_, "holder"), Delegate, &holder);
  int64_t id = flutter_standin::CreateView(engine_, 300, 200, "held");
  HWND top_level = flutter_standin::ViewTopLevelWindow(engine_, id);
  ASSERT_TRUE(IsWindow(top_level));
  orvik_test::PumpMessages();  // its first frame
  EXPECT_TRUE(Contains(MessagesFor(holder, top_level), WM_SHOWWINDOW));
  EXPECT_FALSE(IsWindowVisible(top_level));
  // The engine's windows outlive |holder|, and it sees them go.
  DestroyController();
  EXPECT_TRUE(Contains(MessagesFor(holder, top_level), WM_DESTROY));
}

// What a plugin meets as the view controller that owns the engine goes: the view first, then the
// messenger is detached, then the engine's own windows are destroyed (delegates see it), then the
// registrar's destruction handlers run, one per callback, in the order of their addresses.
namespace {

// The handles and the messenger reference are kept here because they can no longer be asked of the
// controller once it is being destroyed.
struct TeardownLog {
  HWND view = nullptr;
  HWND engine_window = nullptr;
  FlutterDesktopMessengerRef messenger = nullptr;
  std::vector<std::string> events;
};
// Must be set before a teardown callback runs: the delegate and the handlers below use it without
// a null check.
TeardownLog* teardown_log = nullptr;

// Takes the state at the moment of the call, so a row of these strings shows what was already gone
// at each stage, as in "handler 1: view gone, window gone, messenger detached".
std::string Facts(const char* what) {
  const TeardownLog& log = *teardown_log;
  return std::string(what) + ": view " + (IsWindow(log.view) ? "alive" : "gone") + ", window " +
         (IsWindow(log.engine_window) ? "alive" : "gone") + ", messenger " +
         (FlutterDesktopMessengerIsAvailable(log.messenger) ? "attached" : "detached");
}
bool WatchTeardown(HWND hwnd, UINT message, WPARAM, LPARAM, void*, LRESULT*) {
  // Ignores other windows and messages, so this delegate adds one event. A window still exists
  // while it handles WM_DESTROY, which is why the expected text says "window alive".
  if (message == WM_DESTROY && hwnd == teardown_log->engine_window) {
    teardown_log->events.push_back(Facts("WM_DESTROY"));
  }
  return false;
}
// Two separate functions, because the engine keeps one entry per callback and a shared one would
// run once.
void FirstHandler(FlutterDesktopPluginRegistrarRef) {
  teardown_log->events.push_back(Facts("handler 1"));
}
void SecondHandler(FlutterDesktopPluginRegistrarRef) {
  teardown_log->events.push_back(Facts("handler 2"));
}

}  // namespace

TEST_F(EngineTest, DestroyingTheControllerTearsDownInTheEnginesOrder) {
  TeardownLog log;
  teardown_log = &log;
  log.view = FlutterDesktopViewGetHWND(FlutterDesktopViewControllerGetView(controller_));
  // The extra reference keeps the messenger object valid after the engine has let go of it, so
  // Facts can still ask whether it is attached. It is released at the end of the test.
  log.messenger = FlutterDesktopMessengerAddRef(messenger_);
  auto* registrar = FlutterDesktopEngineGetPluginRegistrar(engine_, "teardown");
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(registrar, WatchTeardown,
                                                                  nullptr);
  // SecondHandler is set first and then once more, yet three events are expected in total: one
  // WM_DESTROY and one for each handler.
  FlutterDesktopPluginRegistrarSetDestructionHandler(registrar, SecondHandler);
  FlutterDesktopPluginRegistrarSetDestructionHandler(registrar, FirstHandler);
  FlutterDesktopPluginRegistrarSetDestructionHandler(registrar, SecondHandler);  // still once
  // Messages sent while this window is being created meet a null engine_window in WatchTeardown
  // and match nothing.
  log.engine_window = flutter_standin::ViewTopLevelWindow(
      engine_, flutter_standin::CreateView(engine_, 200, 100, "engine's own"));
  ASSERT_TRUE(IsWindow(log.engine_window));
  DestroyController();
  const std::string first = "handler 1: view gone, window gone, messenger detached";
  const std::string second = "handler 2: view gone, window gone, messenger detached";
  // The linker decides which function gets the lower address, so the expected order is worked out
  // at run time. std::less gives a total order for pointers, which a plain < does not promise.
  const bool first_is_lower =
      std::less<FlutterDesktopOnPluginRegistrarDestroyed>()(FirstHandler, SecondHandler);
  EXPECT_THAT(log.events, ::testing::ElementsAre(
                              "WM_DESTROY: view gone, window alive, messenger detached",
                              first_is_lower ? first : second, first_is_lower ? second : first));
  FlutterDesktopMessengerRelease(log.messenger);
  // The log is a local, so the global must not keep its address beyond this test.
  teardown_log = nullptr;
}

TEST_F(EngineTest, ViewWindowsGoAwayWithTheirViews) {
  auto* registrar = FlutterDesktopEngineGetPluginRegistrar(engine_, "views");
  // Three views for three ways to go: destroyed by id, closed through the window, and taken down
  // with the engine.
  int64_t destroyed = flutter_standin::CreateView(engine_, 200, 200, "destroyed");
  int64_t closed = flutter_standin::CreateView(engine_, 200, 200, "closed by the user");
  int64_t kept = flutter_standin::CreateView(engine_, 200, 200, "kept until the end");
  HWND destroyed_window = flutter_standin::ViewTopLevelWindow(engine_, destroyed);
  HWND closed_window = flutter_standin::ViewTopLevelWindow(engine_, closed);
  HWND kept_window = flutter_standin::ViewTopLevelWindow(engine_, kept);

  EXPECT_TRUE(flutter_standin::DestroyView(engine_, destroyed));
  EXPECT_FALSE(IsWindow(destroyed_window));
  EXPECT_EQ(FlutterDesktopPluginRegistrarGetViewById(registrar, destroyed), nullptr);
  // The id is already spent, so a second call reports failure.
  EXPECT_FALSE(flutter_standin::DestroyView(engine_, destroyed));
  EXPECT_FALSE(flutter_standin::DestroyView(engine_, 0)) << "view 0 belongs to the controller";

  // SendMessageW returns once the close has been handled, so the window and both lookups by id can
  // be checked at once.
  SendMessageW(closed_window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(closed_window));
  EXPECT_EQ(FlutterDesktopPluginRegistrarGetViewById(registrar, closed), nullptr);
  EXPECT_EQ(flutter_standin::ViewWindow(engine_, closed), nullptr);

  // The other two removals must leave this view alone, so that the controller's end is what
  // destroys its window.
  EXPECT_NE(FlutterDesktopPluginRegistrarGetViewById(registrar, kept), nullptr);
  DestroyController();
  EXPECT_FALSE(IsWindow(kept_window));
}

// As in the real wrapper: a view shared with the caller, empty when the engine has no such view.
TEST_F(EngineTest, TheWrapperHandsOutViewsByIdAsSharedPointers) {
  flutter::PluginRegistrarWindows registrar(
      FlutterDesktopEngineGetPluginRegistrar(engine_, "wrapper"));
  std::shared_ptr<flutter::FlutterView> main_view = registrar.GetViewById(0);
  ASSERT_NE(main_view, nullptr);
  EXPECT_EQ(main_view->GetNativeWindow(),
            FlutterDesktopViewGetHWND(FlutterDesktopViewControllerGetView(controller_)));
  // No view was created in this test yet, so 7 is unknown and the pointer is empty.
  EXPECT_EQ(registrar.GetViewById(7), nullptr);

  int64_t id = flutter_standin::CreateView(engine_, 200, 100, "shared");
  std::shared_ptr<flutter::FlutterView> view = registrar.GetViewById(id);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetNativeWindow(), flutter_standin::ViewWindow(engine_, id));
  ASSERT_TRUE(flutter_standin::DestroyView(engine_, id));
  // The shared pointer above is still held, yet the lookup is empty: holding it does not keep the
  // view registered with the engine.
  EXPECT_EQ(registrar.GetViewById(id), nullptr);
}
