#include "services/deep_link_channel.h"

#include <flutter/standard_method_codec.h>
#include <flutter_standin_testing.h>
#include <flutter_windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flutter_window.h"
#include "hand_off.h"
#include "support/refusing_project.h"
#include "support/test_plugins.h"
#include "window_control/held_windows.h"

namespace {

// What the Dart side got on "orvik/deep_link" once it listens there, as an app does once it has
// started: the link of every "openUrl", in order; anything else on that channel shows up as
// "<unexpected>".
std::vector<std::string> OpenedLinks(FlutterDesktopEngineRef engine) {
  flutter_standin::Listen(engine, "orvik/deep_link");
  std::vector<std::string> links;
  for (const auto& bytes : flutter_standin::ReceivedOn(engine, "orvik/deep_link")) {
    auto call = flutter::StandardMethodCodec::GetInstance().DecodeMethodCall(bytes);
    const std::string* link =
        call && call->arguments() ? std::get_if<std::string>(call->arguments()) : nullptr;
    links.push_back(call && call->method_name() == "openUrl" && link ? *link : "<unexpected>");
  }
  return links;
}

// Offered every message the engine sees.
struct DelegateLog {
  std::vector<UINT> seen;
  bool Saw(UINT message) const {
    for (UINT m : seen) {
      if (m == message) return true;
    }
    return false;
  }
  static bool Delegate(HWND, UINT message, WPARAM, LPARAM, void* user_data, LRESULT*) {
    static_cast<DelegateLog*>(user_data)->seen.push_back(message);
    return false;
  }
};

LRESULT SendRecord(HWND window, ULONG_PTR tag, const void* data, DWORD size) {
  COPYDATASTRUCT record = {tag, size, const_cast<void*>(data)};
  return SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
}

LRESULT SendLink(HWND window, const std::string& link) {
  std::string bytes = link + '\0';
  return SendRecord(window, kHandOffTag, bytes.data(), static_cast<DWORD>(bytes.size()));
}

// Whether FocusWindow reached |window|: released from the hold, shown, foreground, and its
// first child (the view) has the keyboard focus.
void ExpectFocused(HWND window, bool focused) {
  EXPECT_EQ(held_windows.count(window) == 0, focused);
  EXPECT_EQ(IsWindowVisible(window) != FALSE, focused);
  EXPECT_EQ(GetForegroundWindow() == window, focused);
  HWND view = GetWindow(window, GW_CHILD);
  EXPECT_EQ(view != nullptr && GetFocus() == view, focused);
}

class DeepLinkTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(deep_link_channel, nullptr);
    ASSERT_TRUE(pending_links.empty());
    // A window of another process-less kind to pull the foreground away from the tested one.
    other_ = CreateWindowExW(0, L"STATIC", L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                             100, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other_);
    SetFocus(other_);
  }
  void TearDown() override {
    // Destroy runs the window's teardown; the destructor alone would not.
    for (auto& window : windows_) window->Destroy();
    windows_.clear();
    DestroyWindow(other_);
    held_windows.clear();
  }

  FlutterWindow* CreateHostWindow(const wchar_t* data_folder, bool expect_created) {
    windows_.push_back(std::make_unique<FlutterWindow>(flutter::DartProject(data_folder),
                                                       orvik_test::RegisterPluginsOfThisProcess));
    FlutterWindow* window = windows_.back().get();
    EXPECT_EQ(window->Create(L"Orvik test", {0, 0}, {800, 600}), expect_created);
    if (window->Handle()) held_windows[window->Handle()] = true;
    // Creation may take the foreground and the focus: give them back to the other window.
    SetForegroundWindow(other_);
    SetFocus(other_);
    return window;
  }

  std::vector<std::unique_ptr<FlutterWindow>> windows_;
  HWND other_ = nullptr;
};

TEST_F(DeepLinkTest, DeclinesRecordsThatAreNotAHandOff) {
  FlutterWindow* window = CreateHostWindow(L"data", true);
  FlutterDesktopEngineRef engine = flutter_standin::CurrentEngine();
  ASSERT_NE(engine, nullptr);
  DelegateLog log;
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(
      FlutterDesktopEngineGetPluginRegistrar(engine, "DeepLinkTest"), DelegateLog::Delegate, &log);

  const char bytes[] = "orvik://a";
  struct Case {
    ULONG_PTR tag;
    const void* data;
    DWORD size;
  };
  const Case cases[] = {
      {0, bytes, sizeof(bytes)},
      {0x4F5256494C, bytes, sizeof(bytes)},
      {0x1004F5256494B, bytes, sizeof(bytes)},  // compared in full, not in its low bytes
      {kHandOffTag, nullptr, sizeof(bytes)},
      {kHandOffTag, bytes, 1},
      {kHandOffTag, bytes, 0},
  };
  for (const Case& c : cases) {
    log.seen.clear();
    // Declined records reach the engine and then the default handling, which answers 0.
    EXPECT_EQ(SendRecord(window->Handle(), c.tag, c.data, c.size), 0) << "case #" << (&c - cases);
    EXPECT_TRUE(log.Saw(WM_COPYDATA)) << "case #" << (&c - cases);
  }
  EXPECT_TRUE(OpenedLinks(engine).empty());
  EXPECT_TRUE(pending_links.empty());
  ExpectFocused(window->Handle(), false);
}

TEST_F(DeepLinkTest, DeliversTheLinkBytesAndFocusesTheWindow) {
  FlutterWindow* window = CreateHostWindow(L"data", true);
  FlutterDesktopEngineRef engine = flutter_standin::CurrentEngine();
  DelegateLog log;
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(
      FlutterDesktopEngineGetPluginRegistrar(engine, "DeepLinkTest"), DelegateLog::Delegate, &log);

  // The last byte goes unexamined, NUL or not; inner NULs stay.
  const char inner_nul[] = {'a', '\0', 'b', 'X'};
  EXPECT_EQ(SendRecord(window->Handle(), kHandOffTag, inner_nul, sizeof(inner_nul)), 1);
  EXPECT_EQ(SendLink(window->Handle(), "orvik://\xc3\xbc"), 1);
  const char one_byte[] = {'z', 'Q'};
  EXPECT_EQ(SendRecord(window->Handle(), kHandOffTag, one_byte, sizeof(one_byte)), 1);

  EXPECT_FALSE(log.Saw(WM_COPYDATA));
  EXPECT_EQ(OpenedLinks(engine),
            (std::vector<std::string>{std::string("a\0b", 3), "orvik://\xc3\xbc", "z"}));
  EXPECT_TRUE(pending_links.empty());
  ExpectFocused(window->Handle(), true);
}

// The Dart side listens on the channel only once its app has started: until then the channel's
// buffer, which the host enlarges, keeps what was handed off.
TEST_F(DeepLinkTest, LinksHandedOffBeforeTheDartSideListensAllArriveInOrder) {
  struct Case {
    int handed_off;
    int discarded;
  } cases[] = {{1, 0}, {2, 0}, {5, 0}, {kDeepLinkBufferSize + 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handed_off);
    FlutterWindow* window = CreateHostWindow(L"data", true);
    FlutterDesktopEngineRef engine = flutter_standin::CurrentEngine();
    std::vector<std::string> expected;
    for (int i = 1; i <= c.handed_off; ++i) {
      std::string link = "orvik://open?id=" + std::to_string(i);
      ASSERT_EQ(SendLink(window->Handle(), link), 1);
      if (i > c.discarded) expected.push_back(link);
    }
    EXPECT_TRUE(flutter_standin::ReceivedOn(engine, "orvik/deep_link").empty());
    EXPECT_EQ(OpenedLinks(engine), expected);
    EXPECT_EQ(flutter_standin::DiscardedCount(engine, "orvik/deep_link"), c.discarded);
    // Once it listens, every later link arrives at once.
    ASSERT_EQ(SendLink(window->Handle(), "orvik://later"), 1);
    EXPECT_EQ(OpenedLinks(engine).back(), "orvik://later");
    window->Destroy();
  }
}

TEST_F(DeepLinkTest, RestoresAMinimisedWindowAfterDelivering) {
  FlutterWindow* window = CreateHostWindow(L"data", true);
  FlutterDesktopEngineRef engine = flutter_standin::CurrentEngine();
  ShowWindow(window->Handle(), SW_SHOWNORMAL);
  ShowWindow(window->Handle(), SW_MINIMIZE);
  SetForegroundWindow(other_);
  ASSERT_TRUE(IsIconic(window->Handle()));

  EXPECT_EQ(SendLink(window->Handle(), "orvik://open?id=7"), 1);
  EXPECT_EQ(OpenedLinks(engine), std::vector<std::string>{"orvik://open?id=7"});
  EXPECT_FALSE(IsIconic(window->Handle()));
  ExpectFocused(window->Handle(), true);
}

// Sends hand-offs to the window titled "Orvik queued" as soon as it has handled WM_CREATE: the
// native window exists then, but its creation hook has not run yet.
struct EarlyHandOffs {
  static std::vector<std::string>& Links() {
    static std::vector<std::string> links;
    return links;
  }
  static LRESULT CALLBACK Hook(int code, WPARAM wparam, LPARAM lparam) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
    wchar_t title[32] = {};
    if (code == HC_ACTION && message->message == WM_CREATE &&
        GetWindowTextW(message->hwnd, title, 32) && std::wstring(title) == L"Orvik queued") {
      std::vector<std::string> links = std::move(Links());
      Links().clear();
      for (const std::string& link : links) {
        EXPECT_EQ(SendLink(message->hwnd, link), 1);
        EXPECT_EQ(deep_link_channel, nullptr);
      }
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }
};

TEST_F(DeepLinkTest, QueuesHandOffsUntilTheChannelExistsAndDeliversThemInOrder) {
  EarlyHandOffs::Links() = {"orvik://first", "--pid=2"};
  HHOOK hook =
      SetWindowsHookExW(WH_CALLWNDPROCRET, EarlyHandOffs::Hook, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  windows_.push_back(std::make_unique<FlutterWindow>(flutter::DartProject(L"data"),
                                                     orvik_test::RegisterPluginsOfThisProcess));
  EXPECT_TRUE(windows_.back()->Create(L"Orvik queued", {0, 0}, {800, 600}));
  UnhookWindowsHookEx(hook);
  EXPECT_TRUE(EarlyHandOffs::Links().empty()) << "the hook never sent the hand-offs";

  EXPECT_EQ(OpenedLinks(flutter_standin::CurrentEngine()),
            (std::vector<std::string>{"orvik://first", "--pid=2"}));
  EXPECT_TRUE(pending_links.empty());
}

TEST_F(DeepLinkTest, LinksQueuedByAWindowWhoseCreationFailedAreNeverDelivered) {
  // Without an engine there is no channel; the window still takes hand-offs and comes forward.
  orvik_test::RefusingProjectFolder refusing;
  ASSERT_TRUE(refusing.ok());
  FlutterWindow* refused = CreateHostWindow(refusing.path().c_str(), false);
  EXPECT_EQ(SendLink(refused->Handle(), "orvik://lost"), 1);
  EXPECT_EQ(SendLink(refused->Handle(), "orvik://lost-too"), 1);
  EXPECT_EQ(pending_links, (std::vector<std::string>{"orvik://lost", "orvik://lost-too"}));
  EXPECT_EQ(held_windows.count(refused->Handle()), 0u);
  EXPECT_TRUE(IsWindowVisible(refused->Handle()));
  refused->Destroy();
  EXPECT_TRUE(pending_links.empty());

  CreateHostWindow(L"data", true);
  EXPECT_TRUE(OpenedLinks(flutter_standin::CurrentEngine()).empty());
}

TEST_F(DeepLinkTest, ClosingTheWindowDropsTheChannelAndTheQueue) {
  FlutterWindow* window = CreateHostWindow(L"data", true);
  ASSERT_NE(deep_link_channel, nullptr);
  pending_links.push_back("orvik://stale");
  SendMessageW(window->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(window->Handle(), nullptr);
  EXPECT_EQ(deep_link_channel, nullptr);
  EXPECT_TRUE(pending_links.empty());
}

}  // namespace
