// The standard codec: the serializer and the message and method codecs built on it.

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
#include "flutter/standard_codec_serializer.h"
#include "flutter/standard_message_codec.h"
#include "flutter/standard_method_codec.h"

namespace flutter {
namespace internal {

// Codecs live until the process ends, so that channels held by static objects can still use them.
template <typename Codec>
const Codec& CodecForSerializer(const StandardCodecSerializer* serializer,
                                Codec* (*create)(const StandardCodecSerializer*)) {
  // These statics exist once per Codec type, so message codecs and method codecs share neither a
  // map nor a lock.
  static std::mutex* mutex = new std::mutex();
  static auto* codecs = new std::map<const StandardCodecSerializer*, std::unique_ptr<Codec>>();
  // Null is replaced before the lookup, so asking with null and asking with the default serializer
  // give the same codec.
  if (!serializer) {
    serializer = &StandardCodecSerializer::GetInstance();
  }
  // Lookup and creation happen under one lock, so two threads asking for the same serializer
  // cannot build two codecs. create also runs under it and must not come back here for the same
  // Codec type, because std::mutex is not recursive.
  std::lock_guard<std::mutex> lock(*mutex);
  // A new serializer gets an empty pointer here, which the check below fills. Entries are never
  // erased, so the returned reference stays valid after the lock is released. The key is only the
  // address and the codec goes on using the serializer, so the serializer must live as long as the
  // codec is used.
  std::unique_ptr<Codec>& codec = (*codecs)[serializer];
  if (!codec) {
    codec.reset(create(serializer));
  }
  return *codec;
}

}  // namespace internal

namespace {

// The first byte of every encoded value. The numbers are the wire format and follow from the
// order, from kNull at 0 to kFloat32List at 14, so inserting or moving an entry would change the
// meaning of all bytes after it.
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

template <typename T>
void AppendLittleEndian(T value, std::vector<uint8_t>* bytes) {
  // The value's bit pattern goes through an integer and is emitted by shifting, lowest byte first,
  // so the output does not depend on the host's byte order. An int32_t of 258 becomes 2, 1, 0, 0.
  uint64_t bits = 0;
  // Four-byte types go through a uint32_t, because copying them straight into the 64-bit integer
  // would fill its upper half on a big-endian host.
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

// Like Flutter's, the reads take the sizes the bytes give: the elements are allocated first, and
// a read past the end leaves them zero.
template <typename T>
EncodableValue ReadTypedList(size_t count, ByteStreamReader* stream) {
  std::vector<T> values(count);
  // Single bytes carry no padding, just as ScalarWriter writes none for a uint8_t list.
  if (sizeof(T) > 1) {
    stream->ReadAlignment(sizeof(T));
  }
  stream->ReadBytes(reinterpret_cast<uint8_t*>(values.data()), count * sizeof(T));
  return EncodableValue(std::move(values));
}

// Decodes a size of one, three or five bytes. A first byte below 254 is the size itself, 254
// announces two more bytes, lowest first, and 255 announces four. The bytes 254, 44, 1 give 44 +
// 256 = 300.
size_t ReadSizeFrom(ByteStreamReader* stream) {
  uint8_t byte = stream->ReadByte();
  if (byte < 254) {
    return byte;
  }
  if (byte == 254) {
    uint8_t bytes[2] = {};
    stream->ReadBytes(bytes, sizeof(bytes));
    return static_cast<size_t>(bytes[0]) | (static_cast<size_t>(bytes[1]) << 8);
  }
  // Going through uint32_t keeps a size of 2^31 or more from being sign-extended into a huge
  // size_t.
  return static_cast<uint32_t>(stream->ReadInt32());
}

// Picks the shortest form that ReadSizeFrom understands. 254 and 255 are taken as markers, so 253
// is the largest size that fits in one byte: 253 is written as 253, 254 as 254, 254, 0, and 65536
// as 255 followed by four bytes.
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
void WriteTypedListBody(const std::vector<T>& values, ByteStreamWriter* stream) {
  // The order is size, padding, elements, and ReadVector consumes them in the same order. The type
  // byte is left to the caller.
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

template <typename T>
void WriteTypedList(EncodedType type, const std::vector<T>& values, ByteStreamWriter* stream) {
  stream->WriteByte(static_cast<uint8_t>(type));
  WriteTypedListBody(values, stream);
}

// Writes every alternative but the containers, whose elements go back through the (possibly
// overridden) WriteValue.
struct ScalarWriter {
  // Borrowed from WriteValue for the length of one visit.
  ByteStreamWriter* stream;

  void Type(EncodedType type) { stream->WriteByte(static_cast<uint8_t>(type)); }

  void operator()(std::monostate) { Type(EncodedType::kNull); }
  // The type byte alone carries the value, so no payload follows.
  void operator()(bool value) { Type(value ? EncodedType::kTrue : EncodedType::kFalse); }
  void operator()(int32_t value) {
    Type(EncodedType::kInt32);
    stream->WriteInt32(value);
  }
  // Integers follow their type byte without padding, and ReadValueOfType reads them back the same
  // way. Adding alignment on one side only would shift everything after the value.
  void operator()(int64_t value) {
    Type(EncodedType::kInt64);
    stream->WriteInt64(value);
  }
  void operator()(double value) {
    Type(EncodedType::kFloat64);
    // Unlike int64_t, a double is aligned to 8 after its type byte. The kFloat64 case skips the
    // same padding before it reads.
    stream->WriteAlignment(8);
    stream->WriteDouble(value);
  }
  void operator()(const std::string& value) {
    Type(EncodedType::kString);
    // The size counts bytes, not characters, and no terminator is written, so text with embedded
    // zeros survives the round trip.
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
  // WriteValue handles lists and maps before it visits, so these two do nothing. They exist
  // because std::visit must be able to call the visitor with every alternative of the variant.
  void operator()(const EncodableList&) {}
  void operator()(const EncodableMap&) {}
};

}  // namespace

StandardCodecSerializer::StandardCodecSerializer() = default;

StandardCodecSerializer::~StandardCodecSerializer() = default;

const StandardCodecSerializer& StandardCodecSerializer::GetInstance() {
  // Created on first use, which the language makes thread-safe, and never deleted, so codecs used
  // during static destruction can still reach it.
  static const StandardCodecSerializer* instance = new StandardCodecSerializer();
  return *instance;
}

// Consumes the type byte, so ReadValueOfType starts at the payload. Lists and maps come back here
// for each element, which is how nested values are read.
EncodableValue StandardCodecSerializer::ReadValue(ByteStreamReader* stream) const {
  uint8_t type = stream->ReadByte();
  return ReadValueOfType(type, stream);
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
      size_t size = ReadSize(stream);
      // The string gets its full size first and is then filled in place, so its length is always
      // the encoded one.
      std::string text(size, '\0');
      stream->ReadBytes(reinterpret_cast<uint8_t*>(text.data()), size);
      return EncodableValue(std::move(text));
    }
    case EncodedType::kUInt8List:
      return ReadVector<uint8_t>(stream);
    case EncodedType::kInt32List:
      return ReadVector<int32_t>(stream);
    case EncodedType::kInt64List:
      return ReadVector<int64_t>(stream);
    case EncodedType::kFloat64List:
      return ReadVector<double>(stream);
    case EncodedType::kFloat32List:
      return ReadVector<float>(stream);
    case EncodedType::kList: {
      size_t count = ReadSize(stream);
      EncodableList list;
      list.reserve(count);
      for (size_t i = 0; i < count; ++i) {
        list.push_back(ReadValue(stream));
      }
      return EncodableValue(std::move(list));
    }
    case EncodedType::kMap: {
      size_t count = ReadSize(stream);
      EncodableMap map;
      for (size_t i = 0; i < count; ++i) {
        // Key and value are read in separate statements because C++ leaves the evaluation order of
        // function arguments open, and the key comes first in the stream.
        EncodableValue key = ReadValue(stream);
        EncodableValue value = ReadValue(stream);
        // emplace does not replace an existing entry, so if a key occurs twice the first value
        // stays. The second one has still been read, which keeps the stream in step.
        map.emplace(std::move(key), std::move(value));
      }
      return EncodableValue(std::move(map));
    }
  }
  // The length of an unknown payload cannot be told, so nothing is skipped and the next read
  // starts right after the type byte.
  std::cerr << "Unknown type in StandardCodecSerializer::ReadValueOfType: "
            << static_cast<int>(type) << std::endl;
  return EncodableValue();
}

template <typename T>
EncodableValue StandardCodecSerializer::ReadVector(ByteStreamReader* stream) const {
  // The size is read as an argument, so it is consumed before ReadTypedList skips the padding that
  // follows it.
  return ReadTypedList<T>(ReadSize(stream), stream);
}

template <typename T>
void StandardCodecSerializer::WriteVector(const std::vector<T> vector,
                                          ByteStreamWriter* stream) const {
  WriteTypedListBody(vector, stream);
}

// Forwards to the free function, as WriteSize does, so that ScalarWriter, which has no serializer
// at hand, uses the same size format.
size_t StandardCodecSerializer::ReadSize(ByteStreamReader* stream) const {
  return ReadSizeFrom(stream);
}

void StandardCodecSerializer::WriteSize(size_t size, ByteStreamWriter* stream) const {
  WriteSizeTo(size, stream);
}

// Writes the type byte and then the payload, recursing for containers. Their element count goes
// first because no end marker follows the elements. A list holding true and null becomes 12, 2, 1,
// 0.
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
      // ReadValueOfType expects the key before its value, so each pair must stay in this order.
      WriteValue(key, stream);
      WriteValue(element, stream);
    }
    return;
  }
  // The cast hands std::visit the variant that EncodableValue is built on. Lists and maps have
  // returned by now, so only the alternatives that ScalarWriter really writes get here.
  std::visit(ScalarWriter{stream}, static_cast<const EncodableValue::super&>(value));
}

using internal::CodecForSerializer;

// CodecForSerializer has already turned null into the default serializer, which is why the methods
// use serializer_ without a check.
StandardMessageCodec::StandardMessageCodec(const StandardCodecSerializer* serializer)
    : serializer_(serializer) {}

StandardMessageCodec::~StandardMessageCodec() = default;

const StandardMessageCodec& StandardMessageCodec::GetInstance(
    const StandardCodecSerializer* serializer) {
  // The lambda captures nothing, so it converts to the plain function pointer that
  // CodecForSerializer takes. It runs only on the first request for a serializer.
  return CodecForSerializer<StandardMessageCodec>(
      serializer, [](const StandardCodecSerializer* s) { return new StandardMessageCodec(s); });
}

std::unique_ptr<EncodableValue> StandardMessageCodec::DecodeMessageInternal(
    const uint8_t* binary_message, const size_t message_size) const {
  // An absent message decodes to a null value, so the caller still gets an object.
  if (!binary_message) {
    return std::make_unique<EncodableValue>();
  }
  ByteBufferStreamReader stream(binary_message, message_size);
  return std::make_unique<EncodableValue>(serializer_->ReadValue(&stream));
}

std::unique_ptr<std::vector<uint8_t>> StandardMessageCodec::EncodeMessageInternal(
    const EncodableValue& message) const {
  auto encoded = std::make_unique<std::vector<uint8_t>>();
  // The writer appends to the vector that encoded owns, so the vector is created first and
  // returned once the value is complete.
  ByteBufferStreamWriter stream(encoded.get());
  serializer_->WriteValue(message, &stream);
  return encoded;
}

StandardMethodCodec::StandardMethodCodec(const StandardCodecSerializer* serializer)
    : serializer_(serializer) {}

StandardMethodCodec::~StandardMethodCodec() = default;

const StandardMethodCodec& StandardMethodCodec::GetInstance(
    const StandardCodecSerializer* serializer) {
  return CodecForSerializer<StandardMethodCodec>(
      serializer, [](const StandardCodecSerializer* s) { return new StandardMethodCodec(s); });
}

std::unique_ptr<MethodCall<EncodableValue>> StandardMethodCodec::DecodeMethodCallInternal(
    const uint8_t* message, size_t message_size) const {
  // A call is two values in a row, the method name and then the arguments, read from one stream so
  // that the second read starts where the first ended.
  ByteBufferStreamReader stream(message, message_size);
  EncodableValue name = serializer_->ReadValue(&stream);
  const auto* method_name = std::get_if<std::string>(&name);
  if (!method_name) {
    std::cerr << "Invalid method call; method name is not a string." << std::endl;
    return nullptr;
  }
  // The arguments object exists even for a call without arguments and then holds null.
  auto arguments = std::make_unique<EncodableValue>(serializer_->ReadValue(&stream));
  return std::make_unique<MethodCall<EncodableValue>>(*method_name, std::move(arguments));
}

std::unique_ptr<std::vector<uint8_t>> StandardMethodCodec::EncodeMethodCallInternal(
    const MethodCall<EncodableValue>& method_call) const {
  auto encoded = std::make_unique<std::vector<uint8_t>>();
  ByteBufferStreamWriter stream(encoded.get());
  serializer_->WriteValue(EncodableValue(method_call.method_name()), &stream);
  const EncodableValue* arguments = method_call.arguments();
  // The decoder reads a second value in any case, so missing arguments are written as an explicit
  // null. A call to "a" without arguments becomes 7, 1, 97, 0.
  serializer_->WriteValue(arguments ? *arguments : EncodableValue(), &stream);
  return encoded;
}

std::unique_ptr<std::vector<uint8_t>> StandardMethodCodec::EncodeSuccessEnvelopeInternal(
    const EncodableValue* result) const {
  auto encoded = std::make_unique<std::vector<uint8_t>>();
  ByteBufferStreamWriter stream(encoded.get());
  // The first byte of an envelope is a flag, not a value type: 0 for success, 1 for an error. A
  // success without a result is therefore 0, 0.
  stream.WriteByte(0);
  serializer_->WriteValue(result ? *result : EncodableValue(), &stream);
  return encoded;
}

std::unique_ptr<std::vector<uint8_t>> StandardMethodCodec::EncodeErrorEnvelopeInternal(
    const std::string& error_code, const std::string& error_message,
    const EncodableValue* error_details) const {
  auto encoded = std::make_unique<std::vector<uint8_t>>();
  ByteBufferStreamWriter stream(encoded.get());
  // Three values follow the flag in a fixed order: code, message, details. Code "E" with neither
  // message nor details becomes 1, 7, 1, 69, 0, 0.
  stream.WriteByte(1);
  serializer_->WriteValue(EncodableValue(error_code), &stream);
  // An empty message travels as null, as the other side writes "no message".
  serializer_->WriteValue(error_message.empty() ? EncodableValue() : EncodableValue(error_message),
                          &stream);
  serializer_->WriteValue(error_details ? *error_details : EncodableValue(), &stream);
  return encoded;
}

// The envelope's error code must be a string and its message a string or null: anything else
// throws std::bad_variant_access, as the engine's wrapper does. Bytes after the details, such as
// the stack trace some platforms append, are ignored.
bool StandardMethodCodec::DecodeAndProcessResponseEnvelopeInternal(
    const uint8_t* response, size_t response_size, MethodResult<EncodableValue>* result) const {
  ByteBufferStreamReader stream(response, response_size);
  uint8_t flag = stream.ReadByte();
  switch (flag) {
    case 0: {
      EncodableValue value = serializer_->ReadValue(&stream);
      // A null result is reported through the overload without a value, so the handler cannot tell
      // it from a success that had no result.
      if (value.IsNull()) {
        result->Success();
      } else {
        result->Success(value);
      }
      return true;
    }
    case 1: {
      EncodableValue code = serializer_->ReadValue(&stream);
      EncodableValue message = serializer_->ReadValue(&stream);
      EncodableValue details = serializer_->ReadValue(&stream);
      // The conditional yields a temporary string, and binding it to a const reference keeps it
      // alive to the end of this block.
      const std::string& message_text =
          message.IsNull() ? std::string() : std::get<std::string>(message);
      if (details.IsNull()) {
        result->Error(std::get<std::string>(code), message_text);
      } else {
        result->Error(std::get<std::string>(code), message_text, details);
      }
      return true;
    }
    // An unknown flag leaves result uncalled, and false tells the caller so.
    default:
      return false;
  }
}

}  // namespace flutter
