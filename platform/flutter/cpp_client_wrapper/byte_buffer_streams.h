#ifndef FLUTTER_WRAPPER_BYTE_BUFFER_STREAMS_H_
#define FLUTTER_WRAPPER_BYTE_BUFFER_STREAMS_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <vector>

#include "include/flutter/byte_streams.h"

namespace flutter {

// Reads from a caller-owned buffer, which must outlive the reader. A read past the end is
// reported on standard error and leaves its destination as it was; a single byte reads as 0.
// Decoding goes on from there, as the engine's own reader does.
class ByteBufferStreamReader : public ByteStreamReader {
 public:
  explicit ByteBufferStreamReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
  virtual ~ByteBufferStreamReader() = default;

  uint8_t ReadByte() override {
    if (location_ >= size_) {
      ReportInvalidRead();
      return 0;
    }
    return bytes_[location_++];
  }

  void ReadBytes(uint8_t* buffer, size_t length) override {
    if (location_ + length > size_) {
      ReportInvalidRead();
      return;
    }
    if (length > 0) {
      std::memcpy(buffer, bytes_ + location_, length);
      location_ += length;
    }
  }

  // The padding is not checked: skipping past the end leaves nothing to read.
  void ReadAlignment(uint8_t alignment) override {
    size_t mod = location_ % alignment;
    if (mod != 0) {
      location_ += alignment - mod;
    }
  }

 private:
  static void ReportInvalidRead() {
    std::cerr << "Invalid read in StandardCodecByteStreamReader" << std::endl;
  }

  const uint8_t* bytes_;
  size_t size_;
  size_t location_ = 0;
};

// Appends to a caller-owned vector, which must outlive the writer. Alignment is relative to the
// start of the vector.
class ByteBufferStreamWriter : public ByteStreamWriter {
 public:
  explicit ByteBufferStreamWriter(std::vector<uint8_t>* buffer) : buffer_(buffer) {}
  virtual ~ByteBufferStreamWriter() = default;

  void WriteByte(uint8_t byte) override { buffer_->push_back(byte); }

  void WriteBytes(const uint8_t* bytes, size_t length) override {
    if (length > 0) {
      buffer_->insert(buffer_->end(), bytes, bytes + length);
    }
  }

  void WriteAlignment(uint8_t alignment) override {
    size_t mod = buffer_->size() % alignment;
    if (mod != 0) {
      buffer_->insert(buffer_->end(), alignment - mod, 0);
    }
  }

 private:
  std::vector<uint8_t>* buffer_;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_BYTE_BUFFER_STREAMS_H_
