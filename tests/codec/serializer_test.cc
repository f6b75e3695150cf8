// The extension point for application-defined types, codec instances, and the byte streams.

#include <flutter/encodable_value.h>
#include <flutter/standard_codec_serializer.h>
#include <flutter/standard_message_codec.h>
#include <flutter/standard_method_codec.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "codec_test_util.h"

namespace {

using flutter::ByteStreamReader;
using flutter::ByteStreamWriter;
using flutter::CustomEncodableValue;
using flutter::EncodableList;
using flutter::EncodableValue;
using flutter::StandardCodecSerializer;
using flutter::StandardMessageCodec;
using flutter::StandardMethodCodec;
using orvik_test::Hex;
using orvik_test::List;
using orvik_test::Str;
using orvik_test::ToHex;

// Streams of the caller's own, as a serializer's user may write them over any storage.
class VectorReader : public ByteStreamReader {
 public:
  // Takes the bytes by value and owns them, so a temporary such as the result of Hex can be
  // passed.
  explicit VectorReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  // Past the end this gives 0 and leaves the position where it is, so reading on is harmless and
  // never ends by itself.
  uint8_t ReadByte() override { return location_ < bytes_.size() ? bytes_[location_++] : 0; }
  // Goes through ReadByte so that the rule for the end holds here too: the part of the buffer
  // beyond the data is filled with zeros.
  void ReadBytes(uint8_t* buffer, size_t length) override {
    for (size_t i = 0; i < length; ++i) buffer[i] = ReadByte();
  }
  // Alignment counts from the first byte of bytes_, so the reader must start where the message
  // starts. The position may move past the end here, which ReadByte and remaining allow for. The
  // alignment must not be zero, as it is a divisor.
  void ReadAlignment(uint8_t alignment) override {
    while (location_ % alignment != 0) ++location_;
  }
  // The comparison comes first because the position can lie past the end after an alignment, and
  // the unsigned subtraction would then wrap to a huge number.
  size_t remaining() const { return location_ < bytes_.size() ? bytes_.size() - location_ : 0; }

 private:
  std::vector<uint8_t> bytes_;
  size_t location_ = 0;
};

class VectorWriter : public ByteStreamWriter {
 public:
  void WriteByte(uint8_t byte) override { bytes.push_back(byte); }
  void WriteBytes(const uint8_t* data, size_t length) override {
    for (size_t i = 0; i < length; ++i) bytes.push_back(data[i]);
  }
  // Pads with zeros relative to the start of this vector, which matches VectorReader as long as
  // both begin at the same message start.
  void WriteAlignment(uint8_t alignment) override {
    while (bytes.size() % alignment != 0) bytes.push_back(0);
  }
  std::vector<uint8_t> bytes;
};

// Has no equality operator, so the tests compare the coordinates one by one.
struct Point {
  int32_t x;
  int32_t y;
};

// Carries Point as type 128: the two coordinates as int32.
class PointSerializer : public StandardCodecSerializer {
 public:
  // Lies outside the type bytes of the standard values in these tests, which end at 0x0e. Writer
  // and reader must agree on it; it appears as 80 in the expected bytes.
  static constexpr uint8_t kPointType = 128;

  // Handles a Point itself and passes everything else to the base class. A Point inside a list
  // gets here as well, because the base class writes the elements through this virtual method. A
  // custom value of another type also falls through to the base class, which writes null.
  void WriteValue(const EncodableValue& value, ByteStreamWriter* stream) const override {
    if (const auto* custom = std::get_if<CustomEncodableValue>(&value)) {
      // Checked before the any_cast below, which would throw std::bad_any_cast for another type.
      if (custom->type() == typeid(Point)) {
        const auto& point = std::any_cast<const Point&>(static_cast<const std::any&>(*custom));
        // Type byte, x, y, without padding: ReadValueOfType must read the same fields in the same
        // order.
        stream->WriteByte(kPointType);
        stream->WriteInt32(point.x);
        stream->WriteInt32(point.y);
        return;
      }
    }
    StandardCodecSerializer::WriteValue(value, stream);
  }

  // Exposes the size forms.
  using StandardCodecSerializer::ReadSize;
  using StandardCodecSerializer::WriteSize;

 protected:
  // The type byte has already been consumed when this is called, so just the content is read here.
  // Types other than kPointType must go on to the base class, or standard values nested beside a
  // Point could not be read.
  EncodableValue ReadValueOfType(uint8_t type, ByteStreamReader* stream) const override {
    if (type == kPointType) {
      int32_t x = stream->ReadInt32();
      int32_t y = stream->ReadInt32();
      return EncodableValue(CustomEncodableValue(Point{x, y}));
    }
    return StandardCodecSerializer::ReadValueOfType(type, stream);
  }
};

// Codecs keep their serializer for the life of the process, and so does this one.
const PointSerializer& Points() {
  // Allocated once and never deleted, so no codec is left with a dangling pointer during static
  // destruction. The address is the same on each call, which the codecs' instance lookup relies
  // on.
  static const PointSerializer* serializer = new PointSerializer();
  return *serializer;
}

// Throws if the value is not a custom one (std::bad_variant_access) or holds another type than
// Point (std::bad_any_cast), which fails the calling test.
Point PointIn(const EncodableValue& value) {
  const auto& custom = std::get<CustomEncodableValue>(value);
  return std::any_cast<Point>(static_cast<const std::any&>(custom));
}

TEST(StandardCodecSerializer, CustomSerializerCarriesItsTypesInsideStandardOnes) {
  const StandardMessageCodec& codec = StandardMessageCodec::GetInstance(&Points());
  EncodableValue message = List({EncodableValue(CustomEncodableValue(Point{1, -2})), Str("a")});
  // A list of two: type 80 with x = 1 (01 00 00 00) and y = -2 (fe ff ff ff), then the string "a"
  // (07 01 61).
  const char* hex = "0c 02 80 01 00 00 00 fe ff ff ff 07 01 61";

  EXPECT_EQ(ToHex(*codec.EncodeMessage(message)), hex);
  std::unique_ptr<EncodableValue> decoded = codec.DecodeMessage(Hex(hex));
  ASSERT_NE(decoded, nullptr);
  const auto& list = std::get<EncodableList>(*decoded);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(PointIn(list[0]).x, 1);
  EXPECT_EQ(PointIn(list[0]).y, -2);
  EXPECT_EQ(list[1], Str("a"));

  // The standard codec does not know type 128: null, and the point's first byte is read as the
  // next element. A point cut short keeps a zero, and its rest becomes the next element.
  EXPECT_EQ(*StandardMessageCodec::GetInstance().DecodeMessage(Hex(hex)),
            List({EncodableValue(), EncodableValue(true)}));
  // x is complete, but y has two of its four bytes. The short read gives 0 and does not consume
  // them, so fe is taken as the type byte of the second element, which is unknown and reads as
  // null.
  std::unique_ptr<EncodableValue> cut = codec.DecodeMessage(Hex("0c 02 80 01 00 00 00 fe ff"));
  const auto& cut_list = std::get<EncodableList>(*cut);
  ASSERT_EQ(cut_list.size(), 2u);
  EXPECT_EQ(PointIn(cut_list[0]).x, 1);
  EXPECT_EQ(PointIn(cut_list[0]).y, 0);
  EXPECT_TRUE(cut_list[1].IsNull());
}

TEST(StandardCodecSerializer, CustomSerializerWorksForMethodCalls) {
  const StandardMethodCodec& codec = StandardMethodCodec::GetInstance(&Points());
  flutter::MethodCall<EncodableValue> call(
      "move", std::make_unique<EncodableValue>(CustomEncodableValue(Point{3, 4})));
  std::unique_ptr<std::vector<uint8_t>> encoded = codec.EncodeMethodCall(call);
  // The method name is written as a plain string value (07, size 04, "move") and the argument
  // follows directly, through the custom serializer.
  EXPECT_EQ(ToHex(*encoded), "07 04 6d 6f 76 65 80 03 00 00 00 04 00 00 00");
  auto decoded = codec.DecodeMethodCall(*encoded);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->method_name(), "move");
  EXPECT_EQ(PointIn(*decoded->arguments()).y, 4);
}

TEST(StandardCodecSerializer, CodecInstancesArePerSerializer) {
  const PointSerializer& serializer = Points();
  const StandardCodecSerializer& standard = StandardCodecSerializer::GetInstance();
  // Instances are compared by address throughout: a call without a serializer must give the same
  // object as one naming the standard serializer, and the same serializer must give the same codec
  // again.
  EXPECT_EQ(&standard, &StandardCodecSerializer::GetInstance());
  EXPECT_EQ(&StandardMessageCodec::GetInstance(), &StandardMessageCodec::GetInstance(&standard));
  EXPECT_EQ(&StandardMethodCodec::GetInstance(), &StandardMethodCodec::GetInstance(&standard));
  EXPECT_EQ(&StandardMessageCodec::GetInstance(&serializer),
            &StandardMessageCodec::GetInstance(&serializer));
  EXPECT_NE(&StandardMessageCodec::GetInstance(&serializer), &StandardMessageCodec::GetInstance());
  EXPECT_NE(&StandardMethodCodec::GetInstance(&serializer), &StandardMethodCodec::GetInstance());
}

// The standard serializer cannot write a custom value: it writes null, which keeps the
// enclosing list readable.
TEST(StandardCodecSerializer, CustomValueWithoutASerializerIsWrittenAsNull) {
  EncodableValue message =
      List({EncodableValue(CustomEncodableValue(Point{1, 2})), EncodableValue(1)});
  std::unique_ptr<std::vector<uint8_t>> encoded =
      StandardMessageCodec::GetInstance().EncodeMessage(message);
  // The custom value still takes one element's place, the single byte 00, so the count of 2 stays
  // true and the reader finds 03 where the next element starts.
  EXPECT_EQ(ToHex(*encoded), "0c 02 00 03 01 00 00 00");
}

// The serializer reads what the caller's stream gives, past the end too (this one gives zeros,
// which read as nulls); an unknown type is null.
TEST(StandardCodecSerializer, DirectReadOfMalformedBytesTakesWhatTheStreamGives) {
  const StandardCodecSerializer& serializer = StandardCodecSerializer::GetInstance();
  // The size says five elements but one byte is present. The other four type bytes come from
  // ReadByte past the end as 0, the type of null.
  VectorReader short_list(Hex("0c 05 00"));
  EXPECT_EQ(serializer.ReadValue(&short_list),
            List({EncodableValue(), EncodableValue(), EncodableValue(), EncodableValue(),
                  EncodableValue()}));
  VectorReader unknown(Hex("0f"));
  EXPECT_TRUE(serializer.ReadValue(&unknown).IsNull());
  // Two values in one stream: each ReadValue must stop right after its own value, so the second
  // call begins at the 03.
  VectorReader reader(Hex("07 01 61 03 07 00 00 00"));
  EXPECT_EQ(serializer.ReadValue(&reader), Str("a"));
  EXPECT_EQ(serializer.ReadValue(&reader), EncodableValue(7));
}

TEST(StandardCodecSerializer, SizesTakeOneThreeOrFiveBytes) {
  struct SizeVector {
    size_t size;
    const char* hex;
  };
  // fe and ff announce the wider forms, so 253 is the largest size a single byte can hold.
  // 0xffffffff is the largest that the four bytes after ff can hold.
  const SizeVector vectors[] = {
      {0, "00"},
      {253, "fd"},
      {254, "fe fe 00"},
      {0xffff, "fe ff ff"},
      {0x10000, "ff 00 00 01 00"},
      {0xffffffff, "ff ff ff ff ff"},
  };
  // Used here for its public WriteSize and ReadSize; its custom type plays no part.
  const PointSerializer& serializer = Points();
  for (const SizeVector& vector : vectors) {
    SCOPED_TRACE(vector.hex);
    VectorWriter writer;
    serializer.WriteSize(vector.size, &writer);
    EXPECT_EQ(ToHex(writer.bytes), vector.hex);
    VectorReader reader(writer.bytes);
    EXPECT_EQ(serializer.ReadSize(&reader), vector.size);
  }
}

// The streams' own helpers write and read little-endian, whatever the caller's storage.
TEST(ByteStreams, HelpersAreLittleEndian) {
  VectorWriter writer;
  writer.WriteInt32(-2);
  // Writes its eight bytes right after the int32, at offset 4, without padding. Alignment is a
  // separate call that the user of the stream has to make.
  writer.WriteDouble(1.0);
  writer.WriteInt64(0x0102030405060708LL);
  EXPECT_EQ(ToHex(writer.bytes), "fe ff ff ff 00 00 00 00 00 00 f0 3f 08 07 06 05 04 03 02 01");
  VectorReader reader(writer.bytes);
  EXPECT_EQ(reader.ReadInt32(), -2);
  EXPECT_EQ(reader.ReadDouble(), 1.0);
  EXPECT_EQ(reader.ReadInt64(), 0x0102030405060708LL);
  // Nothing is left over, so the three reads consumed exactly the 4 + 8 + 8 bytes written.
  EXPECT_EQ(reader.remaining(), 0u);
}

}  // namespace
