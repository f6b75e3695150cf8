#include "flutter/standard_codec_serializer.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "byte_buffer_streams.h"
#include "codec_decoding.h"

namespace flutter {

using internal::DecodeError;

namespace {

enum class EncodedType : uint8_t {
  kNull = 0,
  kTrue,
  kFalse,
  kInt32,
  kInt64,
  kLargeInt,  // Written by no current peer; its text form is read as a string.
  kFloat64,
  kString,
  kUInt8List,
  kInt32List,
  kInt64List,
  kFloat64List,
  kList,
  kMap,
  kFloat32List,
};

// Far deeper than any real message, and shallow enough for the stack of any thread: each level
// costs a few recursive frames.
constexpr int kMaxNestingDepth = 256;

// Strings and typed lists are read in pieces, so that a forged size allocates no more than the
// bytes actually present.
constexpr size_t kReadChunkBytes = 64 * 1024;

// The decode in progress on this thread. Bytes come from outside the process, so while a value
// is being read any malformation unwinds to the outermost read, which fails as a whole.
struct DecodeState {
  int depth = 0;          // Values being read, nested.
  bool in_codec = false;  // A codec wants failures to reach it rather than become null.
};
thread_local DecodeState t_decode;

bool Decoding() { return t_decode.depth > 0 || t_decode.in_codec; }

// Throws while decoding; otherwise reports, and the caller goes on with what it has.
void Fail(const char* what) {
  if (Decoding()) {
    throw DecodeError(what);
  }
  std::cerr << "StandardCodecSerializer: " << what << std::endl;
}

class NestingScope {
 public:
  NestingScope() {
    if (++t_decode.depth > kMaxNestingDepth) {
      --t_decode.depth;
      throw DecodeError("values nested too deeply");
    }
  }
  ~NestingScope() { --t_decode.depth; }
  NestingScope(const NestingScope&) = delete;
  NestingScope& operator=(const NestingScope&) = delete;
};

template <typename T>
T FromLittleEndian(const uint8_t* bytes) {
  uint64_t bits = 0;
  for (size_t i = sizeof(T); i > 0; --i) {
    bits = (bits << 8) | bytes[i - 1];
  }
  T value;
  if constexpr (sizeof(T) == 4) {
    uint32_t narrow = static_cast<uint32_t>(bits);
    std::memcpy(&value, &narrow, sizeof(T));
  } else {
    std::memcpy(&value, &bits, sizeof(T));
  }
  return value;
}

template <typename T>
void AppendLittleEndian(T value, std::vector<uint8_t>* bytes) {
  uint64_t bits = 0;
  if constexpr (sizeof(T) == 4) {
    uint32_t narrow;
    std::memcpy(&narrow, &value, sizeof(T));
    bits = narrow;
  } else {
    std::memcpy(&bits, &value, sizeof(T));
  }
  for (size_t i = 0; i < sizeof(T); ++i) {
    bytes->push_back(static_cast<uint8_t>(bits >> (8 * i)));
  }
}

// Reads |count| bytes into |out|, growing it piece by piece.
template <typename Container>
void ReadRawBytes(size_t count, ByteStreamReader* stream, Container* out) {
  while (count > 0) {
    size_t piece = std::min(count, kReadChunkBytes);
    size_t old_size = out->size();
    out->resize(old_size + piece);
    stream->ReadBytes(reinterpret_cast<uint8_t*>(&(*out)[old_size]), piece);
    count -= piece;
  }
}

template <typename T>
std::vector<T> ReadTypedList(size_t count, ByteStreamReader* stream) {
  // The padding comes after the size even when the list is empty.
  stream->ReadAlignment(sizeof(T));
  std::vector<T> values;
  std::vector<uint8_t> piece;
  while (count > 0) {
    size_t elements = std::min(count, kReadChunkBytes / sizeof(T));
    piece.resize(elements * sizeof(T));
    stream->ReadBytes(piece.data(), piece.size());
    for (size_t i = 0; i < elements; ++i) {
      values.push_back(FromLittleEndian<T>(&piece[i * sizeof(T)]));
    }
    count -= elements;
  }
  return values;
}

size_t ReadSizeFrom(ByteStreamReader* stream) {
  uint8_t byte = stream->ReadByte();
  if (byte < 254) {
    return byte;
  }
  if (byte == 254) {
    uint8_t bytes[2];
    stream->ReadBytes(bytes, sizeof(bytes));
    return static_cast<size_t>(bytes[0]) | (static_cast<size_t>(bytes[1]) << 8);
  }
  return static_cast<uint32_t>(stream->ReadInt32());
}

void WriteSizeTo(size_t size, ByteStreamWriter* stream) {
  if (size < 254) {
    stream->WriteByte(static_cast<uint8_t>(size));
  } else if (size <= 0xffff) {
    stream->WriteByte(254);
    uint8_t bytes[2] = {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8)};
    stream->WriteBytes(bytes, sizeof(bytes));
  } else {
    stream->WriteByte(255);
    stream->WriteInt32(static_cast<int32_t>(static_cast<uint32_t>(size)));
  }
}

template <typename T>
void WriteTypedList(EncodedType type, const std::vector<T>& values, ByteStreamWriter* stream) {
  stream->WriteByte(static_cast<uint8_t>(type));
  WriteSizeTo(values.size(), stream);
  // Readers expect the padding even when no element follows it.
  stream->WriteAlignment(sizeof(T));
  std::vector<uint8_t> bytes;
  bytes.reserve(values.size() * sizeof(T));
  for (T value : values) {
    AppendLittleEndian(value, &bytes);
  }
  stream->WriteBytes(bytes.data(), bytes.size());
}

// Writes every alternative but the containers, whose elements go back through the (possibly
// overridden) WriteValue.
struct ScalarWriter {
  ByteStreamWriter* stream;

  void Type(EncodedType type) { stream->WriteByte(static_cast<uint8_t>(type)); }

  void operator()(std::monostate) { Type(EncodedType::kNull); }
  void operator()(bool value) { Type(value ? EncodedType::kTrue : EncodedType::kFalse); }
  void operator()(int32_t value) {
    Type(EncodedType::kInt32);
    stream->WriteInt32(value);
  }
  void operator()(int64_t value) {
    Type(EncodedType::kInt64);
    stream->WriteInt64(value);
  }
  void operator()(double value) {
    Type(EncodedType::kFloat64);
    stream->WriteAlignment(8);
    stream->WriteDouble(value);
  }
  void operator()(const std::string& value) {
    Type(EncodedType::kString);
    WriteSizeTo(value.size(), stream);
    stream->WriteBytes(reinterpret_cast<const uint8_t*>(value.data()), value.size());
  }
  void operator()(const std::vector<uint8_t>& value) {
    Type(EncodedType::kUInt8List);
    WriteSizeTo(value.size(), stream);
    stream->WriteBytes(value.data(), value.size());
  }
  void operator()(const std::vector<int32_t>& value) {
    WriteTypedList(EncodedType::kInt32List, value, stream);
  }
  void operator()(const std::vector<int64_t>& value) {
    WriteTypedList(EncodedType::kInt64List, value, stream);
  }
  void operator()(const std::vector<double>& value) {
    WriteTypedList(EncodedType::kFloat64List, value, stream);
  }
  void operator()(const std::vector<float>& value) {
    WriteTypedList(EncodedType::kFloat32List, value, stream);
  }
  // Null keeps the enclosing list or map readable.
  void operator()(const CustomEncodableValue&) {
    std::cerr << "StandardCodecSerializer: a custom value needs a serializer that knows its type; "
                 "written as null."
              << std::endl;
    Type(EncodedType::kNull);
  }
  void operator()(const EncodableList&) {}
  void operator()(const EncodableMap&) {}
};

}  // namespace

namespace internal {
void ReportReadPastEnd() { Fail("read past the end of the message"); }
}  // namespace internal

StandardCodecSerializer::StandardCodecSerializer() = default;

StandardCodecSerializer::~StandardCodecSerializer() = default;

const StandardCodecSerializer& StandardCodecSerializer::GetInstance() {
  static const StandardCodecSerializer* instance = new StandardCodecSerializer();
  return *instance;
}

EncodableValue StandardCodecSerializer::ReadValue(ByteStreamReader* stream) const {
  if (Decoding()) {
    NestingScope nesting;
    uint8_t type = stream->ReadByte();
    return ReadValueOfType(type, stream);
  }
  // A caller outside a codec has no other way to learn of the failure.
  try {
    NestingScope nesting;
    uint8_t type = stream->ReadByte();
    return ReadValueOfType(type, stream);
  } catch (const DecodeError& error) {
    std::cerr << "StandardCodecSerializer: " << error.what() << std::endl;
    return EncodableValue();
  }
}

EncodableValue StandardCodecSerializer::ReadValueOfType(uint8_t type,
                                                        ByteStreamReader* stream) const {
  switch (static_cast<EncodedType>(type)) {
    case EncodedType::kNull:
      return EncodableValue();
    case EncodedType::kTrue:
      return EncodableValue(true);
    case EncodedType::kFalse:
      return EncodableValue(false);
    case EncodedType::kInt32:
      return EncodableValue(stream->ReadInt32());
    case EncodedType::kInt64:
      return EncodableValue(stream->ReadInt64());
    case EncodedType::kFloat64:
      stream->ReadAlignment(8);
      return EncodableValue(stream->ReadDouble());
    case EncodedType::kLargeInt:
    case EncodedType::kString: {
      std::string text;
      ReadRawBytes(ReadSize(stream), stream, &text);
      return EncodableValue(std::move(text));
    }
    case EncodedType::kUInt8List: {
      std::vector<uint8_t> bytes;
      ReadRawBytes(ReadSize(stream), stream, &bytes);
      return EncodableValue(std::move(bytes));
    }
    case EncodedType::kInt32List:
      return EncodableValue(ReadTypedList<int32_t>(ReadSize(stream), stream));
    case EncodedType::kInt64List:
      return EncodableValue(ReadTypedList<int64_t>(ReadSize(stream), stream));
    case EncodedType::kFloat64List:
      return EncodableValue(ReadTypedList<double>(ReadSize(stream), stream));
    case EncodedType::kFloat32List:
      return EncodableValue(ReadTypedList<float>(ReadSize(stream), stream));
    case EncodedType::kList: {
      // Every element takes at least one byte, so a forged count runs out of bytes before it
      // can grow the list far.
      size_t count = ReadSize(stream);
      EncodableList list;
      for (size_t i = 0; i < count; ++i) {
        list.push_back(ReadValue(stream));
      }
      return EncodableValue(std::move(list));
    }
    case EncodedType::kMap: {
      size_t count = ReadSize(stream);
      EncodableMap map;
      for (size_t i = 0; i < count; ++i) {
        EncodableValue key = ReadValue(stream);
        EncodableValue value = ReadValue(stream);
        map.emplace(std::move(key), std::move(value));
      }
      return EncodableValue(std::move(map));
    }
  }
  Fail("unknown type byte");
  return EncodableValue();
}

size_t StandardCodecSerializer::ReadSize(ByteStreamReader* stream) const {
  return ReadSizeFrom(stream);
}

void StandardCodecSerializer::WriteSize(size_t size, ByteStreamWriter* stream) const {
  WriteSizeTo(size, stream);
}

void StandardCodecSerializer::WriteValue(const EncodableValue& value,
                                         ByteStreamWriter* stream) const {
  if (const auto* list = std::get_if<EncodableList>(&value)) {
    stream->WriteByte(static_cast<uint8_t>(EncodedType::kList));
    WriteSize(list->size(), stream);
    for (const EncodableValue& element : *list) {
      WriteValue(element, stream);
    }
    return;
  }
  if (const auto* map = std::get_if<EncodableMap>(&value)) {
    stream->WriteByte(static_cast<uint8_t>(EncodedType::kMap));
    WriteSize(map->size(), stream);
    for (const auto& [key, element] : *map) {
      WriteValue(key, stream);
      WriteValue(element, stream);
    }
    return;
  }
  std::visit(ScalarWriter{stream}, static_cast<const EncodableValue::super&>(value));
}

namespace internal {

CodecDecodeScope::CodecDecodeScope() : outer_in_codec_(t_decode.in_codec) {
  t_decode.in_codec = true;
}

CodecDecodeScope::~CodecDecodeScope() { t_decode.in_codec = outer_in_codec_; }

}  // namespace internal

}  // namespace flutter
