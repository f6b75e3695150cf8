#ifndef FLUTTER_WRAPPER_STANDARD_CODEC_SERIALIZER_H_
#define FLUTTER_WRAPPER_STANDARD_CODEC_SERIALIZER_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "byte_streams.h"
#include "encodable_value.h"

namespace flutter {

// Reads and writes single values in the standard binary format. Subclass it to carry
// application-defined types as CustomEncodableValue: override WriteValue and ReadValueOfType,
// handle the new type bytes and hand everything else to this class.
class StandardCodecSerializer {
 public:
  virtual ~StandardCodecSerializer();

  StandardCodecSerializer(const StandardCodecSerializer&) = delete;
  StandardCodecSerializer& operator=(const StandardCodecSerializer&) = delete;

  static const StandardCodecSerializer& GetInstance();

  // Reads one value. A read past the end, an unknown type byte or a size that the remaining
  // bytes cannot back is reported on standard error and gives zeros or null in its place; the
  // read goes on from there.
  EncodableValue ReadValue(ByteStreamReader* stream) const;

  virtual void WriteValue(const EncodableValue& value, ByteStreamWriter* stream) const;

 protected:
  StandardCodecSerializer();

  // Reads the value that follows a type byte that has already been read.
  virtual EncodableValue ReadValueOfType(uint8_t type, ByteStreamReader* stream) const;

  // Sizes below 254 take one byte, those up to 0xffff take 254 and two bytes, larger ones 255 and
  // four bytes.
  size_t ReadSize(ByteStreamReader* stream) const;
  void WriteSize(size_t size, ByteStreamWriter* stream) const;

 private:
  // A typed list's size, padding and elements, after its type byte. |T| is the element type of
  // one of the typed lists of EncodableValue. Private, as in the engine's wrapper.
  template <typename T>
  EncodableValue ReadVector(ByteStreamReader* stream) const;
  template <typename T>
  void WriteVector(const std::vector<T> vector, ByteStreamWriter* stream) const;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_STANDARD_CODEC_SERIALIZER_H_
