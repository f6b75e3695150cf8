#ifndef FLUTTER_WRAPPER_CODEC_DECODING_H_
#define FLUTTER_WRAPPER_CODEC_DECODING_H_

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "include/flutter/standard_codec_serializer.h"

namespace flutter {
namespace internal {

// How a malformed message unwinds to the codec that is decoding it.
class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Makes every read failure inside it reach the codec. Scopes nest when a custom serializer
// decodes an embedded message with a codec of its own.
class CodecDecodeScope {
 public:
  CodecDecodeScope();
  ~CodecDecodeScope();
  CodecDecodeScope(const CodecDecodeScope&) = delete;
  CodecDecodeScope& operator=(const CodecDecodeScope&) = delete;

 private:
  bool outer_in_codec_;
};

// Codecs live until the process ends, so that channels held by static objects can still use them.
template <typename Codec>
const Codec& CodecForSerializer(const StandardCodecSerializer* serializer,
                                Codec* (*create)(const StandardCodecSerializer*)) {
  static std::mutex* mutex = new std::mutex();
  static auto* codecs = new std::map<const StandardCodecSerializer*, std::unique_ptr<Codec>>();
  if (!serializer) {
    serializer = &StandardCodecSerializer::GetInstance();
  }
  std::lock_guard<std::mutex> lock(*mutex);
  std::unique_ptr<Codec>& codec = (*codecs)[serializer];
  if (!codec) {
    codec.reset(create(serializer));
  }
  return *codec;
}

}  // namespace internal
}  // namespace flutter

#endif  // FLUTTER_WRAPPER_CODEC_DECODING_H_
