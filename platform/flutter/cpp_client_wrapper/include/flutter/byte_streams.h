#ifndef FLUTTER_WRAPPER_BYTE_STREAMS_H_
#define FLUTTER_WRAPPER_BYTE_STREAMS_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace flutter {

// A source of encoded bytes. Multi-byte values are little-endian on the wire, whatever the order
// of the host.
class ByteStreamReader {
 public:
  explicit ByteStreamReader() = default;
  virtual ~ByteStreamReader() = default;

  virtual uint8_t ReadByte() = 0;
  virtual void ReadBytes(uint8_t* buffer, size_t length) = 0;
  // Skips the padding up to the next multiple of |alignment| from the start of the stream.
  virtual void ReadAlignment(uint8_t alignment) = 0;

  int32_t ReadInt32() { return static_cast<int32_t>(ReadLittleEndian(4)); }
  int64_t ReadInt64() { return static_cast<int64_t>(ReadLittleEndian(8)); }
  double ReadDouble() {
    uint64_t bits = ReadLittleEndian(8);
    double value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
  }

 private:
  uint64_t ReadLittleEndian(size_t length) {
    uint8_t bytes[8] = {};
    ReadBytes(bytes, length);
    uint64_t value = 0;
    for (size_t i = length; i > 0; --i) {
      value = (value << 8) | bytes[i - 1];
    }
    return value;
  }
};

// A sink for encoded bytes, the counterpart of ByteStreamReader.
class ByteStreamWriter {
 public:
  explicit ByteStreamWriter() = default;
  virtual ~ByteStreamWriter() = default;

  virtual void WriteByte(uint8_t byte) = 0;
  virtual void WriteBytes(const uint8_t* bytes, size_t length) = 0;
  // Writes zero bytes up to the next multiple of |alignment| from the start of the stream.
  virtual void WriteAlignment(uint8_t alignment) = 0;

  void WriteInt32(int32_t value) { WriteLittleEndian(static_cast<uint32_t>(value), 4); }
  void WriteInt64(int64_t value) { WriteLittleEndian(static_cast<uint64_t>(value), 8); }
  void WriteDouble(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    WriteLittleEndian(bits, 8);
  }

 private:
  void WriteLittleEndian(uint64_t value, size_t length) {
    uint8_t bytes[8];
    for (size_t i = 0; i < length; ++i) {
      bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    WriteBytes(bytes, length);
  }
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_BYTE_STREAMS_H_
