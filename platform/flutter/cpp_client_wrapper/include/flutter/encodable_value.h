#ifndef FLUTTER_WRAPPER_ENCODABLE_VALUE_H_
#define FLUTTER_WRAPPER_ENCODABLE_VALUE_H_

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <typeinfo>
#include <utility>
#if __cplusplus >= 202002L
#include <compare>
#endif
#include <variant>
#include <vector>

// type() needs RTTI, as the compiler tells it.
#ifndef FLUTTER_ENABLE_RTTI
#if defined(_MSC_VER)
#ifdef _CPPRTTI
#define FLUTTER_ENABLE_RTTI 1
#endif
#elif defined(__clang__)
#if __has_feature(cxx_rtti)
#define FLUTTER_ENABLE_RTTI 1
#endif
#elif defined(__GNUC__) && defined(__GXX_RTTI)
#define FLUTTER_ENABLE_RTTI 1
#endif
#endif

namespace flutter {

// A value of an application-defined type, for codecs that extend the standard one. Two custom
// values compare by identity, since their contents have no common order.
class CustomEncodableValue {
 public:
  explicit CustomEncodableValue(const std::any& value) : value_(value) {}
  ~CustomEncodableValue() = default;

  operator std::any&() { return value_; }
  operator const std::any&() const { return value_; }

#if FLUTTER_ENABLE_RTTI
  const std::type_info& type() const noexcept { return value_.type(); }
#endif

  // Only == and <, as in the engine's wrapper: before C++20 two EncodableValues have no !=.
  bool operator==(const CustomEncodableValue& other) const { return this == &other; }
  bool operator<(const CustomEncodableValue& other) const { return this < &other; }

 private:
  std::any value_;
};

class EncodableValue;

using EncodableList = std::vector<EncodableValue>;
using EncodableMap = std::map<EncodableValue, EncodableValue>;

namespace internal {
// The order of the alternatives is part of the interface: it decides the order of map keys.
using EncodableValueVariant =
    std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, std::vector<uint8_t>,
                 std::vector<int32_t>, std::vector<int64_t>, std::vector<double>, EncodableList,
                 EncodableMap, CustomEncodableValue, std::vector<float>>;
}  // namespace internal

// A value that the standard codec can carry. The stored alternative, not the numeric value,
// decides how an integer is written.
class EncodableValue : public internal::EncodableValueVariant {
 public:
  using super = internal::EncodableValueVariant;
  using super::super;
  using super::operator=;

  explicit EncodableValue() = default;

  // A string literal would otherwise convert to bool.
  explicit EncodableValue(const char* string) : super(std::string(string)) {}
  EncodableValue& operator=(const char* other) {
    *this = std::string(other);
    return *this;
  }

  // Implicit: a custom value is only ever made to be put in an EncodableValue.
  EncodableValue(const CustomEncodableValue& value) : super(value) {}

  // Explicit, as Flutter's: a pointer passed by mistake would otherwise become a bool. Like
  // Flutter's, it copies what it is given.
  template <class T>
  constexpr explicit EncodableValue(T&& t) noexcept : super(t) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(*this); }

  // The value of either integer alternative as 64 bits.
  int64_t LongValue() const {
    if (std::holds_alternative<int32_t>(*this)) {
      return std::get<int32_t>(*this);
    }
    return std::get<int64_t>(*this);
  }

  // The ordering of EncodableMap, spelled out on this class so that the standard library does
  // not recurse through the variant to find it; C++20 looks for <=>, older standards for <.
#if __cplusplus >= 202002L
  friend std::partial_ordering operator<=>(const EncodableValue& lhs, const EncodableValue& rhs) {
    const super& left = lhs;
    const super& right = rhs;
    if (left < right) return std::partial_ordering::less;
    if (right < left) return std::partial_ordering::greater;
    return left == right ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
  }
#else
  friend bool operator<(const EncodableValue& lhs, const EncodableValue& rhs) {
    return static_cast<const super&>(lhs) < static_cast<const super&>(rhs);
  }
#endif
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_ENCODABLE_VALUE_H_
