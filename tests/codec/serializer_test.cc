// The extension point for application-defined types, codec instances, and the byte streams.

#include <flutter/encodable_value.h>
#include <flutter/standard_codec_serializer.h>
#include <flutter/standard_message_codec.h>
#include <flutter/standard_method_codec.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

// The wrapper's own buffer streams, which an SDK keeps beside its sources, out of include/.
#include "byte_buffer_streams.h"
#include "codec_test_util.h"

namespace {

using flutter::ByteBufferStreamReader;
using flutter::ByteBufferStreamWriter;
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

struct Point {
  int32_t x;
  int32_t y;
};

// Carries Point as type 128: the two coordinates as int32.
class PointSerializer : public StandardCodecSerializer {
 public:
  static constexpr uint8_t kPointType = 128;

  void WriteValue(const EncodableValue& value, ByteStreamWriter* stream) const override {
    if (const auto* custom = std::get_if<CustomEncodableValue>(&value)) {
      if (custom->type() == typeid(Point)) {
        const auto& point = std::any_cast<const Point&>(static_cast<const std::any&>(*custom));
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
  static const PointSerializer* serializer = new PointSerializer();
  return *serializer;
}

Point PointIn(const EncodableValue& value) {
  const auto& custom = std::get<CustomEncodableValue>(value);
  return std::any_cast<Point>(static_cast<const std::any&>(custom));
}

TEST(StandardCodecSerializer, CustomSerializerCarriesItsTypesInsideStandardOnes) {
  const StandardMessageCodec& codec = StandardMessageCodec::GetInstance(&Points());
  EncodableValue message = List({EncodableValue(CustomEncodableValue(Point{1, -2})), Str("a")});
  const char* hex = "0c 02 80 01 00 00 00 fe ff ff ff 07 01 61";

  EXPECT_EQ(ToHex(*codec.EncodeMessage(message)), hex);
  std::unique_ptr<EncodableValue> decoded = codec.DecodeMessage(Hex(hex));
  ASSERT_NE(decoded, nullptr);
  const auto& list = std::get<EncodableList>(*decoded);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(PointIn(list[0]).x, 1);
  EXPECT_EQ(PointIn(list[0]).y, -2);
  EXPECT_EQ(list[1], Str("a"));

  // The standard codec does not know type 128, and a truncated point fails with the custom one.
  EXPECT_EQ(StandardMessageCodec::GetInstance().DecodeMessage(Hex(hex)), nullptr);
  EXPECT_EQ(codec.DecodeMessage(Hex("0c 02 80 01 00 00 00 fe ff")), nullptr);
}

TEST(StandardCodecSerializer, CustomSerializerWorksForMethodCalls) {
  const StandardMethodCodec& codec = StandardMethodCodec::GetInstance(&Points());
  flutter::MethodCall<EncodableValue> call(
      "move", std::make_unique<EncodableValue>(CustomEncodableValue(Point{3, 4})));
  std::unique_ptr<std::vector<uint8_t>> encoded = codec.EncodeMethodCall(call);
  EXPECT_EQ(ToHex(*encoded), "07 04 6d 6f 76 65 80 03 00 00 00 04 00 00 00");
  auto decoded = codec.DecodeMethodCall(*encoded);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->method_name(), "move");
  EXPECT_EQ(PointIn(*decoded->arguments()).y, 4);
}

TEST(StandardCodecSerializer, CodecInstancesArePerSerializer) {
  const PointSerializer& serializer = Points();
  const StandardCodecSerializer& standard = StandardCodecSerializer::GetInstance();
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
  EXPECT_EQ(ToHex(*encoded), "0c 02 00 03 01 00 00 00");
}

// Outside a codec, ReadValue has no other way to report malformed bytes than null.
TEST(StandardCodecSerializer, DirectReadOfMalformedBytesGivesNull) {
  const StandardCodecSerializer& serializer = StandardCodecSerializer::GetInstance();
  for (const char* hex : {"0c 05 00", "0f", "07 ff ff ff ff ff"}) {
    SCOPED_TRACE(hex);
    std::vector<uint8_t> bytes = Hex(hex);
    ByteBufferStreamReader reader(bytes.data(), bytes.size());
    EXPECT_TRUE(serializer.ReadValue(&reader).IsNull());
  }
  std::vector<uint8_t> bytes = Hex("07 01 61 03 07 00 00 00");
  ByteBufferStreamReader reader(bytes.data(), bytes.size());
  EXPECT_EQ(serializer.ReadValue(&reader), Str("a"));
  EXPECT_EQ(serializer.ReadValue(&reader), EncodableValue(7));
}

TEST(StandardCodecSerializer, SizesTakeOneThreeOrFiveBytes) {
  struct SizeVector {
    size_t size;
    const char* hex;
  };
  const SizeVector vectors[] = {
      {0, "00"},
      {253, "fd"},
      {254, "fe fe 00"},
      {0xffff, "fe ff ff"},
      {0x10000, "ff 00 00 01 00"},
      {0xffffffff, "ff ff ff ff ff"},
  };
  const PointSerializer& serializer = Points();
  for (const SizeVector& vector : vectors) {
    SCOPED_TRACE(vector.hex);
    std::vector<uint8_t> bytes;
    ByteBufferStreamWriter writer(&bytes);
    serializer.WriteSize(vector.size, &writer);
    EXPECT_EQ(ToHex(bytes), vector.hex);
    ByteBufferStreamReader reader(bytes.data(), bytes.size());
    EXPECT_EQ(serializer.ReadSize(&reader), vector.size);
  }
}

TEST(ByteBufferStreams, ValuesAreLittleEndianAndAlignedToTheBufferStart) {
  std::vector<uint8_t> bytes = {0xaa};
  ByteBufferStreamWriter writer(&bytes);
  writer.WriteInt32(-2);
  writer.WriteAlignment(8);
  writer.WriteDouble(1.0);
  writer.WriteByte(7);
  writer.WriteAlignment(4);
  writer.WriteInt64(0x0102030405060708LL);
  EXPECT_EQ(ToHex(bytes),
            "aa fe ff ff ff 00 00 00 00 00 00 00 00 00 f0 3f 07 00 00 00 08 07 06 05 04 03 02 01");

  ByteBufferStreamReader reader(bytes.data(), bytes.size());
  EXPECT_EQ(reader.ReadByte(), 0xaa);
  EXPECT_EQ(reader.ReadInt32(), -2);
  reader.ReadAlignment(8);
  EXPECT_EQ(reader.ReadDouble(), 1.0);
  EXPECT_EQ(reader.ReadByte(), 7);
  reader.ReadAlignment(4);
  EXPECT_EQ(reader.ReadInt64(), 0x0102030405060708LL);
}

// Outside a decode, a read past the end reports and yields zeros, touching nothing beyond.
TEST(ByteBufferStreams, ReadsPastTheEndYieldZeros) {
  const uint8_t bytes[] = {0x01, 0x02, 0x03};
  ByteBufferStreamReader reader(bytes, 2);
  EXPECT_EQ(reader.ReadInt32(), 0);
  EXPECT_EQ(reader.ReadByte(), 0);

  ByteBufferStreamReader second(bytes, 2);
  EXPECT_EQ(second.ReadByte(), 0x01);
  uint8_t out[2] = {0xff, 0xff};
  second.ReadBytes(out, 2);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0);
}

}  // namespace
