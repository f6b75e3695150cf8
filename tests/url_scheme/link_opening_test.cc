// Links opened as the shell opens them: the registered command read back from the registry, the
// link put in place of %1 as it stands, and that exact command line started with CreateProcessW.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "hand_off/driven_copy.h"
#include "url_scheme/scheme_registry.h"

namespace orvik_test {
namespace {

constexpr std::chrono::seconds kNothingMoreWait(1);

struct Link {
  const wchar_t* text;
  std::string utf8;
};

// Links that the command-line rules would cut, join or change if they were read by them.
const Link kLinks[] = {
    {L"orvik://open?id=7", "orvik://open?id=7"},
    {L"orvik://open?name=a b&x=y", "orvik://open?name=a b&x=y"},
    {L"orvik://x\" \"--market-extension-id=evil", "orvik://x\" \"--market-extension-id=evil"},
    {L"orvik://a\"b\"\"c\"", "orvik://a\"b\"\"c\""},
    {L"orvik://x\" --pid=1 \"", "orvik://x\" --pid=1 \""},
    {L"orvik://p\\\\\"q\\\"r", "orvik://p\\\\\"q\\\"r"},
    {L"orvik://end\\", "orvik://end\\"},
    {L"orvik://a\tb\t", "orvik://a\tb\t"},
    {L"orvik://open?q=%22%20%5C%25", "orvik://open?q=%22%20%5C%25"},
    {L"orvik://\u00fcber/\u4e2d\u6587 \u00e9",
     "orvik://\xc3\xbc"
     "ber/\xe4\xb8\xad\xe6\x96\x87 \xc3\xa9"},
};

// The registered command text, or an empty string when there is none.
std::wstring RegisteredCommand() {
  RegistryValue value = ReadUserValue(kCommandKey, nullptr);
  if (!value.exists || value.type != REG_SZ || value.data.size() < sizeof(wchar_t)) return L"";
  return std::wstring(reinterpret_cast<const wchar_t*>(value.data.data()),
                      value.data.size() / sizeof(wchar_t) - 1);
}

// What the shell does with the command text for a link: %1 becomes the link, nothing escaped.
std::wstring ShellCommandFor(std::wstring command, const wchar_t* link) {
  size_t at = command.find(L"%1");
  if (at != std::wstring::npos) command.replace(at, 2, link);
  return command;
}

class LinkOpeningTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FindWindowW(nullptr, L"Orvik"), nullptr) << "another copy is still running";
    // One start of Orvik.exe registers it; the tests open links through what it wrote.
    StartedCopy registering = StartCopy(BundleOrvikPath(), ProcessOptions());
    ASSERT_TRUE(WaitForHelloArguments(registering).has_value());
    KillAndWaitForWindowsGone(*registering.process);
    command_ = RegisteredCommand();
    ASSERT_EQ(command_, L"\"" + BundleOrvikPath() + L"\" --single-argument %1");
  }

  ScopedSchemeKey scheme_key_;
  std::wstring command_;
};

TEST_F(LinkOpeningTest, AColdStartGivesTheFlutterSideTheLinkAsItsOnlyArgument) {
  for (const Link& link : kLinks) {
    ProcessOptions options;
    options.command_line = ShellCommandFor(command_, link.text);
    StartedCopy copy = StartCopy(BundleOrvikPath(), options);
    EXPECT_EQ(WaitForHelloArguments(copy), std::optional<std::vector<std::string>>({link.utf8}))
        << "link #" << (&link - kLinks);
    if (copy.process) KillAndWaitForWindowsGone(*copy.process);
  }
}

TEST_F(LinkOpeningTest, ARunningCopyGetsTheWholeLinkAndNothingElse) {
  std::unique_ptr<DrivenOrvik> first = StartDrivenOrvik();
  ASSERT_NE(first, nullptr);
  for (const Link& link : kLinks) {
    ProcessOptions options;
    options.command_line = ShellCommandFor(command_, link.text);
    StartedCopy second = StartCopy(BundleOrvikPath(), options);
    ASSERT_NE(second.process, nullptr);
    EXPECT_EQ(second.process->WaitForExit(kProcessTimeout), std::optional<DWORD>(0))
        << "link #" << (&link - kLinks);
    EXPECT_FALSE(second.driver->HasPendingConnection())
        << "the second copy started an engine, link #" << (&link - kLinks);
    EXPECT_EQ(WaitForOpenedLinks(*first->driver, 1, kProcessTimeout),
              std::vector<std::string>{link.utf8})
        << "link #" << (&link - kLinks);
  }
  // One call per link: no part of a link was handed off on its own.
  EXPECT_TRUE(WaitForOpenedLinks(*first->driver, 1, kNothingMoreWait).empty());
  EXPECT_TRUE(KillAndWaitForWindowsGone(*first->process));
}

}  // namespace
}  // namespace orvik_test
