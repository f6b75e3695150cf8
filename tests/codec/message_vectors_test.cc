// Bytes produced by Flutter's own C++ codec for a range of values: ours must write the same
// bytes and read them back to an equal value.

#include <flutter/encodable_value.h>
#include <flutter/standard_message_codec.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "codec_test_util.h"

namespace {

using flutter::EncodableList;
using flutter::EncodableMap;
using flutter::EncodableValue;
using flutter::StandardMessageCodec;
using orvik_test::Hex;
using orvik_test::List;
using orvik_test::Map;
using orvik_test::Str;
using orvik_test::ToHex;

// As a double this literal has the little-endian bytes 18 2d 44 54 fb 21 09 40, which the vectors
// using it spell out. The float32 vector writes its own literal, since a float near pi has other
// bytes: d8 0f 49 40.
constexpr double kPi = 3.141592653589793;

// One value and the complete message expected for it. The hex text goes through Hex before it is
// compared, so it has to parse, while the name serves to identify the vector in a failure.
struct MessageVector {
  const char* name;
  EncodableValue value;
  const char* hex;
};

// Padding in these messages counts from the start of the message, not of the value, so the same
// double takes different bytes by position. Alone, its type byte ends at offset 1 and seven zeros
// follow. In [1.0] the type byte ends at offset 3 and five zeros follow; in ["a", 1.0] it ends at
// offset 6 and two follow. Single int32 and int64 values have no padding. A new vector must have
// its padding worked out for its own offset.
std::vector<MessageVector> ReferenceVectors() {
  // Map entries are written in the map's sorted order, whatever order the initializer lists them
  // in: by alternative first, then by value. So {"b":1, "a":2, 10:3, 2:4} has its keys written as
  // 2, 10, "a", "b", and the expected bytes of a new map must follow that order.
  return {
      {"null", EncodableValue(), "00"},
      {"true", EncodableValue(true), "01"},
      {"false", EncodableValue(false), "02"},
      {"int32 0", EncodableValue(int32_t{0}), "03 00 00 00 00"},
      {"int32 1", EncodableValue(int32_t{1}), "03 01 00 00 00"},
      {"int32 -1", EncodableValue(int32_t{-1}), "03 ff ff ff ff"},
      {"int32 42", EncodableValue(42), "03 2a 00 00 00"},
      {"int32 0x12345678", EncodableValue(int32_t{0x12345678}), "03 78 56 34 12"},
      {"int32 INT32_MIN", EncodableValue(std::numeric_limits<int32_t>::min()), "03 00 00 00 80"},
      {"int32 INT32_MAX", EncodableValue(std::numeric_limits<int32_t>::max()), "03 ff ff ff 7f"},
      {"int64 1 (small value held as int64_t)", EncodableValue(int64_t{1}),
       "04 01 00 00 00 00 00 00 00"},
      {"int64 0x80000000 (2^31)", EncodableValue(int64_t{0x80000000}),
       "04 00 00 00 80 00 00 00 00"},
      {"int64 -2^31-1", EncodableValue(int64_t{-2147483649LL}), "04 ff ff ff 7f ff ff ff ff"},
      {"int64 0x1234567890abcdef", EncodableValue(int64_t{0x1234567890abcdefLL}),
       "04 ef cd ab 90 78 56 34 12"},
      {"int64 INT64_MIN", EncodableValue(std::numeric_limits<int64_t>::min()),
       "04 00 00 00 00 00 00 00 80"},
      {"int64 INT64_MAX", EncodableValue(std::numeric_limits<int64_t>::max()),
       "04 ff ff ff ff ff ff ff 7f"},
      {"double 3.141592653589793", EncodableValue(kPi),
       "06 00 00 00 00 00 00 00 18 2d 44 54 fb 21 09 40"},
      {"double 3.14", EncodableValue(3.14), "06 00 00 00 00 00 00 00 1f 85 eb 51 b8 1e 09 40"},
      {"double 1.0", EncodableValue(1.0), "06 00 00 00 00 00 00 00 00 00 00 00 00 00 f0 3f"},
      {"double 0.0", EncodableValue(0.0), "06 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
      {"double -0.0", EncodableValue(-0.0), "06 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80"},
      {"double -1.0", EncodableValue(-1.0), "06 00 00 00 00 00 00 00 00 00 00 00 00 00 f0 bf"},
      {"double 0.5", EncodableValue(0.5), "06 00 00 00 00 00 00 00 00 00 00 00 00 00 e0 3f"},
      {"double NaN (quiet, from std::nan)", EncodableValue(std::nan("")),
       "06 00 00 00 00 00 00 00 00 00 00 00 00 00 f8 7f"},
      {"double +inf", EncodableValue(std::numeric_limits<double>::infinity()),
       "06 00 00 00 00 00 00 00 00 00 00 00 00 00 f0 7f"},
      {"double -inf", EncodableValue(-std::numeric_limits<double>::infinity()),
       "06 00 00 00 00 00 00 00 00 00 00 00 00 00 f0 ff"},
      {"string empty", Str(""), "07 00"},
      {"string hello", Str("hello"), "07 05 68 65 6c 6c 6f"},
      {"string hello world", Str("hello world"), "07 0b 68 65 6c 6c 6f 20 77 6f 72 6c 64"},
      {"string h U+263A w",
       Str("h\xe2\x98\xba"
           "w"),
       "07 05 68 e2 98 ba 77"},
      {"string h U+1F602 w",
       Str("h\xf0\x9f\x98\x82"
           "w"),
       "07 06 68 f0 9f 98 82 77"},
      {"uint8list empty", EncodableValue(std::vector<uint8_t>{}), "08 00"},
      {"uint8list ba 5e ba 11", EncodableValue(std::vector<uint8_t>{0xba, 0x5e, 0xba, 0x11}),
       "08 04 ba 5e ba 11"},
      {"uint8list 0..4", EncodableValue(std::vector<uint8_t>{0, 1, 2, 3, 4}),
       "08 05 00 01 02 03 04"},
      {"int32list [0x12345678, -1, 0]", EncodableValue(std::vector<int32_t>{0x12345678, -1, 0}),
       "09 03 00 00 78 56 34 12 ff ff ff ff 00 00 00 00"},
      {"int32list [0, -1, 2, -3, 4]", EncodableValue(std::vector<int32_t>{0, -1, 2, -3, 4}),
       "09 05 00 00 00 00 00 00 ff ff ff ff 02 00 00 00 fd ff ff ff 04 00 00 00"},
      {"int64list [0x1234567890abcdef, -1]",
       EncodableValue(std::vector<int64_t>{0x1234567890abcdefLL, -1}),
       "0a 02 00 00 00 00 00 00 ef cd ab 90 78 56 34 12 ff ff ff ff ff ff ff ff"},
      {"int64list [0, -1, 2, -3, 4]", EncodableValue(std::vector<int64_t>{0, -1, 2, -3, 4}),
       "0a 05 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ff ff ff ff ff ff ff ff 02 00 00 00 00 00 "
       "00 00 fd ff ff ff ff ff ff ff 04 00 00 00 00 00 00 00"},
      {"float32list [3.1415920257568359375f, 1000.0f]",
       EncodableValue(std::vector<float>{3.1415920257568359375f, 1000.0f}),
       "0e 02 00 00 d8 0f 49 40 00 00 7a 44"},
      {"float32list [0, -0.5, 0.25, -0.125, 0.00625]",
       EncodableValue(std::vector<float>{0.0f, -0.5f, 0.25f, -0.125f, 0.00625f}),
       "0e 05 00 00 00 00 00 00 00 00 00 bf 00 00 80 3e 00 00 00 be cd cc cc 3b"},
      {"float64list [pi, 1000.0]", EncodableValue(std::vector<double>{kPi, 1000.0}),
       "0b 02 00 00 00 00 00 00 18 2d 44 54 fb 21 09 40 00 00 00 00 00 40 8f 40"},
      {"float64list [0, -0.5, 0.25, -0.125, 0.00625]",
       EncodableValue(std::vector<double>{0.0, -0.5, 0.25, -0.125, 0.00625}),
       "0b 05 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 e0 bf 00 00 00 00 00 00 "
       "d0 3f 00 00 00 00 00 00 c0 bf 9a 99 99 99 99 99 79 3f"},
      {"list empty", EncodableValue(EncodableList{}), "0c 00"},
      {"list [null, \"hello\", 3.14, 47, [42, \"nested\"]] (engine unittest)",
       List({EncodableValue(), Str("hello"), EncodableValue(3.14), EncodableValue(47),
             List({EncodableValue(42), Str("nested")})}),
       "0c 05 00 07 05 68 65 6c 6c 6f 06 00 00 00 00 00 1f 85 eb 51 b8 1e 09 40 03 2f 00 00 00 0c "
       "02 03 2a 00 00 00 07 06 6e 65 73 74 65 64"},
      {"list [null, true, 42, pi, \"hello\", [], {}]",
       List({EncodableValue(), EncodableValue(true), EncodableValue(42), EncodableValue(kPi),
             Str("hello"), List({}), Map({})}),
       "0c 07 00 01 03 2a 00 00 00 06 00 00 00 00 00 00 18 2d 44 54 fb 21 09 40 07 05 68 65 6c 6c "
       "6f 0c 00 0d 00"},
      {"list [[0,2,4,6,8],[1,3,5,7,9]] (int32)",
       List({List({EncodableValue(0), EncodableValue(2), EncodableValue(4), EncodableValue(6),
                   EncodableValue(8)}),
             List({EncodableValue(1), EncodableValue(3), EncodableValue(5), EncodableValue(7),
                   EncodableValue(9)})}),
       "0c 02 0c 05 03 00 00 00 00 03 02 00 00 00 03 04 00 00 00 03 06 00 00 00 03 08 00 00 00 0c "
       "05 03 01 00 00 00 03 03 00 00 00 03 05 00 00 00 03 07 00 00 00 03 09 00 00 00"},
      {"list [1.0] (double aligned to message start)", List({EncodableValue(1.0)}),
       "0c 01 06 00 00 00 00 00 00 00 00 00 00 00 f0 3f"},
      {"list [\"a\", 1.0]", List({Str("a"), EncodableValue(1.0)}),
       "0c 02 07 01 61 06 00 00 00 00 00 00 00 00 f0 3f"},
      {"list [null, int32list [1]]",
       List({EncodableValue(), EncodableValue(std::vector<int32_t>{1})}),
       "0c 02 00 09 01 00 00 00 01 00 00 00"},
      {"map empty", Map({}), "0d 00"},
      {"map {\"a\":3.14, \"b\":47, null:null, 3.14:[\"nested\"]} (engine unittest)",
       Map({{Str("a"), EncodableValue(3.14)},
            {Str("b"), EncodableValue(47)},
            {EncodableValue(), EncodableValue()},
            {EncodableValue(3.14), List({Str("nested")})}}),
       "0d 04 00 00 06 00 00 00 1f 85 eb 51 b8 1e 09 40 0c 01 07 06 6e 65 73 74 65 64 07 01 61 06 "
       "00 00 1f 85 eb 51 b8 1e 09 40 07 01 62 03 2f 00 00 00"},
      {"map {\"flag\":true, \"name\":\"Thing\", \"values\":[1, 2.0, 4]}",
       Map({{Str("flag"), EncodableValue(true)},
            {Str("name"), Str("Thing")},
            {Str("values"), List({EncodableValue(1), EncodableValue(2.0), EncodableValue(4)})}}),
       "0d 03 07 04 66 6c 61 67 01 07 04 6e 61 6d 65 07 05 54 68 69 6e 67 07 06 76 61 6c 75 65 73 "
       "0c 03 03 01 00 00 00 06 00 00 00 00 00 00 00 00 00 40 03 04 00 00 00"},
      {"map {\"null\":null, \"bool\":true, \"int\":42, \"float\":pi, \"string\":\"hello\", "
       "\"list\":[], \"map\":{}}",
       Map({{Str("null"), EncodableValue()},
            {Str("bool"), EncodableValue(true)},
            {Str("int"), EncodableValue(42)},
            {Str("float"), EncodableValue(kPi)},
            {Str("string"), Str("hello")},
            {Str("list"), List({})},
            {Str("map"), Map({})}}),
       "0d 07 07 04 62 6f 6f 6c 01 07 05 66 6c 6f 61 74 06 00 00 00 00 00 00 00 18 2d 44 54 fb 21 "
       "09 40 07 03 69 6e 74 03 2a 00 00 00 07 04 6c 69 73 74 0c 00 07 03 6d 61 70 0d 00 07 04 6e "
       "75 6c 6c 00 07 06 73 74 72 69 6e 67 07 05 68 65 6c 6c 6f"},
      {"map {null:\"null\", true:\"bool\", 42:\"int\", pi:\"float\", \"hello\":\"string\", "
       "[]:\"list\", {}:\"map\"}",
       Map({{EncodableValue(), Str("null")},
            {EncodableValue(true), Str("bool")},
            {EncodableValue(42), Str("int")},
            {EncodableValue(kPi), Str("float")},
            {Str("hello"), Str("string")},
            {List({}), Str("list")},
            {Map({}), Str("map")}}),
       "0d 07 00 07 04 6e 75 6c 6c 01 07 04 62 6f 6f 6c 03 2a 00 00 00 07 03 69 6e 74 06 00 00 00 "
       "00 00 18 2d 44 54 fb 21 09 40 07 05 66 6c 6f 61 74 07 05 68 65 6c 6c 6f 07 06 73 74 72 69 "
       "6e 67 0c 00 07 04 6c 69 73 74 0d 00 07 03 6d 61 70"},
      {"map {\"b\":1, \"a\":2, 10:3, 2:4} (sorted: int32 keys first, then strings)",
       Map({{Str("b"), EncodableValue(1)},
            {Str("a"), EncodableValue(2)},
            {EncodableValue(10), EncodableValue(3)},
            {EncodableValue(2), EncodableValue(4)}}),
       "0d 04 03 02 00 00 00 03 04 00 00 00 03 0a 00 00 00 03 03 00 00 00 07 01 61 03 02 00 00 00 "
       "07 01 62 03 01 00 00 00"},
  };
}

// NaN equals nothing, itself included: its round trip is checked on the bytes.
bool IsNaN(const EncodableValue& value) {
  // get_if gives null for any other alternative, so the test of d must come before the
  // dereference. Just a NaN at the top level is found: one inside a list, map or typed list gives
  // false here, and such a vector would then fail the equality check of the round trip.
  const double* d = std::get_if<double>(&value);
  return d && std::isnan(*d);
}

// Checks both directions against the same reference bytes. Decoding starts from those bytes and
// not from the encoder's output, so a wrong writer and a wrong reader show up as separate
// failures. A failed ASSERT returns from this helper alone, and the calling loop goes on to its
// next vector.
void ExpectEncodesAndRoundTrips(const EncodableValue& value, const std::vector<uint8_t>& bytes) {
  const StandardMessageCodec& codec = StandardMessageCodec::GetInstance();
  std::unique_ptr<std::vector<uint8_t>> encoded = codec.EncodeMessage(value);
  ASSERT_NE(encoded, nullptr);
  // Both sides are turned into hex text so that a mismatch prints as readable bytes.
  EXPECT_EQ(ToHex(*encoded), ToHex(bytes));

  std::unique_ptr<EncodableValue> decoded = codec.DecodeMessage(bytes);
  ASSERT_NE(decoded, nullptr);
  // A NaN cannot be compared as a value, so the decoded one is encoded again: the message must
  // come back bit for bit, here with the quiet NaN's ending f8 7f.
  if (IsNaN(value)) {
    EXPECT_EQ(ToHex(*codec.EncodeMessage(*decoded)), ToHex(bytes));
  } else {
    // Equality does not tell -0.0 from 0.0, so for the -0.0 vector the sign bit (the final byte
    // 80) is checked by the encoding comparison above and not here.
    EXPECT_EQ(*decoded, value);
    // The alternative must survive too: 1 sent with type 03 comes back as int32_t, and 1 sent with
    // type 04 as int64_t.
    EXPECT_EQ(decoded->index(), value.index());
  }
}

TEST(StandardMessageCodecVectors, EncodesAsFlutterAndRoundTrips) {
  // The returned table lives until the loop ends, so the reference to each element stays valid.
  for (const MessageVector& vector : ReferenceVectors()) {
    // The helper's failures do not know which vector they belong to; the trace adds its name to
    // them.
    SCOPED_TRACE(vector.name);
    ExpectEncodesAndRoundTrips(vector.value, Hex(vector.hex));
  }
}

// A message too long to spell out, described by its head and one repeated byte. This works just
// for values whose content is the same byte throughout, such as a string of one letter or a list
// of nulls.
struct LongVector {
  const char* name;
  EncodableValue value;
  const char* head;  // The type byte and the size.
  uint8_t fill;      // Every byte after the head.
  // The length of the whole message, head included: 253 letters after a 2-byte head make 255, 254
  // after a 4-byte head make 258, and 65536 after a 6-byte head make 65542.
  size_t length;
};

TEST(StandardMessageCodecVectors, LongValuesUseTheWiderSizeForms) {
  // The sizes stand on both sides of each limit. 253 is the last that fits the single size byte;
  // 254 needs fe and two little-endian bytes (fe 00); 65535 is the last of that form; 65536 needs
  // ff and four bytes (00 00 01 00). In the list of nulls the fill 0x00 is the type byte of null,
  // so 254 elements take exactly 254 bytes.
  const LongVector vectors[] = {
      {"string 253 x 'a'", EncodableValue(std::string(253, 'a')), "07 fd", 0x61, 255},
      {"string 254 x 'a'", EncodableValue(std::string(254, 'a')), "07 fe fe 00", 0x61, 258},
      {"string 65535 x 'a'", EncodableValue(std::string(65535, 'a')), "07 fe ff ff", 0x61, 65539},
      {"string 65536 x 'a'", EncodableValue(std::string(65536, 'a')), "07 ff 00 00 01 00", 0x61,
       65542},
      {"uint8list 253 zeros", EncodableValue(std::vector<uint8_t>(253)), "08 fd", 0x00, 255},
      {"uint8list 254 zeros", EncodableValue(std::vector<uint8_t>(254)), "08 fe fe 00", 0x00, 258},
      {"uint8list 65535 zeros", EncodableValue(std::vector<uint8_t>(65535)), "08 fe ff ff", 0x00,
       65539},
      {"uint8list 65536 zeros", EncodableValue(std::vector<uint8_t>(65536)), "08 ff 00 00 01 00",
       0x00, 65542},
      {"list of 254 nulls", EncodableValue(EncodableList(254)), "0c fe fe 00", 0x00, 258},
  };
  const StandardMessageCodec& codec = StandardMessageCodec::GetInstance();
  for (const LongVector& vector : vectors) {
    SCOPED_TRACE(vector.name);
    std::vector<uint8_t> expected = Hex(vector.head);
    // resize keeps the head and appends the fill byte until the message has its full length: 07 fe
    // fe 00 grows from 4 to 258 bytes by 254 times 0x61.
    expected.resize(vector.length, vector.fill);

    std::unique_ptr<std::vector<uint8_t>> encoded = codec.EncodeMessage(vector.value);
    // The size is asserted first because the failure text below takes six bytes from the start and
    // the last one; with the right length, at least 255 here, they exist.
    ASSERT_EQ(encoded->size(), vector.length);
    // EXPECT_TRUE instead of EXPECT_EQ keeps a failure from printing up to 64 KiB. The six bytes
    // shown cover the longest head, as in 07 ff 00 00 01 00, and the unary plus prints the last
    // byte as a number instead of a character.
    EXPECT_TRUE(*encoded == expected) << "head " << ToHex({encoded->begin(), encoded->begin() + 6})
                                      << ", last " << +encoded->back();

    std::unique_ptr<EncodableValue> decoded = codec.DecodeMessage(expected);
    ASSERT_NE(decoded, nullptr);
    // Compared inside EXPECT_TRUE for the same reason: a failure should not print the long value.
    EXPECT_TRUE(*decoded == vector.value);
  }
}

// Flutter's C++ writer leaves out the padding of an empty typed list; Dart writes it and every
// reader skips it. Our wrapper writes it, and reads both forms; built against a real SDK, the
// writer is Flutter's (ORVIK_REAL_FLUTTER_SDK).
struct EmptyTypedListVector {
  // One empty typed list, alone or inside a list, with its two possible encodings. The padded form
  // is present in each row, the unpadded one may be null.
  const char* name;
  EncodableValue value;
  // Null for the rows where the empty typed list stands between other elements. There the padding
  // cannot just be left out: a reader that skips to the next boundary would take the first bytes
  // of the following element for it. Code using this field must test it first.
  const char* flutter_cpp_hex;
  const char* padded_hex;
};

TEST(StandardMessageCodecVectors, EmptyTypedListsArePaddedAndReadEitherWay) {
  // The padding runs up to the element size, counted from the message start. A lone int32 list has
  // its size end at offset 2 and takes two zeros to reach 4; a lone int64 list takes six to reach
  // 8. In the nested rows the size ends at offset 5, so three zeros lead to offset 8 for both
  // int32 and float64 elements.
  const EmptyTypedListVector vectors[] = {
      {"int32list empty", EncodableValue(std::vector<int32_t>{}), "09 00", "09 00 00 00"},
      {"int64list empty", EncodableValue(std::vector<int64_t>{}), "0a 00",
       "0a 00 00 00 00 00 00 00"},
      {"float32list empty", EncodableValue(std::vector<float>{}), "0e 00", "0e 00 00 00"},
      {"float64list empty", EncodableValue(std::vector<double>{}), "0b 00",
       "0b 00 00 00 00 00 00 00"},
      {"list [null, int32list [], 7]",
       List({EncodableValue(), EncodableValue(std::vector<int32_t>{}), EncodableValue(7)}), nullptr,
       "0c 03 00 09 00 00 00 00 03 07 00 00 00"},
      {"list [null, float64list [], 7]",
       List({EncodableValue(), EncodableValue(std::vector<double>{}), EncodableValue(7)}), nullptr,
       "0c 03 00 0b 00 00 00 00 03 07 00 00 00"},
  };
  const StandardMessageCodec& codec = StandardMessageCodec::GetInstance();
  for (const EmptyTypedListVector& vector : vectors) {
    SCOPED_TRACE(vector.name);
#if ORVIK_REAL_FLUTTER_SDK
    // Rows without an unpadded form have no expected writer output in this build, so they are
    // checked by decoding alone.
    if (vector.flutter_cpp_hex) {
      EXPECT_EQ(ToHex(*codec.EncodeMessage(vector.value)), vector.flutter_cpp_hex);
    }
    // The padded form is read but not compared with the writer's output, which has no padding in
    // this build.
    EXPECT_EQ(*codec.DecodeMessage(Hex(vector.padded_hex)), vector.value);
#else
    // Here the padded form is the writer's own output, so the helper can check encoding and
    // decoding together.
    ExpectEncodesAndRoundTrips(vector.value, Hex(vector.padded_hex));
#endif
    // Reading the unpadded form is checked in both builds. The message ends right after the size,
    // so the reader must accept that there are no padding bytes left to skip.
    if (vector.flutter_cpp_hex) {
      std::unique_ptr<EncodableValue> decoded = codec.DecodeMessage(Hex(vector.flutter_cpp_hex));
      ASSERT_NE(decoded, nullptr);
      EXPECT_EQ(*decoded, vector.value);
      // The index tells which element type the empty list has, so 09 00 must give an int32 list
      // and 0e 00 a float list.
      EXPECT_EQ(decoded->index(), vector.value.index());
    }
  }
}

// Which integer alternative is written follows the stored type, never the value.
TEST(StandardMessageCodecVectors, IntegerWidthFollowsTheStoredAlternative) {
  const StandardMessageCodec& codec = StandardMessageCodec::GetInstance();
  // 42 would fit the four bytes of type 03, but it is stored as int64_t and so takes type 04 and
  // eight bytes. Choosing the narrower form by value would change the type the receiver sees.
  EXPECT_EQ(ToHex(*codec.EncodeMessage(EncodableValue(int64_t{42}))), "04 2a 00 00 00 00 00 00 00");
  std::unique_ptr<EncodableValue> decoded = codec.DecodeMessage(Hex("04 2a 00 00 00 00 00 00 00"));
  ASSERT_NE(decoded, nullptr);
  // The reader must not narrow either: type 04 gives int64_t even for a value that fits int32_t.
  EXPECT_TRUE(std::holds_alternative<int64_t>(*decoded));
  EXPECT_EQ(decoded->LongValue(), 42);
}

}  // namespace
