// Included first in every source of a plugin taken from an app's ephemeral folder when the
// compiler is MinGW's: what such a plugin takes from MSVC's toolchain and MinGW lacks or does
// otherwise. Nothing here is Flutter's.
#ifndef ORVIK_MINGW_COMPAT_H_
#define ORVIK_MINGW_COMPAT_H_

#if defined(__cplusplus) && defined(__MINGW32__)
#include <objbase.h>

// MinGW's comdef.h defines a function per _COM_SMARTPTR_TYPEDEF, so naming the same interface in
// two places of one source, as MSVC allows, redefines it. One template serves every interface.
template <typename Interface>
const IID& OrvikMingwInterfaceId() {
  return __uuidof(Interface);
}
#define _COM_SMARTPTR_TYPEDEF(Interface, aIID) \
  typedef _com_ptr_t<_com_IIID_getter<Interface, OrvikMingwInterfaceId<Interface>>> Interface##Ptr

// MSVC's windows.h declares NTSTATUS on the way; MinGW's leaves it to bcrypt.h and others.
typedef LONG NTSTATUS;

// MSVC's file streams open a wide file name; MinGW's library opens narrow ones only, so the name
// is given in the system code page (a name that has no form there does not open). The streams
// named below are MSVC's kind; every header that declares the standard ones is included before
// the names are taken over.
#include <fstream>
#include <iosfwd>
#include <string>

inline std::string OrvikMingwNarrowName(const std::wstring& name) {
  int length = WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(length > 0 ? length - 1 : 0, '\0');
  if (length > 1) {
    WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, narrow.data(), length, nullptr, nullptr);
  }
  return narrow;
}

namespace std {
// A file stream of |Stream|'s kind that also opens a wide file name.
template <template <typename, typename> class Stream, typename Char, typename Traits,
          ios_base::openmode kMode>
class orvik_wide_named_stream : public Stream<Char, Traits> {
 public:
  using Base = Stream<Char, Traits>;
  using Base::Base;
  orvik_wide_named_stream() = default;
  explicit orvik_wide_named_stream(const wstring& name, ios_base::openmode mode = kMode)
      : Base(OrvikMingwNarrowName(name), mode) {}
};
template <typename Char, typename Traits = char_traits<Char>>
using orvik_basic_ifstream = orvik_wide_named_stream<basic_ifstream, Char, Traits, ios_base::in>;
template <typename Char, typename Traits = char_traits<Char>>
using orvik_basic_ofstream = orvik_wide_named_stream<basic_ofstream, Char, Traits, ios_base::out>;
}  // namespace std
#define basic_ifstream orvik_basic_ifstream
#define basic_ofstream orvik_basic_ofstream
#endif

#endif  // ORVIK_MINGW_COMPAT_H_
