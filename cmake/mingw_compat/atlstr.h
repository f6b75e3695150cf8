// The two string conversions of MSVC's ATL that plugins use, for MinGW, which has no ATL:
// CA2W (narrow, in the system code page, to wide) and CW2A (wide to narrow).
#ifndef ORVIK_MINGW_COMPAT_ATLSTR_H_
#define ORVIK_MINGW_COMPAT_ATLSTR_H_

#include <windows.h>

#include <string>

class CA2W {
 public:
  explicit CA2W(const char* text) {
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    buffer_.assign(length > 0 ? length : 1, L'\0');
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, text, -1, buffer_.data(), length);
    m_psz = buffer_.data();
  }
  CA2W(const CA2W&) = delete;
  CA2W& operator=(const CA2W&) = delete;
  operator LPWSTR() const { return m_psz; }

  LPWSTR m_psz;

 private:
  std::wstring buffer_;
};

class CW2A {
 public:
  explicit CW2A(const wchar_t* text) {
    int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    buffer_.assign(length > 0 ? length : 1, '\0');
    if (length > 0) {
      WideCharToMultiByte(CP_ACP, 0, text, -1, buffer_.data(), length, nullptr, nullptr);
    }
    m_psz = buffer_.data();
  }
  CW2A(const CW2A&) = delete;
  CW2A& operator=(const CW2A&) = delete;
  operator LPSTR() const { return m_psz; }

  LPSTR m_psz;

 private:
  std::string buffer_;
};

#endif  // ORVIK_MINGW_COMPAT_ATLSTR_H_
