// Bytes from outside the process: odd but valid forms are read as Flutter's readers read them,
// and malformed ones fail as a whole, without crashing and without allocating for sizes that
// the bytes do not back.

#include <flutter/encodable_value.h>
#include <flutter/standard_message_codec.h>
#include <flutter/standard_method_codec.h>
#include <gtest/gtest.h>

#include <string>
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

struct MalformedVector {
  const char* name;
  std::string hex;
};

std::vector<MalformedVector> MalformedMessages() {
  return {
      {"unknown type byte 0x0f", "0f"},
      {"unknown type byte 0xff", "ff"},
      {"unknown type inside a list", "0c 02 00 0f"},
      {"unknown type as a map value", "0d 01 07 01 61 80"},
      {"int32 cut short", "03 2a 00"},
      {"int64 cut short", "04 01 00 00 00 00 00 00"},
      {"double without its bytes", "06 00 00 00 f0"},
      {"two-byte size cut short", "07 fe 05"},
      {"four-byte size cut short", "07 ff 01 00"},
      {"string longer than the message", "07 05 68 65 6c"},
      {"string of 65535 bytes with 3 present", "07 fe ff ff 61 61 61"},
      {"string of 4 GiB", "07 ff ff ff ff ff 61 62 63"},
      {"large int of 4 GiB", "05 ff ff ff ff ff 31"},
      {"uint8list of 4 GiB", "08 ff ff ff ff ff 00 01 02"},
      {"int32list of 4 Gi elements", "09 ff ff ff ff ff 00 00 00 01 00 00 00"},
      {"int64list of 4 Gi elements", "0a ff ff ff ff ff 00 00 01 00 00 00 00 00 00 00"},
      {"float64list of 4 Gi elements", "0b ff ff ff ff ff 00 00 00 00 00 00 00 00 f0 3f"},
      {"float32list of 4 Gi elements", "0e ff ff ff ff ff 00 00 00 00 80 3f"},
      {"typed list with a partial last element", "09 02 00 00 01 00 00 00 02 00"},
      {"list of 4 Gi elements", "0c ff ff ff ff ff 00 00 00"},
      {"map of 4 Gi entries", "0d ff ff ff ff ff 00 00 01 02"},
      {"list one element short", "0c 03 00 01"},
      {"map entry without its value", "0d 01 07 01 61"},
      {"lists nested 100000 deep", Repeat("0c 01", 100000) + "00"},
      {"maps nested 100000 deep", Repeat("0d 01 00", 100000) + "00"},
      {"nesting one level too deep", Repeat("0c 01", 256) + "00"},
  };
}

// The largest allocation stays far below what the forged sizes ask for (4 GiB elements).
constexpr size_t kAllocationBound = 256 * 1024;

TEST(MalformedInput, MalformedMessagesFailAsAWhole) {
  const StandardMessageCodec& codec = StandardMessageCodec::GetInstance();
  for (const MalformedVector& vector : MalformedMessages()) {
    SCOPED_TRACE(vector.name);
    std::vector<uint8_t> bytes = Hex(vector.hex);
    orvik_test::ResetLargestAllocation();
    EXPECT_EQ(codec.DecodeMessage(bytes), nullptr);
    EXPECT_LT(orvik_test::LargestAllocation(), kAllocationBound);
  }
}

// The same malformed values as method arguments and as reply values.
TEST(MalformedInput, MalformedCallsAndRepliesFailAndLeaveTheResultAlone) {
  const StandardMethodCodec& codec = StandardMethodCodec::GetInstance();
  for (const MalformedVector& vector : MalformedMessages()) {
    SCOPED_TRACE(vector.name);
    std::vector<uint8_t> call = Hex("07 01 6d " + vector.hex);
    orvik_test::ResetLargestAllocation();
    EXPECT_EQ(codec.DecodeMethodCall(call), nullptr);
    EXPECT_LT(orvik_test::LargestAllocation(), kAllocationBound);
    for (const std::string& reply : {"00 " + vector.hex, "01 07 01 65 00 " + vector.hex}) {
      std::vector<uint8_t> bytes = Hex(reply);
      RecordingResult result;
      orvik_test::ResetLargestAllocation();
      EXPECT_FALSE(codec.DecodeAndProcessResponseEnvelope(bytes.data(), bytes.size(), &result));
      EXPECT_LT(orvik_test::LargestAllocation(), kAllocationBound);
      EXPECT_EQ(result.calls, 0);
    }
  }
}

TEST(MalformedInput, NestingUpToTheLimitIsRead) {
  EncodableValue expected;
  for (int i = 0; i < 255; ++i) {
    expected = List({expected});
  }
  const StandardMessageCodec& codec = StandardMessageCodec::GetInstance();
  // A failed decode must leave nothing behind that limits the next one.
  ASSERT_EQ(codec.DecodeMessage(Hex(Repeat("0c 01", 100000) + "00")), nullptr);
  std::unique_ptr<EncodableValue> decoded = codec.DecodeMessage(Hex(Repeat("0c 01", 255) + "00"));
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(*decoded, expected);
  EXPECT_EQ(*codec.EncodeMessage(expected), Hex(Repeat("0c 01", 255) + "00"));
}

struct TruncationSource {
  const char* name;
  EncodableValue value;
};

// Every strict prefix of these lacks bytes that its sizes promise.
TEST(MalformedInput, EveryTruncationFails) {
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
      EXPECT_EQ(message_codec.DecodeMessage(bytes.data(), length), nullptr);
    }
  }

  const StandardMethodCodec& method_codec = StandardMethodCodec::GetInstance();
  std::vector<uint8_t> call = Hex("07 05 68 65 6c 6c 6f 0c 02 07 05 63 6f 75 6e 74 03 2a 00 00 00");
  ASSERT_NE(method_codec.DecodeMethodCall(call), nullptr);
  for (size_t length = 0; length < call.size(); ++length) {
    SCOPED_TRACE("method call cut to " + std::to_string(length));
    EXPECT_EQ(method_codec.DecodeMethodCall(call.data(), length), nullptr);
  }

  const char* replies[] = {
      "00 0c 02 07 05 63 6f 75 6e 74 03 2a 00 00 00",
      "01 07 09 65 72 72 6f 72 43 6f 64 65 07 10 73 6f 6d 65 74 68 69 6e 67 20 66 61 69 6c 65 64 "
      "0c 02 07 01 61 03 2a 00 00 00",
  };
  for (const char* hex : replies) {
    std::vector<uint8_t> reply = Hex(hex);
    for (size_t length = 0; length < reply.size(); ++length) {
      SCOPED_TRACE(std::string(hex).substr(0, 2) + " reply cut to " + std::to_string(length));
      RecordingResult result;
      EXPECT_FALSE(method_codec.DecodeAndProcessResponseEnvelope(reply.data(), length, &result));
      EXPECT_EQ(result.calls, 0);
    }
  }
}

TEST(MalformedInput, CallsWithoutAStringNameFail) {
  const char* calls[] = {"", "00 00", "03 2a 00 00 00 00", "0c 00 00", "05 01 6d 00"};
  const StandardMethodCodec& codec = StandardMethodCodec::GetInstance();
  for (const char* hex : calls) {
    SCOPED_TRACE(hex);
    std::unique_ptr<flutter::MethodCall<EncodableValue>> call = codec.DecodeMethodCall(Hex(hex));
    if (std::string(hex) == "05 01 6d 00") {
      // Type 5 reads as a string everywhere, a method name included.
      ASSERT_NE(call, nullptr);
      EXPECT_EQ(call->method_name(), "m");
    } else {
      EXPECT_EQ(call, nullptr);
    }
  }
}

TEST(MalformedInput, RepliesOfTheWrongShapeFail) {
  const char* replies[] = {
      "",                               // Nothing at all.
      "02 00",                          // Unknown flag.
      "ff",                             // Unknown flag, nothing after it.
      "01 03 2a 00 00 00 00 00",        // Error code not a string.
      "01 00 00 00",                    // Error code null.
      "01 07 01 65 03 01 00 00 00 00",  // Error message not a string.
      "01 07 01 65 0c 00 00",           // Error message a list.
      "00",                             // Success without its value.
      "01 07 01 65 00",                 // Error without its details.
  };
  const StandardMethodCodec& codec = StandardMethodCodec::GetInstance();
  for (const char* hex : replies) {
    SCOPED_TRACE(hex);
    std::vector<uint8_t> bytes = Hex(hex);
    RecordingResult result;
    EXPECT_FALSE(codec.DecodeAndProcessResponseEnvelope(bytes.data(), bytes.size(), &result));
    EXPECT_EQ(result.calls, 0);
  }
}

}  // namespace
