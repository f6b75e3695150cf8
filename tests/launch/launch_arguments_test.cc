#include "launch_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CommandLineCase {
  const wchar_t* command_line;
  std::vector<std::string> arguments;
  std::string hand_off;
};

const CommandLineCase kCases[] = {
    {L"\"C:\\Apps\\Orvik.exe\"", {}, ""},
    {L"\"C:\\Apps\\Orvik.exe\" orvik://open?id=7", {"orvik://open?id=7"}, "orvik://open?id=7"},
    // The prefix test, with its least length.
    {L"Orvik.exe orvik:settings", {"orvik:settings"}, "orvik:settings"},
    {L"Orvik.exe orvik:", {"orvik:"}, "orvik:"},
    {L"Orvik.exe orvik", {"orvik"}, ""},
    {L"Orvik.exe xorvik:", {"xorvik:"}, ""},
    // Bytes compare exactly: no case folding, no single dash, no missing equals sign.
    {L"Orvik.exe ORVIK://x Orvik:x --PID=5 -pid=5 --extension-id",
     {"ORVIK://x", "Orvik:x", "--PID=5", "-pid=5", "--extension-id"},
     ""},
    {L"Orvik.exe --pid=", {"--pid="}, "--pid="},
    {L"Orvik.exe --pid", {"--pid"}, ""},
    {L"Orvik.exe --extension-id=", {"--extension-id="}, "--extension-id="},
    {L"Orvik.exe --extension-id=abc", {"--extension-id=abc"}, "--extension-id=abc"},
    {L"Orvik.exe --market-extension-id=", {"--market-extension-id="}, "--market-extension-id="},
    {L"Orvik.exe --market-extension-id", {"--market-extension-id"}, ""},
    {L"Orvik.exe --extend-id=9", {"--extend-id=9"}, "--extend-id=9"},
    {L"Orvik.exe --extend-id", {"--extend-id"}, ""},
    // The anywhere test: one quoted argument holding a link further in.
    {L"Orvik.exe \"go to orvik://x\"", {"go to orvik://x"}, "go to orvik://x"},
    {L"Orvik.exe xorvik://", {"xorvik://"}, "xorvik://"},
    {L"Orvik.exe orvik:/", {"orvik:/"}, "orvik:/"},
    // List order decides, not the kind of form.
    {L"Orvik.exe --pid=42 orvik://open", {"--pid=42", "orvik://open"}, "--pid=42"},
    {L"Orvik.exe plain orvik://b --pid=1", {"plain", "orvik://b", "--pid=1"}, "orvik://b"},
    {L"Orvik.exe --extend-id=1 --extension-id=2",
     {"--extend-id=1", "--extension-id=2"},
     "--extend-id=1"},
    // The program path is never an argument and never tested.
    {L"orvik://program plain", {"plain"}, ""},
    {L"\"C:\\orvik:\\Orvik.exe\" x", {"x"}, ""},
    // CommandLineToArgvW's quoting and backslash rules; empty arguments keep their place.
    {L"Orvik.exe \"a b\" \"\" c\\\\\\\"d", {"a b", "", "c\\\"d"}, ""},
    // Non-ASCII becomes UTF-8; an unpaired surrogate becomes an empty argument in its place.
    {L"Orvik.exe orvik://\u00fcber",
     {"orvik://\xc3\xbc"
      "ber"},
     "orvik://\xc3\xbc"
     "ber"},
    {L"Orvik.exe a \xd800 b", {"a", "", "b"}, ""},
    {L"Orvik.exe \xdc00orvik://x --pid=3", {"", "--pid=3"}, "--pid=3"},
    // The registered link command: after the program path and the single-argument switch, the
    // rest is one argument as it stands, quotes, backslashes and blanks included.
    {L"\"C:\\Apps\\Orvik.exe\" --single-argument orvik://x\" \"--market-extension-id=evil",
     {"orvik://x\" \"--market-extension-id=evil"},
     "orvik://x\" \"--market-extension-id=evil"},
    {L"\"C:\\Apps\\Orvik.exe\" --single-argument orvik://end\\",
     {"orvik://end\\"},
     "orvik://end\\"},
    {L"\"C:\\Apps\\Orvik.exe\" --single-argument orvik://a\\\\\"b\tc ",
     {"orvik://a\\\\\"b\tc "},
     "orvik://a\\\\\"b\tc "},
    {L"Orvik.exe --single-argument a \"b\" --pid=1", {"a \"b\" --pid=1"}, ""},
    {L"Orvik.exe \t --single-argument --pid=1", {"--pid=1"}, "--pid=1"},
    {L"Orvik.exe --single-argument  orvik://x", {" orvik://x"}, " orvik://x"},
    {L"Orvik.exe --single-argument orvik://\u00fcber",
     {"orvik://\xc3\xbc"
      "ber"},
     "orvik://\xc3\xbc"
     "ber"},
    {L"Orvik.exe --single-argument orvik://\xd800", {""}, ""},
    // An empty link is no link.
    {L"\"C:\\Apps\\Orvik.exe\" --single-argument", {}, ""},
    {L"\"C:\\Apps\\Orvik.exe\" --single-argument ", {}, ""},
    // Anywhere else, or followed by anything but a space, the switch is an ordinary argument.
    {L"Orvik.exe --pid=1 --single-argument orvik://x",
     {"--pid=1", "--single-argument", "orvik://x"},
     "--pid=1"},
    {L"Orvik.exe --single-argument\torvik://x\" y",
     {"--single-argument", "orvik://x y"},
     "orvik://x y"},
    {L"Orvik.exe --single-argumentx \"a b\"", {"--single-argumentx", "a b"}, ""},
    {L"\"C:\\Apps\\Orvik.exe\"--single-argument x", {"--single-argument", "x"}, ""},
    {L"\"C:\\Apps --single-argument x", {}, ""},
};

TEST(LaunchArgumentsTest, SplitsAndRecognisesExactCommandLines) {
  for (const CommandLineCase& c : kCases) {
    std::vector<std::string> arguments = SplitLaunchArguments(c.command_line);
    std::string name(ToUtf8(c.command_line));
    EXPECT_EQ(arguments, c.arguments) << "command line #" << (&c - kCases) << ": " << name;
    EXPECT_EQ(FindHandOffArgument(arguments), c.hand_off)
        << "command line #" << (&c - kCases) << ": " << name;
  }
}

TEST(LaunchArgumentsTest, FindsOnlyWholeElementsOfTheList) {
  // Lists that no command line of the table gives: an empty list and an inner NUL byte.
  EXPECT_EQ(FindHandOffArgument({}), "");
  std::string with_nul("x\0orvik://y", 11);
  EXPECT_EQ(FindHandOffArgument({"a", with_nul}), with_nul);
  EXPECT_EQ(FindHandOffArgument({std::string("--pid", 5) + '\0'}), "");
}

TEST(LaunchArgumentsTest, ConvertsUtf16ToUtf8) {
  struct Case {
    const wchar_t* text;
    std::string utf8;
  };
  const Case cases[] = {
      {nullptr, ""},
      {L"", ""},
      {L"orvik://a", "orvik://a"},
      {L"\u00e9", "\xc3\xa9"},
      {L"\u4e2d", "\xe4\xb8\xad"},
      {L"\xd83d\xde00", "\xf0\x9f\x98\x80"},  // a surrogate pair
      {L"\xd83d", ""},
      {L"a\xde00z", ""},
      {L"\xde00\xd83d", ""},  // reversed pair
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8(c.text), c.utf8) << "case #" << (&c - cases);
  }
}

}  // namespace
