/*
 * Fixes the interface between a method channel and its wire format: public non-virtual methods
 * forward to protected overrides that a concrete codec supplies. MethodChannel encodes an outgoing
 * call here and later passes the reply bytes to DecodeAndProcessResponseEnvelope; for an incoming
 * call it uses DecodeMethodCall and treats null as a call it cannot serve.
 */
#ifndef FLUTTER_WRAPPER_METHOD_CODEC_H_
#define FLUTTER_WRAPPER_METHOD_CODEC_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "method_call.h"
#include "method_result.h"

namespace flutter {

// Translates between method calls or their replies and the bytes of a method channel.
template <typename T>
class MethodCodec {
 public:
  MethodCodec() = default;
  virtual ~MethodCodec() = default;

  // Channels hold a codec by raw pointer, and their handlers and pending replies capture that
  // pointer, so a codec must outlive all of these, not just the channel object.
  MethodCodec(const MethodCodec&) = delete;
  MethodCodec& operator=(const MethodCodec&) = delete;

  // Returns null when the bytes do not hold a valid method call.
  std::unique_ptr<MethodCall<T>> DecodeMethodCall(const uint8_t* message,
                                                  size_t message_size) const {
    return std::move(DecodeMethodCallInternal(message, message_size));
  }
  std::unique_ptr<MethodCall<T>> DecodeMethodCall(const std::vector<uint8_t>& message) const {
    size_t size = message.size();
    // An empty vector becomes a null pointer with size 0, since it has no element 0 to point at.
    const uint8_t* data = size > 0 ? &message[0] : nullptr;
    return std::move(DecodeMethodCallInternal(data, size));
  }

  std::unique_ptr<std::vector<uint8_t>> EncodeMethodCall(const MethodCall<T>& method_call) const {
    return std::move(EncodeMethodCallInternal(method_call));
  }

  // A null |result| stands for success without a value and reaches the override as null.
  std::unique_ptr<std::vector<uint8_t>> EncodeSuccessEnvelope(const T* result = nullptr) const {
    return std::move(EncodeSuccessEnvelopeInternal(result));
  }

  // The defaults exist only on this method; the override always receives all three arguments, with
  // null details when there are none.
  std::unique_ptr<std::vector<uint8_t>> EncodeErrorEnvelope(
      const std::string& error_code, const std::string& error_message = "",
      const T* error_details = nullptr) const {
    return std::move(EncodeErrorEnvelopeInternal(error_code, error_message, error_details));
  }

  // Decodes a reply envelope and reports it to |result|. Returns false when the bytes are not a
  // valid envelope; |result| is then left untouched.
  bool DecodeAndProcessResponseEnvelope(const uint8_t* response, size_t response_size,
                                        MethodResult<T>* result) const {
    return DecodeAndProcessResponseEnvelopeInternal(response, response_size, result);
  }

 protected:
  virtual std::unique_ptr<MethodCall<T>> DecodeMethodCallInternal(const uint8_t* message,
                                                                  size_t message_size) const = 0;
  virtual std::unique_ptr<std::vector<uint8_t>> EncodeMethodCallInternal(
      const MethodCall<T>& method_call) const = 0;
  virtual std::unique_ptr<std::vector<uint8_t>> EncodeSuccessEnvelopeInternal(
      const T* result) const = 0;
  virtual std::unique_ptr<std::vector<uint8_t>> EncodeErrorEnvelopeInternal(
      const std::string& error_code, const std::string& error_message,
      const T* error_details) const = 0;
  // Return false only before anything was reported to |result|: MethodChannel answers false by
  // calling NotImplemented on the same object, which would then be a second outcome. MethodChannel
  // handles replies of size 0 itself and does not pass them here.
  virtual bool DecodeAndProcessResponseEnvelopeInternal(const uint8_t* response,
                                                        size_t response_size,
                                                        MethodResult<T>* result) const = 0;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_METHOD_CODEC_H_
