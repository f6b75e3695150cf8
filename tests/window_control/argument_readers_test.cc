/*
 * Checks how the arguments of a method call become a view id, a boolean or a set of chrome
 * options, without a window or an engine. The tests hand ReadViewId, ReadBoolArgument and
 * ReadChromeOptions a pointer to an EncodableValue, or nullptr, and compare the result with what
 * the case expects. An argument of an unaccepted kind counts as missing and is not converted: the
 * view id is then nullopt, and a boolean takes its default. The tests share no state and can run
 * in any order.
 */
#include "window_control/argument_readers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using flutter::EncodableList;
using flutter::EncodableMap;
using flutter::EncodableValue;

// The map's keys are EncodableValues themselves, so the key is wrapped as a string here. Cases
// with a key of another kind build their map by hand.
EncodableValue MapWith(const std::string& key, EncodableValue value) {
  return EncodableValue(EncodableMap{{EncodableValue(key), std::move(value)}});
}

// Flutter's standard codec sends an integer as 32 bits when it fits and as 64 bits otherwise, so
// an id can arrive as either kind.
TEST(ArgumentReadersTest, ViewIdsComeFromEitherIntegerKindOnly) {
  struct Case {
    const char* name;
    std::optional<EncodableValue> arguments;  // nullopt: no arguments value at all
    // A missing id and one of the wrong kind both give nullopt; the reader does not tell them
    // apart.
    std::optional<int64_t> expected;
  };
  const std::string bytes_of_key = "targetViewId";
  // The negative rows catch a detour through an unsigned 32-bit type, which would turn -5 into
  // 4294967291. The 1 << 40 row catches a cut to 32 bits, which would leave 0.
  const Case cases[] = {
      {"absent arguments", std::nullopt, std::nullopt},
      {"null arguments", EncodableValue(), std::nullopt},
      {"list arguments", EncodableValue(EncodableList{EncodableValue(int32_t{7})}), std::nullopt},
      {"number arguments", EncodableValue(int32_t{7}), std::nullopt},
      {"string arguments", EncodableValue("targetViewId"), std::nullopt},
      {"map without the key", MapWith("otherViewId", EncodableValue(int32_t{7})), std::nullopt},
      {"32-bit", MapWith("targetViewId", EncodableValue(int32_t{7})), 7},
      {"64-bit", MapWith("targetViewId", EncodableValue(int64_t{7})), 7},
      {"negative 32-bit widened", MapWith("targetViewId", EncodableValue(int32_t{-5})), -5},
      {"32-bit minimum", MapWith("targetViewId", EncodableValue(int32_t{INT32_MIN})),
       int64_t{INT32_MIN}},
      {"beyond 32 bits", MapWith("targetViewId", EncodableValue(int64_t{1} << 40)),
       int64_t{1} << 40},
      {"double 1.0", MapWith("targetViewId", EncodableValue(1.0)), std::nullopt},
      {"digit string", MapWith("targetViewId", EncodableValue("7")), std::nullopt},
      {"boolean", MapWith("targetViewId", EncodableValue(true)), std::nullopt},
      {"null value", MapWith("targetViewId", EncodableValue()), std::nullopt},
      {"list value", MapWith("targetViewId", EncodableValue(EncodableList{EncodableValue(7)})),
       std::nullopt},
      {"key as bytes",
       EncodableValue(EncodableMap{
           {EncodableValue(std::vector<uint8_t>(bytes_of_key.begin(), bytes_of_key.end())),
            EncodableValue(int32_t{7})}}),
       std::nullopt},
      {"key as a list of the string",
       EncodableValue(EncodableMap{{EncodableValue(EncodableList{EncodableValue("targetViewId")}),
                                    EncodableValue(int32_t{7})}}),
       std::nullopt},
  };
  for (const Case& c : cases) {
    // An empty optional becomes nullptr, while the "null arguments" case becomes a valid pointer
    // to a null value. The reader has to cope with both.
    const EncodableValue* arguments = c.arguments ? &*c.arguments : nullptr;
    EXPECT_EQ(ReadViewId(arguments, "targetViewId"), c.expected) << c.name;
  }
}

// Each case runs with both defaults, because one alone can hide a conversion: integer 1 read as
// true looks just like a fallback to a default of true, and only the default of false shows the
// difference.
TEST(ArgumentReadersTest, BooleansAreReadOnlyFromTheBooleanKind) {
  struct Case {
    const char* name;
    std::optional<EncodableValue> arguments;
    std::optional<bool> value;  // nullopt: the default is expected
  };
  const Case cases[] = {
      {"absent arguments", std::nullopt, std::nullopt},
      {"null arguments", EncodableValue(), std::nullopt},
      {"list arguments", EncodableValue(EncodableList{EncodableValue(true)}), std::nullopt},
      {"missing key", MapWith("other", EncodableValue(true)), std::nullopt},
      {"true", MapWith("fullscreen", EncodableValue(true)), true},
      {"false", MapWith("fullscreen", EncodableValue(false)), false},
      {"integer 1", MapWith("fullscreen", EncodableValue(int32_t{1})), std::nullopt},
      {"integer 0", MapWith("fullscreen", EncodableValue(int32_t{0})), std::nullopt},
      {"64-bit 1", MapWith("fullscreen", EncodableValue(int64_t{1})), std::nullopt},
      {"string true", MapWith("fullscreen", EncodableValue("true")), std::nullopt},
      {"string 0", MapWith("fullscreen", EncodableValue("0")), std::nullopt},
      {"null value", MapWith("fullscreen", EncodableValue()), std::nullopt},
      {"non-string key",
       EncodableValue(EncodableMap{{EncodableValue(int32_t{1}), EncodableValue(true)}}),
       std::nullopt},
  };
  for (const Case& c : cases) {
    const EncodableValue* arguments = c.arguments ? &*c.arguments : nullptr;
    for (bool default_value : {false, true}) {
      EXPECT_EQ(ReadBoolArgument(arguments, "fullscreen", default_value),
                c.value.value_or(default_value))
          << c.name << ", default " << default_value;
    }
  }
}

TEST(ArgumentReadersTest, ChromeOptionsTakeTheirOwnDefaults) {
  // The last map holds all four keys with values of the wrong kind. Converted loosely, 1 and "1"
  // would switch their options on and 0.0 would switch the system title bar off, each the opposite
  // of its default.
  for (const EncodableValue& arguments :
       {EncodableValue(), EncodableValue(EncodableMap{}),
        EncodableValue(EncodableList{EncodableValue(true)}),
        EncodableValue(EncodableMap{{EncodableValue("fixedSize"), EncodableValue(int32_t{1})},
                                    {EncodableValue("disableMaximizeButton"), EncodableValue("1")},
                                    {EncodableValue("showSystemTitleBar"), EncodableValue(0.0)},
                                    {EncodableValue("darkWindowTitleBar"), EncodableValue()}})}) {
    WindowChromeOptions options = ReadChromeOptions(&arguments);
    EXPECT_FALSE(options.fixed_size);
    EXPECT_FALSE(options.disable_maximize_button);
    EXPECT_TRUE(options.show_system_title_bar);
    EXPECT_FALSE(options.dark_window_title_bar);
  }
  // The loop can only pass the address of an existing value, so nullptr gets its own check.
  WindowChromeOptions absent = ReadChromeOptions(nullptr);
  EXPECT_TRUE(absent.show_system_title_bar);
  EXPECT_FALSE(absent.fixed_size);
}

TEST(ArgumentReadersTest, ChromeOptionsAreReadEachUnderItsOwnKey) {
  const char* keys[] = {"fixedSize", "disableMaximizeButton", "showSystemTitleBar",
                        "darkWindowTitleBar"};
  // Each round gives a single key the opposite of its default and checks all four options. If two
  // keys with the same default were swapped in the reader, a round for either would fail twice:
  // once for the option that stayed and once for the one that changed.
  for (int flipped = 0; flipped < 4; ++flipped) {
    // The order here must match that of the keys above and of the options read below, since one
    // index serves all three.
    const bool default_values[] = {false, false, true, false};
    EncodableValue arguments = MapWith(keys[flipped], EncodableValue(!default_values[flipped]));
    WindowChromeOptions options = ReadChromeOptions(&arguments);
    const bool read[] = {options.fixed_size, options.disable_maximize_button,
                         options.show_system_title_bar, options.dark_window_title_bar};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(read[i], i == flipped ? !default_values[i] : default_values[i])
          << keys[i] << " with " << keys[flipped] << " given";
    }
  }
}

}  // namespace
