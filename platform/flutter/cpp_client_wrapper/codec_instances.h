#ifndef FLUTTER_WRAPPER_CODEC_INSTANCES_H_
#define FLUTTER_WRAPPER_CODEC_INSTANCES_H_

#include <map>
#include <memory>
#include <mutex>

#include "include/flutter/standard_codec_serializer.h"

namespace flutter {
namespace internal {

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

#endif  // FLUTTER_WRAPPER_CODEC_INSTANCES_H_
