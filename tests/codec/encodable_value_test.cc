// EncodableValue converts exactly where Flutter's does, so that code built here builds against a
// real SDK: "no value" ({}) does not convert to it, a pointer does not become a bool, a custom
// value converts. (Flutter's own constructor template is explicit, but the variant's converting
// constructor it inherits is not, and with this compiler it is not hidden: values still convert.)
#include <flutter/encodable_value.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>

namespace {

using flutter::CustomEncodableValue;
using flutter::EncodableValue;

template <typename T>
void TakesValue(const T&);

template <typename T, typename = void>
struct ConvertsFromBraces : std::false_type {};
template <typename T>
struct ConvertsFromBraces<T, std::void_t<decltype(TakesValue<T>({}))>> : std::true_type {};

static_assert(!ConvertsFromBraces<EncodableValue>::value, "the default constructor is explicit");
static_assert(std::is_default_constructible_v<EncodableValue>);
static_assert(!std::is_convertible_v<EncodableValue*, EncodableValue>, "no pointer to bool");
static_assert(std::is_convertible_v<CustomEncodableValue, EncodableValue>);

TEST(EncodableValueTest, TheVariantsConstructorsAndAssignmentsAreItsOwn) {
  const EncodableValue in_place(std::in_place_type<int64_t>, 7);
  EXPECT_EQ(std::get<int64_t>(in_place), 7);
  EncodableValue value;
  EXPECT_TRUE(value.IsNull());
  value = int32_t{3};
  EXPECT_EQ(std::get<int32_t>(value), 3);
  value = std::string("text");
  EXPECT_EQ(std::get<std::string>(value), "text");
  value = "literal";
  EXPECT_EQ(std::get<std::string>(value), "literal") << "a string, not a bool";
  EXPECT_EQ(EncodableValue("literal"), value);
}

}  // namespace
