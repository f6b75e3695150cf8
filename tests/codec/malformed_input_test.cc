// Bytes from outside the process: odd but valid forms are read as Flutter's readers read them,
// and malformed ones as the engine's wrapper reads them, taking the sizes the bytes give.

#include <flutter/encodable_value.h>
#include <flutter/standard_message_codec.h>
#include <flutter/standard_method_codec.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "allocation_probe.h"
#include "codec_test_util.h"

namespace {

using flutter::EncodableList;
using flutter::EncodableValue;
using flutter::StandardMessageCodec;
using flutter::StandardMethodCodec;
using orvik_test::Hex;
using orvik_test::List;
using orvik_test::RecordingResult;
using orvik_test::Str;

struct DecodeVector {
  const char* name;
  const char* hex;
  EncodableValue expected;
};

TEST(MalformedInput, UnusualButValidFormsAreRead) {
  const DecodeVector vectors[] = {
      {"empty input", "", EncodableValue()},
      {"padded empty Int32List", "09 00 00 00", EncodableValue(std::vector<int32_t>{})},
      {"unpadded empty Int32List", "09 00", EncodableValue(std::vector<int32_t>{})},
      {"unpadded empty Float64List", "0b 00", EncodableValue(std::vector<double>{})},
      {"list [null, Int32List [], 7] padded after the size",
       "0c 03 00 09 00 00 00 00 03 07 00 00 00",
       List({EncodableValue(), EncodableValue(std::vector<int32_t>{}), EncodableValue(7)})},
      {"type 5 (large int) read as string", "05 02 66 66", Str("ff")},
      {"trailing bytes ignored", "01 02", EncodableValue(true)},
  };
  const StandardMessageCodec& codec = StandardMessageCodec::GetInstance();
  for (const DecodeVector& vector : vectors) {
    SCOPED_TRACE(vector.name);
    std::unique_ptr<EncodableValue> decoded = codec.DecodeMessage(Hex(vector.hex));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(*decoded, vector.expected);
    EXPECT_EQ(decoded->index(), vector.expected.index());
  }
}

std::string Repeat(const std::string& hex, size_t times) {
  std::string result;
  for (size_t i = 0; i < times; ++i) {
    result += hex + " ";
  }
  return result;
}

// Malformed bytes decode as the engine's wrapper decodes them: a read past the end leaves zeros
// (the elements of a sized string or list are made first), an unknown type byte gives null, and
// the read goes on from there. This is what a host's handler gets. Like Flutter's, the reader
// believes a forged size: a string, typed list or list of 4 Gi elements is allocated (or throws
// std::bad_alloc, which no caller catches) and a map of 4 Gi entries is read 4 Gi times, so such
// sizes are left out here.
std::vector<DecodeVector> MalformedValues() {
  const EncodableValue null;
  return {
      {"unknown type byte 0x0f", "0f", null},
      {"unknown type byte 0xff", "ff", null},
      {"unknown type inside a list", "0c 02 00 0f", List({null, null})},
      {"unknown type as a map value", "0d 01 07 01 61 80", orvik_test::Map({{Str("a"), null}})},
      {"int32 cut short", "03 2a 00", EncodableValue(0)},
      {"int64 cut short", "04 01 00 00 00 00 00 00", EncodableValue(int64_t{0})},
      {"double without its bytes", "06 00 00 00 f0", EncodableValue(0.0)},
      {"two-byte size cut short", "07 fe 05", Str("")},
      {"four-byte size cut short", "07 ff 01 00", Str("")},
      {"string longer than the message", "07 05 68 65 6c", EncodableValue(std::string(5, '\0'))},
      {"string of 65535 bytes with 3 present", "07 fe ff ff 61 61 61",
       EncodableValue(std::string(65535, '\0'))},
      {"large int longer than the message", "05 03 31", EncodableValue(std::string(3, '\0'))},
      {"uint8list of 65535 bytes with 3 present", "08 fe ff ff 00 01 02",
       EncodableValue(std::vector<uint8_t>(65535))},
      {"typed list with a partial last element", "09 02 00 00 01 00 00 00 02 00",
       EncodableValue(std::vector<int32_t>{0, 0})},
      {"float64list of 300 elements with one present", "0b fe 2c 01 00 00 00 00 00 00 f0 3f",
       EncodableValue(std::vector<double>(300))},
      {"list longer than its bytes", "0c 03 00 01", List({null, EncodableValue(true), null})},
      {"list whose last element is cut short", "0c 02 01 03 07",
       List({EncodableValue(true), EncodableValue(0)})},
      {"map of 10 entries with one present", "0d 0a 07 01 61 01",
       orvik_test::Map({{Str("a"), EncodableValue(true)}, {null, null}})},
      {"map entry without its value", "0d 01 07 01 61", orvik_test::Map({{Str("a"), null}})},
  };
}

// The largest allocation of a message that forges no size stays with the sizes it gives.
constexpr size_t kAllocationBound = 256 * 1024;

TEST(MalformedInput, MalformedMessagesDecodeAsTheEnginesWrapperDecodesThem) {
  const StandardMessageCodec& codec = StandardMessageCodec::GetInstance();
  for (const DecodeVector& vector : MalformedValues()) {
    SCOPED_TRACE(vector.name);
    std::unique_ptr<EncodableValue> decoded = codec.DecodeMessage(Hex(vector.hex));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(*decoded, vector.expected);
    EXPECT_EQ(decoded->index(), vector.expected.index());
  }
}

// The same malformed values as method arguments and as reply values reach the handler and the
// result as they are.
TEST(MalformedInput, MalformedArgumentsAndRepliesReachTheirReceivers) {
  const StandardMethodCodec& codec = StandardMethodCodec::GetInstance();
  for (const DecodeVector& vector : MalformedValues()) {
    SCOPED_TRACE(vector.name);
    auto call = codec.DecodeMethodCall(Hex(std::string("07 01 6d ") + vector.hex));
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->method_name(), "m");
    EXPECT_EQ(*call->arguments(), vector.expected);

    std::vector<uint8_t> success = Hex(std::string("00 ") + vector.hex);
    RecordingResult result;
    EXPECT_TRUE(codec.DecodeAndProcessResponseEnvelope(success.data(), success.size(), &result));
    EXPECT_EQ(result.calls, 1);
    EXPECT_EQ(result.outcome, RecordingResult::Outcome::kSuccess);
    EXPECT_EQ(result.value.value_or(EncodableValue()), vector.expected);

    std::vector<uint8_t> error = Hex(std::string("01 07 01 65 00 ") + vector.hex);
    RecordingResult error_result;
    EXPECT_TRUE(codec.DecodeAndProcessResponseEnvelope(error.data(), error.size(), &error_result));
    EXPECT_EQ(error_result.outcome, RecordingResult::Outcome::kError);
    EXPECT_EQ(error_result.error_code, "e");
    EXPECT_EQ(error_result.value.value_or(EncodableValue()), vector.expected);
  }
}

TEST(MalformedInput, CallsAndEnvelopesTheCodecRefuses) {
  const StandardMethodCodec& codec = StandardMethodCodec::GetInstance();
  for (const char* hex : {"", "03 01 00 00 00 00", "00"}) {
    SCOPED_TRACE(hex);
    EXPECT_EQ(codec.DecodeMethodCall(Hex(hex)), nullptr) << "no method name";
  }
  std::vector<uint8_t> unknown = Hex("02 00");
  RecordingResult result;
  EXPECT_FALSE(codec.DecodeAndProcessResponseEnvelope(unknown.data(), unknown.size(), &result));
  EXPECT_EQ(result.calls, 0);
  // An error code or message that is no string is a misuse the wrapper does not survive.
  for (const char* hex : {"01 03 01 00 00 00 00 00", "01 07 01 65 03 01 00 00 00 00"}) {
    SCOPED_TRACE(hex);
    std::vector<uint8_t> bytes = Hex(hex);
    RecordingResult thrown;
    EXPECT_THROW(codec.DecodeAndProcessResponseEnvelope(bytes.data(), bytes.size(), &thrown),
                 std::bad_variant_access);
    EXPECT_EQ(thrown.calls, 0);
  }
}

// A forged size is allocated before the bytes are read, as Flutter's reader allocates it.
TEST(MalformedInput, AForgedSizeIsAllocatedAsItSays) {
  const StandardMessageCodec& codec = StandardMessageCodec::GetInstance();
  // Typed lists only: a string's buffer is allocated inside the C++ runtime's DLL, which the
  // probe does not see.
  for (const char* hex :
       {"08 ff 00 00 10 00 01", "0a ff 00 00 01 00 00 00 00 00 00 00 00 00 00 00"}) {
    SCOPED_TRACE(hex);
    orvik_test::ResetLargestAllocation();
    std::unique_ptr<EncodableValue> decoded = codec.DecodeMessage(Hex(hex));
    ASSERT_NE(decoded, nullptr);
    EXPECT_GE(orvik_test::LargestAllocation(), size_t{1} << 19) << "1 Mi bytes or 64 Ki int64s";
  }
}

TEST(MalformedInput, DeepNestingIsReadWithoutALimit) {
  EncodableValue expected;
  for (int i = 0; i < 1000; ++i) {
    expected = List({expected});
  }
  const StandardMessageCodec& codec = StandardMessageCodec::GetInstance();
  std::unique_ptr<EncodableValue> decoded = codec.DecodeMessage(Hex(Repeat("0c 01", 1000) + "00"));
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(*decoded, expected);
}

struct TruncationSource {
  const char* name;
  EncodableValue value;
};

// Every strict prefix decodes to some value without reading or allocating beyond its bytes.
TEST(MalformedInput, EveryTruncationDecodesWithinItsBytes) {
  const TruncationSource messages[] = {
      {"map with nested list and doubles",
       orvik_test::Map({{Str("a"), EncodableValue(3.14)},
                        {EncodableValue(3.14), List({Str("nested")})},
                        {EncodableValue(int64_t{-5}), EncodableValue(false)}})},
      {"typed lists in a list",
       List({EncodableValue(std::vector<int32_t>{42}), EncodableValue(std::vector<int64_t>{-1}),
             EncodableValue(std::vector<float>{1.0f}), EncodableValue(std::vector<double>{0.5}),
             EncodableValue(std::vector<uint8_t>{1, 2})})},
      {"string with a two-byte size", EncodableValue(std::string(300, 'x'))},
  };
  const StandardMessageCodec& message_codec = StandardMessageCodec::GetInstance();
  for (const TruncationSource& source : messages) {
    std::vector<uint8_t> bytes = *message_codec.EncodeMessage(source.value);
    std::unique_ptr<EncodableValue> whole = message_codec.DecodeMessage(bytes);
    ASSERT_NE(whole, nullptr) << source.name;
    EXPECT_EQ(*whole, source.value) << source.name;
    for (size_t length = 1; length < bytes.size(); ++length) {
      SCOPED_TRACE(std::string(source.name) + " cut to " + std::to_string(length));
      // A copy of exactly the prefix, so that a read beyond it would be a read out of bounds.
      std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + length);
      orvik_test::ResetLargestAllocation();
      std::unique_ptr<EncodableValue> decoded = message_codec.DecodeMessage(prefix);
      ASSERT_NE(decoded, nullptr);
      EXPECT_FALSE(*decoded == source.value);
      EXPECT_LT(orvik_test::LargestAllocation(), kAllocationBound);
    }
  }
  // A cut string keeps none of its text, only its size.
  std::vector<uint8_t> text = *message_codec.EncodeMessage(Str("hello"));
  EXPECT_EQ(*message_codec.DecodeMessage(text.data(), text.size() - 1),
            EncodableValue(std::string(5, '\0')));
}

}  // namespace
