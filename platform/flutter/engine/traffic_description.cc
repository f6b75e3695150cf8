#include "traffic_description.h"

#include <flutter/standard_method_codec.h>

#include "string_conversion.h"

namespace flutter_standin {

std::wstring DescribeTraffic(bool from_host, const std::string& channel,
                             const std::vector<uint8_t>& bytes) {
  std::wstring line = from_host ? L"host \x2192 " : L"\x2192 host ";
  line += Utf8ToWide(channel);
  // Only bytes that start with a string can be a method call; nothing else is worth decoding.
  constexpr uint8_t kStringTag = 7;
  auto call = bytes.empty() || bytes[0] != kStringTag
                  ? nullptr
                  : flutter::StandardMethodCodec::GetInstance().DecodeMethodCall(bytes.data(),
                                                                                 bytes.size());
  if (call) return line + L": " + Utf8ToWide(call->method_name());
  return line + L" (" + std::to_wstring(bytes.size()) + L" bytes)";
}

}  // namespace flutter_standin
