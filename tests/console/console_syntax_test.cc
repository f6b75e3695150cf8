// The console's own syntax, as tables: how values and commands are read, what a call puts on the
// wire, and how each kind of reply, host message and window is printed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "commands.h"
#include "replies.h"
#include "value_syntax.h"
#include "window_listing.h"

namespace {

using flutter::EncodableList;
using flutter::EncodableMap;
using flutter::EncodableValue;
using orvik_console::Command;
using orvik_console::DecodeHostMessage;
using orvik_console::DecodeReply;
using orvik_console::FormatHostMessage;
using orvik_console::FormatReply;
using orvik_console::FormatValue;
using orvik_console::FormatWindow;
using orvik_console::ParseCommand;
using orvik_console::ParseWholeValue;
using orvik_console::SameValue;
using Bytes = std::vector<uint8_t>;

// Steps through the text three characters at a time, two digits and a separator, so "00 03" gives
// two bytes from positions 0 and 3. Adding 1 to i, and not subtracting from the size, keeps the
// bound correct for empty text, which gives no bytes. A group that does not start with a hex digit
// makes std::stoi throw.
Bytes Hex(const std::string& text) {
  Bytes bytes;
  for (size_t i = 0; i + 1 < text.size(); i += 3) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// The path is text to value, value to text, and that text back to a value. The printed form is
// therefore held to two rules: it has the exact spelling in the table, and it loses neither the
// value nor its type.
TEST(ValueSyntaxTest, ReadsEachKindAndPrintsItBackTheSameWay) {
  // An integer without a suffix is 32-bit if it fits and 64-bit otherwise: 2147483648 is one above
  // the int32 maximum, so it becomes an int64 and prints as 2147483648i64. In print the suffix
  // marks 64 bits, so 42i32 shrinks to 42 while 42i64 keeps its ending. Whole doubles print with a
  // point, as in 1000.0 for 1e3, since they would otherwise read back as integers.
  struct Case {
    const char* text;
    // In the last row the map was written with "targetViewId" first but prints with 2 first. The
    // map is ordered, and int32 keys sort before strings, so the order in which entries were typed
    // is not kept.
    EncodableValue expected;
    const char* printed;  // null: as written
  } cases[] = {
      {"null", EncodableValue(), nullptr},
      {"true", EncodableValue(true), nullptr},
      {"false", EncodableValue(false), nullptr},
      {"42", EncodableValue(int32_t{42}), nullptr},
      {"-2147483648", EncodableValue(std::numeric_limits<int32_t>::min()), nullptr},
      {"2147483648", EncodableValue(int64_t{2147483648}), "2147483648i64"},
      {"42i32", EncodableValue(int32_t{42}), "42"},
      {"42i64", EncodableValue(int64_t{42}), nullptr},
      {"-9223372036854775808", EncodableValue(std::numeric_limits<int64_t>::min()),
       "-9223372036854775808i64"},
      {"1.5", EncodableValue(1.5), nullptr},
      {"2.0", EncodableValue(2.0), nullptr},
      {"1e3", EncodableValue(1000.0), "1000.0"},
      {"-0.0", EncodableValue(-0.0), nullptr},
      {"0.1", EncodableValue(0.1), nullptr},
      {"inf", EncodableValue(std::numeric_limits<double>::infinity()), nullptr},
      {"-inf", EncodableValue(-std::numeric_limits<double>::infinity()), nullptr},
      {"\"a\\u00e9\\n\\\"\\\\\"", EncodableValue("a\xC3\xA9\n\"\\"), "\"a\xC3\xA9\\n\\\"\\\\\""},
      {"\"\\ud83d\\ude00\"", EncodableValue("\xF0\x9F\x98\x80"), "\"\xF0\x9F\x98\x80\""},
      {"\"\\u0001\\u007f\"", EncodableValue("\x01\x7F"), nullptr},
      {"u8[1, 255]", EncodableValue(Bytes{1, 255}), nullptr},
      {"u8[]", EncodableValue(Bytes{}), nullptr},
      {"i32[-1, 7]", EncodableValue(std::vector<int32_t>{-1, 7}), nullptr},
      {"i64[1]", EncodableValue(std::vector<int64_t>{1}), nullptr},
      {"f32[0.5, 1]", EncodableValue(std::vector<float>{0.5f, 1.0f}), "f32[0.5, 1.0]"},
      {"f64[1, 2.5, nan]",
       EncodableValue(std::vector<double>{1.0, 2.5, std::numeric_limits<double>::quiet_NaN()}),
       "f64[1.0, 2.5, nan]"},
      {"[1, \"a\", null, []]",
       EncodableValue(EncodableList{EncodableValue(1), EncodableValue("a"), EncodableValue(),
                                    EncodableValue(EncodableList{})}),
       nullptr},
      {" { \"targetViewId\" : 1i64 , 2: [true] } ",
       EncodableValue(
           EncodableMap{{EncodableValue("targetViewId"), EncodableValue(int64_t{1})},
                        {EncodableValue(2), EncodableValue(EncodableList{EncodableValue(true)})}}),
       "{2: [true], \"targetViewId\": 1i64}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    std::optional<EncodableValue> value = ParseWholeValue(c.text, &error);
    ASSERT_TRUE(value.has_value()) << error;
    // SameValue is used in place of ==, because the nan in the f64 row would not equal itself and
    // -0.0 would pass for 0.0.
    EXPECT_TRUE(SameValue(*value, c.expected)) << FormatValue(*value);
    std::string printed = FormatValue(*value);
    // A null in the table means the input is already in printed form.
    EXPECT_EQ(printed, c.printed ? c.printed : c.text);
    // Reading the printed text again catches output that looks right but changes type, such as a
    // 64-bit integer printed without its suffix.
    std::optional<EncodableValue> again = ParseWholeValue(printed, &error);
    ASSERT_TRUE(again.has_value()) << error;
    EXPECT_TRUE(SameValue(*again, *value));
  }
}

TEST(ValueSyntaxTest, RefusesWhatIsNotAValue) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "a value is missing at column 1"},
      {"2147483648i32", "integer out of 32-bit range at column 1"},
      {"99999999999999999999", "integer out of 64-bit range at column 1"},
      {"1.5i64", "unknown number suffix \"i64\" (i32 or i64 for integers) at column 4"},
      {"7u8", "unknown number suffix \"u8\" (i32 or i64 for integers) at column 2"},
      {"u8[256]", "element out of the list's range at column 4"},
      {"i32[1.5]", "element out of the list's range at column 5"},
      {"hello", "unknown word \"hello\" (strings are written in double quotes) at column 1"},
      {"'a'", "unexpected ''' at column 1"},
      {"\"open", "the string is not closed at column 6"},
      {"\"\\x\"", "unknown escape \\x at column 3"},
      {"[1,]", "unexpected ']' at column 4"},
      {"[1 2]", "',' or ']' expected at column 4"},
      {"{1 2}", "':' expected at column 4"},
      {"1 2", "unexpected text after the value at column 3"},
      {"1.", "a digit is missing after the point at column 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Declared inside the loop so that a message from an earlier row cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(ParseWholeValue(c.text, &error).has_value());
    EXPECT_EQ(error, c.error);
  }
}

// The width typed on the line decides the bytes: 5 becomes 03 with four bytes and 5i64 becomes 04
// with eight. For 1.5 the type byte 06 is at offset 3, after the three-byte name, so four zeros
// fill offsets 4 to 7 before the double.
TEST(CallSyntaxTest, PutsTheMethodAndItsArgumentsOnTheWireWithTheWidthsWritten) {
  struct Case {
    const char* line;
    const char* channel;
    const char* bytes;  // the method call as the standard method codec writes it
  } cases[] = {
      {"call lark_pane_chart getPlatformVersion", "lark_pane_chart",
       "07 12 67 65 74 50 6c 61 74 66 6f 72 6d 56 65 72 73 69 6f 6e 00"},
      {"call c m 5", "c", "07 01 6d 03 05 00 00 00"},
      {"call c m 5i64", "c", "07 01 6d 04 05 00 00 00 00 00 00 00"},
      {"call c m 1.5", "c", "07 01 6d 06 00 00 00 00 00 00 00 00 00 00 f8 3f"},
      {"call c m u8[1, 2]", "c", "07 01 6d 08 02 01 02"},
      {"call c m {\"a\": true}", "c", "07 01 6d 0d 01 07 01 61 01"},
      {"call \"a channel\" \"a method\" null", "a channel", "07 08 61 20 6d 65 74 68 6f 64 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    std::optional<Command> command = ParseCommand(c.line, &error);
    ASSERT_TRUE(command.has_value()) << error;
    EXPECT_EQ(command->name, "call");
    // Quotes group words and are not part of the name, so "a channel" arrives without them.
    EXPECT_EQ(command->channel, c.channel);
    // The value is present even for the first row, whose line has no arguments. It is then null,
    // which is the final 00 of that row's bytes.
    ASSERT_TRUE(command->value.has_value());
    EXPECT_EQ(orvik_console::EncodeMethodCall(command->method, *command->value), Hex(c.bytes));
  }
}

// The fields of a command are shared between the command words, so the table also checks that
// those a command does not use keep their defaults: empty text, zero numbers and no value.
TEST(CommandSyntaxTest, ReadsEachCommandsArguments) {
  struct Case {
    const char* line;
    // Blank lines and comments parse successfully with an empty name, so they are not errors. The
    // name can differ from the word typed: exit is reported as quit.
    const char* name;
    // Holds the fixed choice that follows the command word. The two words of "power display
    // dimmed" are joined into the single kind "display dimmed".
    const char* kind;
    // Holds the free word of a command: a window title, a link, a path, a channel to listen on, an
    // error code, or the key that expect window looks at.
    const char* text;
    // Zero when the line names no view.
    int64_t view_id;
    // Zero width and height mean that no size was given. They cannot be confused with a typed
    // size, because the parser refuses anything below 1. Two numbers alone, as in new-window 640
    // 480, are taken as the size and not as a title.
    int width;
    int height;
    const char* value;  // printed, or null for none
  } cases[] = {
      {"", "", "", "", 0, 0, 0, nullptr},
      {"  # a comment", "", "", "", 0, 0, 0, nullptr},
      {"windows", "windows", "", "", 0, 0, 0, nullptr},
      {"new-window", "new-window", "", "", 0, 0, 0, nullptr},
      {"new-window \"Two words\" 400 300", "new-window", "", "Two words", 0, 400, 300, nullptr},
      {"new-window Tools", "new-window", "", "Tools", 0, 0, 0, nullptr},
      {"new-window 640 480", "new-window", "", "", 0, 640, 480, nullptr},
      {"close-window 3", "close-window", "", "", 3, 0, 0, nullptr},
      {"power suspend", "power", "suspend", "", 0, 0, 0, nullptr},
      {"power display dimmed", "power", "display dimmed", "", 0, 0, 0, nullptr},
      {"link orvik://open?id=7", "link", "", "orvik://open?id=7", 0, 0, 0, nullptr},
      {"screenshot", "screenshot", "", "", 0, 0, 0, nullptr},
      {"screenshot /tmp/shot.png", "screenshot", "", "/tmp/shot.png", 0, 0, 0, nullptr},
      {"expect success", "expect", "success", "", 0, 0, 0, nullptr},
      {"expect success {\"active\": true}", "expect", "success", "", 0, 0, 0, "{\"active\": true}"},
      {"expect error UNAVAILABLE", "expect", "error", "UNAVAILABLE", 0, 0, 0, nullptr},
      {"expect not-implemented", "expect", "not-implemented", "", 0, 0, 0, nullptr},
      {"expect message orvik/deep_link openUrl \"orvik://x\"", "expect", "message", "", 0, 0, 0,
       "\"orvik://x\""},
      {"expect window 1 rect [0, 0, 400, 300]", "expect", "window", "rect", 1, 0, 0,
       "[0, 0, 400, 300]"},
      {"expect no-window 2", "expect", "no-window", "", 2, 0, 0, nullptr},
      {"help lark_pane_chart", "help", "", "lark_pane_chart", 0, 0, 0, nullptr},
      {"listen orvik/deep_link", "listen", "", "orvik/deep_link", 0, 0, 0, nullptr},
      {"unlisten flutter/platform", "unlisten", "", "flutter/platform", 0, 0, 0, nullptr},
      {"exit-requests ask", "exit-requests", "ask", "", 0, 0, 0, nullptr},
      {"answer cancel", "answer", "cancel", "", 0, 0, 0, nullptr},
      {"exit", "quit", "", "", 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    std::optional<Command> command = ParseCommand(c.line, &error);
    ASSERT_TRUE(command.has_value()) << error;
    EXPECT_EQ(command->name, c.name);
    EXPECT_EQ(command->kind, c.kind);
    EXPECT_EQ(command->text, c.text);
    EXPECT_EQ(command->view_id, c.view_id);
    EXPECT_EQ(command->width, c.width);
    EXPECT_EQ(command->height, c.height);
    EXPECT_EQ(command->value ? FormatValue(*command->value) : "<none>",
              c.value ? c.value : "<none>");
  }

  // The message and details of an expected error have no columns in the table, so one full line is
  // checked separately.
  std::string error;
  std::optional<Command> error_check =
      ParseCommand("expect error UNAVAILABLE \"Target window is unavailable.\" [1]", &error);
  ASSERT_TRUE(error_check.has_value()) << error;
  // The quoted sentence is one argument and loses its quotes, and the list after it is read as a
  // value, not as more text.
  EXPECT_EQ(error_check->error_message, "Target window is unavailable.");
  ASSERT_TRUE(error_check->error_details.has_value());
  EXPECT_EQ(FormatValue(*error_check->error_details), "[1]");
}

// Errors inside a value give a column counted from the start of the whole line: in call c m {"a"
// 1} the 1 stands at column 15, although it is the sixth character of the value. A missing or
// surplus word is reported without a column.
TEST(CommandSyntaxTest, RefusesMalformedCommands) {
  // Surplus input is refused and not ignored, so windows all and call c m 1 2 fail on the extra
  // word. Where a command takes fixed words, the error lists the accepted ones and, in several
  // cases, quotes what was typed.
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"frobnicate", "unknown command \"frobnicate\" (try help)"},
      {"call", "the channel is missing"},
      {"call lark_pane_chart", "the method is missing"},
      {"call c m {\"a\" 1}", "':' expected at column 15"},
      {"call c m 1 2", "unexpected \"2\""},
      {"close-window one", "the view id must be an integer, not \"one\""},
      {"new-window 0 10", "the width and height must be between 1 and 100000"},
      {"new-window a b c d", "new-window takes [TITLE] [WIDTH HEIGHT]"},
      {"power sleep", "power takes suspend, resume or display off|on|dimmed, not \"sleep\""},
      {"power display", "the display state is missing"},
      {"windows all", "unexpected \"all\""},
      {"expect", "what to expect is missing"},
      {"expect maybe",
       "expect takes success, error, not-implemented, message, window or no-window"},
      {"expect window 1 colour 3", "windows have no key \"colour\""},
      {"expect window 1 visible", "a value is missing at column 24"},
      {"link", "the link is missing"},
      {"listen", "the channel is missing"},
      {"unlisten a b", "unexpected \"b\""},
      {"exit-requests later", "exit-requests takes exit|cancel|ask, not \"later\""},
      {"answer maybe", "answer takes exit|cancel, not \"maybe\""},
      {"answer", "the answer is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    // A refusal has two halves: no command is returned, and the message explains why. Both are
    // checked for each line.
    EXPECT_FALSE(ParseCommand(c.line, &error).has_value());
    EXPECT_EQ(error, c.error);
  }
}

TEST(ReplyPrintingTest, PrintsEachKindOfReply) {
  struct Case {
    const char* bytes;
    const char* printed;
  } cases[] = {
      {"", "not implemented"},
      {"00 00", "success: null"},
      {"00 03 2a 00 00 00", "success: 42"},
      {"00 04 2a 00 00 00 00 00 00 00", "success: 42i64"},
      {"00 0d 02 07 06 61 63 74 69 76 65 01 07 06 64 65 74 61 69 6c 07 01 78",
       "success: {\"active\": true, \"detail\": \"x\"}"},
      {"01 07 0b 55 4e 41 56 41 49 4c 41 42 4c 45 07 02 4e 6f 00",
       "error: code \"UNAVAILABLE\", message \"No\", details null"},
      {"01 07 01 45 00 0c 01 03 01 00 00 00", "error: code \"E\", message \"\", details [1]"},
      {"02", "undecodable reply (1 bytes): 02"},
      {"00", "success: null"},  // the missing value reads as null
      {"01 03 01 00 00 00 00 00", "undecodable reply (8 bytes): 01 03 01 00 00 00 00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(FormatReply(DecodeReply(Hex(c.bytes))), c.printed);
  }
}

// A message prints as an arrow, the channel, the method and the arguments in the syntax that call
// reads. A channel name containing a space is therefore quoted, and an int64 keeps its i64 ending.
TEST(ReplyPrintingTest, PrintsHostMessagesInTheSyntaxOfACall) {
  struct Case {
    const char* channel;
    // 03 01 00 00 00 is a well-formed int32 but not a method call, because a call must begin with
    // a string for the method name. Empty bytes are not a call either and print a count of 0 with
    // nothing after the colon.
    Bytes bytes;
    const char* printed;
  } cases[] = {
      {"orvik/deep_link",
       orvik_console::EncodeMethodCall("openUrl", EncodableValue("orvik://open?id=7")),
       "<- orvik/deep_link openUrl \"orvik://open?id=7\""},
      {"lark_pane/system_keep_alive",
       orvik_console::EncodeMethodCall("systemWillSleep", EncodableValue()),
       "<- lark_pane/system_keep_alive systemWillSleep null"},
      {"two words", orvik_console::EncodeMethodCall("m", EncodableValue(int64_t{1})),
       "<- \"two words\" m 1i64"},
      {"c", Hex("03 01 00 00 00"), "<- c not a method call (5 bytes): 03 01 00 00 00"},
      {"c", Bytes{}, "<- c not a method call (0 bytes): "},
      // The engine's own channels carry text.
      {"flutter/lifecycle", Bytes{'A', '.', 'b'}, "<- flutter/lifecycle \"A.b\""},
      {"flutter/platform", Bytes{'{', '"', 'm', '"', '}'}, "<- flutter/platform \"{\\\"m\\\"}\""},
  };
  for (const Case& c : cases) {
    // The printed text identifies the row, since two rows share the channel "c".
    SCOPED_TRACE(c.printed);
    EXPECT_EQ(FormatHostMessage(DecodeHostMessage(c.channel, c.bytes)), c.printed);
  }
}

// Values are the same when their type and bits agree. The int32 1 differs from the int64 1 and
// from 1.0, and 0.0 differs from -0.0 by its sign bit, although == on doubles calls those equal.
// Two equal nan patterns count as the same, which == would deny.
TEST(ReplyPrintingTest, ComparesValuesAsTheCodecWritesThem) {
  struct Case {
    EncodableValue a;
    EncodableValue b;
    bool same;
  } cases[] = {
      {EncodableValue(1), EncodableValue(1), true},
      {EncodableValue(1), EncodableValue(int64_t{1}), false},
      {EncodableValue(1), EncodableValue(1.0), false},
      {EncodableValue(0.0), EncodableValue(-0.0), false},
      {EncodableValue(std::nan("")), EncodableValue(std::nan("")), true},
      {EncodableValue(Bytes{1}), EncodableValue(std::vector<int32_t>{1}), false},
  };
  for (const Case& c : cases) {
    // The rows have no names, so a failure prints both values.
    EXPECT_EQ(SameValue(c.a, c.b), c.same) << FormatValue(c.a) << " / " << FormatValue(c.b);
  }
}

TEST(WindowListingTest, PrintsOneLinePerWindow) {
  // Builds a window description in which the handle, class and rectangle are fixed, so the rows
  // differ in the remaining fields. The view, fullscreen state and owner view are passed as
  // EncodableValue because they may be null, which a plain bool or integer could not express.
  auto window = [](EncodableValue view, const char* title, bool visible, bool maximized,
                   bool minimized, EncodableValue fullscreen, int64_t owner,
                   EncodableValue owner_view) {
    // The rectangle holds left, top, right and bottom, while the listing shows position and size:
    // 10, 20, 310, 220 prints as at 10,20 size 300x200, from 310 - 10 and 220 - 20. The handle is
    // stored as an integer and printed in hexadecimal.
    return EncodableValue(EncodableMap{
        {EncodableValue("hwnd"), EncodableValue(int64_t{0x20064})},
        {EncodableValue("className"), EncodableValue("CLASS")},
        {EncodableValue("title"), EncodableValue(title)},
        {EncodableValue("rect"),
         EncodableValue(EncodableList{EncodableValue(10), EncodableValue(20), EncodableValue(310),
                                      EncodableValue(220)})},
        {EncodableValue("visible"), EncodableValue(visible)},
        {EncodableValue("maximized"), EncodableValue(maximized)},
        {EncodableValue("minimized"), EncodableValue(minimized)},
        {EncodableValue("fullscreen"), fullscreen},
        {EncodableValue("owner"), EncodableValue(owner)},
        {EncodableValue("ownerViewId"), owner_view},
        {EncodableValue("viewId"), view},
    });
  };
  // The rows cover the optional parts. Owner 0 prints as none, and an owner whose view is null
  // prints its handle without a view in brackets. A null fullscreen state adds no word, just like
  // false. A window without a view starts with a dash padded to the width of "view 0", which keeps
  // the handles lined up. Quotes inside a title are escaped.
  struct Case {
    EncodableValue window;
    const char* printed;
  } cases[] = {
      {window(EncodableValue(int64_t{0}), "Orvik", true, false, false, EncodableValue(false), 0,
              EncodableValue()),
       "view 0  0x20064 \"Orvik\" (CLASS)  at 10,20 size 300x200  visible  owner none"},
      {window(EncodableValue(int64_t{1}), "Tools \"2\"", true, true, false, EncodableValue(true),
              0x10050, EncodableValue(int64_t{0})),
       "view 1  0x20064 \"Tools \\\"2\\\"\" (CLASS)  at 10,20 size 300x200  visible maximised "
       "fullscreen  owner 0x10050 (view 0)"},
      {window(EncodableValue(), "", false, false, true, EncodableValue(), 0x10050,
              EncodableValue()),
       "-       0x20064 \"\" (CLASS)  at 10,20 size 300x200  hidden minimised  owner 0x10050"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatWindow(c.window), c.printed);
}

}  // namespace
