#ifndef FLUTTER_WRAPPER_STANDARD_MESSAGE_CODEC_H_
#define FLUTTER_WRAPPER_STANDARD_MESSAGE_CODEC_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "encodable_value.h"
#include "message_codec.h"
#include "standard_codec_serializer.h"

namespace flutter {

// The message codec of the standard binary format.
class StandardMessageCodec : public MessageCodec<EncodableValue> {
 public:
  // One codec per serializer, alive until the process ends; null means the standard serializer.
  static const StandardMessageCodec& GetInstance(
      const StandardCodecSerializer* serializer = nullptr);

  ~StandardMessageCodec();

  StandardMessageCodec(const StandardMessageCodec&) = delete;
  StandardMessageCodec& operator=(const StandardMessageCodec&) = delete;

 protected:
  // Empty bytes decode to null; malformed bytes give null.
  std::unique_ptr<EncodableValue> DecodeMessageInternal(const uint8_t* binary_message,
                                                        const size_t message_size) const override;
  std::unique_ptr<std::vector<uint8_t>> EncodeMessageInternal(
      const EncodableValue& message) const override;

 private:
  explicit StandardMessageCodec(const StandardCodecSerializer* serializer);

  const StandardCodecSerializer* serializer_;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_STANDARD_MESSAGE_CODEC_H_
