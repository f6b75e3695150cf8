#ifndef FLUTTER_WRAPPER_BYTE_BUFFER_STREAMS_H_
#define FLUTTER_WRAPPER_BYTE_BUFFER_STREAMS_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "include/flutter/byte_streams.h"

namespace flutter {

namespace internal {
// Called when a read goes past the end of a buffer. While a value is being decoded this aborts
// the decode, which then fails as a whole; otherwise it only reports to standard error.
void ReportReadPastEnd();
}  // namespace internal

// Reads from a caller-owned buffer, which must outlive the reader. A read past the end yields
// zero bytes and never touches memory outside the buffer.
class ByteBufferStreamReader : public ByteStreamReader {
 public:
  ByteBufferStreamReader(const uint8_t* bytes, size_t size)
      : bytes_(bytes), size_(bytes ? size : 0) {}
  virtual ~ByteBufferStreamReader() = default;

  uint8_t ReadByte() override {
    if (location_ >= size_) {
      internal::ReportReadPastEnd();
      return 0;
    }
    return bytes_[location_++];
  }

  void ReadBytes(uint8_t* buffer, size_t length) override {
    if (length > size_ - location_) {
      location_ = size_;
      internal::ReportReadPastEnd();
      std::memset(buffer, 0, length);
      return;
    }
    if (length > 0) {
      std::memcpy(buffer, bytes_ + location_, length);
      location_ += length;
    }
  }

  // Padding may run up to the end: an empty typed list at the end of a message written without
  // its padding is still read.
  void ReadAlignment(uint8_t alignment) override {
    if (alignment == 0) {
      return;
    }
    size_t mod = location_ % alignment;
    if (mod != 0) {
      location_ = std::min(size_, location_ + alignment - mod);
    }
  }

 private:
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
    if (alignment == 0) {
      return;
    }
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
