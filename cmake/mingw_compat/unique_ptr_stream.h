// Included first in every source of Flutter's C++ client wrapper when the compiler is MinGW's.
// The wrapper streams a std::unique_ptr, which MSVC's library allows in every language mode and
// GCC's only from C++20 on; the template compiles C++17. This gives C++17 that one operator, as
// C++20 declares it. Nothing here is Flutter's.
#ifndef ORVIK_MINGW_UNIQUE_PTR_STREAM_H_
#define ORVIK_MINGW_UNIQUE_PTR_STREAM_H_

#if defined(__cplusplus) && defined(__MINGW32__) && __cplusplus < 202002L
#include <memory>
#include <ostream>

namespace std {
template <class Char, class Traits, class T, class Deleter>
basic_ostream<Char, Traits>& operator<<(basic_ostream<Char, Traits>& stream,
                                        const unique_ptr<T, Deleter>& pointer) {
  return stream << pointer.get();
}
}  // namespace std
#endif

#endif  // ORVIK_MINGW_UNIQUE_PTR_STREAM_H_
