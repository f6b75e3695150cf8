#ifndef ORVIK_CONSOLE_REPLIES_H_
#define ORVIK_CONSOLE_REPLIES_H_

#include <flutter/encodable_value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvik_console {

// A method call's reply as the standard method codec reads it.
struct Reply {
  enum class Kind { kSuccess, kError, kNotImplemented, kUndecodable };
  Kind kind = Kind::kNotImplemented;
  flutter::EncodableValue value;  // the result of a success
  std::string error_code;
  std::string error_message;
  flutter::EncodableValue error_details;
  std::vector<uint8_t> bytes;  // what came, for an undecodable reply

  static Reply Success(flutter::EncodableValue value);
  static Reply Error(std::string code, std::string message, flutter::EncodableValue details);
  static Reply NotImplemented();
};

// A message the host sent on its own, read as a method call when it is one.
struct HostMessage {
  std::string channel;
  bool is_call = false;
  // The engine's channels "flutter/platform" (JSON) and "flutter/lifecycle" carry text.
  bool is_text = false;
  std::string method;
  flutter::EncodableValue arguments;
  std::vector<uint8_t> bytes;
};

// The bytes of a method call with the standard method codec.
std::vector<uint8_t> EncodeMethodCall(const std::string& method,
                                      const flutter::EncodableValue& arguments);

// Empty bytes are "not implemented", as the engine answers a call that nobody handled.
Reply DecodeReply(const std::vector<uint8_t>& bytes);
HostMessage DecodeHostMessage(const std::string& channel, const std::vector<uint8_t>& bytes);

// One line each:
//   success: VALUE
//   error: code "CODE", message "MESSAGE", details VALUE
//   not implemented
//   undecodable reply (N bytes): 01 02 ...
std::string FormatReply(const Reply& reply);
//   <- CHANNEL METHOD ARGUMENTS      (the syntax of "call", the other way)
//   <- CHANNEL not a method call (N bytes): 01 02 ...
//   <- CHANNEL "TEXT"                (the engine's text channels)
std::string FormatHostMessage(const HostMessage& message);

// Whether two values are the same to the codec: same kinds, widths and bits.
bool SameValue(const flutter::EncodableValue& a, const flutter::EncodableValue& b);

std::string HexBytes(const std::vector<uint8_t>& bytes);

}  // namespace orvik_console

#endif  // ORVIK_CONSOLE_REPLIES_H_
