#ifndef FLUTTER_STANDIN_ENGINE_STRING_CONVERSION_H_
#define FLUTTER_STANDIN_ENGINE_STRING_CONVERSION_H_

#include <string>

namespace flutter_standin {

// Lone surrogates become U+FFFD, as WideCharToMultiByte does without WC_ERR_INVALID_CHARS.
std::string WideToUtf8(const std::wstring& wide);
std::wstring Utf8ToWide(const std::string& utf8);

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_STRING_CONVERSION_H_
