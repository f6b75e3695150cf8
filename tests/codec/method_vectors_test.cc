// Method calls and reply envelopes as Flutter's own C++ codec writes them, and how replies are
// handed to a method result.

#include <flutter/encodable_value.h>
#include <flutter/method_call.h>
#include <flutter/standard_method_codec.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codec_test_util.h"

namespace {

using flutter::EncodableValue;
using flutter::MethodCall;
using flutter::StandardMethodCodec;
using orvik_test::Hex;
using orvik_test::List;
using orvik_test::RecordingResult;
using orvik_test::Str;
using orvik_test::ToHex;
using Outcome = RecordingResult::Outcome;

// One row checks both directions: the call built from method and arguments must encode to hex, and
// hex must decode back to that call. The encoder check compares text, so hex has to be spelled the
// way ToHex prints bytes: lowercase pairs with one space between them.
struct CallVector {
  const char* name;
  const char* method;
  std::optional<EncodableValue> arguments;  // None: the call is made without an arguments object.
  const char* hex;
};

// A call is two standard values back to back, the method name as a string and then the arguments,
// with no count or length around them. In hello(["count", 42]), 07 05 opens the five-byte name, 0c
// 02 a list of two, 07 05 the string "count", and 03 2a 00 00 00 is int32 42 with the low byte
// first.
TEST(StandardMethodCodecVectors, MethodCallsEncodeAsFlutterAndDecodeBack) {
  // In the hi(1.0) row the name fills offsets 0 to 3 and the type byte 06 sits at 4. The eight
  // bytes of the double must start at a multiple of 8 from the message start, so three zeros fill
  // offsets 5 to 7.
  const CallVector vectors[] = {
      {"hello(null) via nullptr args", "hello", std::nullopt, "07 05 68 65 6c 6c 6f 00"},
      {"hello(null) via EncodableValue()", "hello", EncodableValue(), "07 05 68 65 6c 6c 6f 00"},
      {"hello(\"world\")", "hello", Str("world"), "07 05 68 65 6c 6c 6f 07 05 77 6f 72 6c 64"},
      {"hello([\"count\", 42])", "hello", List({Str("count"), EncodableValue(42)}),
       "07 05 68 65 6c 6c 6f 0c 02 07 05 63 6f 75 6e 74 03 2a 00 00 00"},
      {"hello([42, \"world\"])", "hello", List({EncodableValue(42), Str("world")}),
       "07 05 68 65 6c 6c 6f 0c 02 03 2a 00 00 00 07 05 77 6f 72 6c 64"},
      {"hi(1.0) (double padded relative to message start)", "hi", EncodableValue(1.0),
       "07 02 68 69 06 00 00 00 00 00 00 00 00 00 f0 3f"},
      {"resize([\"flutter/test\", 3])", "resize", List({Str("flutter/test"), EncodableValue(3)}),
       "07 06 72 65 73 69 7a 65 0c 02 07 0c 66 6c 75 74 74 65 72 2f 74 65 73 74 03 03 00 00 00"},
      {"overflow([\"flutter/test\", true])", "overflow",
       List({Str("flutter/test"), EncodableValue(true)}),
       "07 08 6f 76 65 72 66 6c 6f 77 0c 02 07 0c 66 6c 75 74 74 65 72 2f 74 65 73 74 01"},
      {"empty method name \"\"", "", EncodableValue(), "07 00 00"},
  };
  const StandardMethodCodec& codec = StandardMethodCodec::GetInstance();
  for (const CallVector& vector : vectors) {
    SCOPED_TRACE(vector.name);
    // The row is const and the call takes ownership of its arguments, so the value is copied into
    // a new object. A null pointer and a null value are different inputs here, yet the first two
    // rows expect the same single 00 for them.
    auto arguments =
        vector.arguments ? std::make_unique<EncodableValue>(*vector.arguments) : nullptr;
    MethodCall<EncodableValue> call(vector.method, std::move(arguments));
    std::unique_ptr<std::vector<uint8_t>> encoded = codec.EncodeMethodCall(call);
    // This has to stop the test, since the next check dereferences the pointer.
    ASSERT_NE(encoded, nullptr);
    EXPECT_EQ(ToHex(*encoded), vector.hex);

    // Decoding starts from the row's hex and not from the bytes just encoded, so a mistake in the
    // encoder cannot hide one in the decoder.
    std::unique_ptr<MethodCall<EncodableValue>> decoded = codec.DecodeMethodCall(Hex(vector.hex));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->method_name(), vector.method);
    ASSERT_NE(decoded->arguments(), nullptr);
    // The row made without arguments comes back with a null value object, which is why a missing
    // value is compared as EncodableValue().
    EXPECT_EQ(*decoded->arguments(), vector.arguments.value_or(EncodableValue()));
  }
}

struct SuccessVector {
  const char* name;
  std::optional<EncodableValue> result;  // None: success without a result object.
  const char* hex;
};

// A success envelope is the flag byte 00 followed by one value. The flag counts towards alignment:
// for the double 1.0 the type byte 06 is at offset 1, so six zeros fill offsets 2 to 7 before the
// payload.
TEST(StandardMethodCodecVectors, SuccessEnvelopesEncodeAsFlutterAndReachTheResult) {
  const SuccessVector vectors[] = {
      {"no result (nullptr)", std::nullopt, "00 00"},
      {"null value", EncodableValue(), "00 00"},
      {"int32 42", EncodableValue(42), "00 03 2a 00 00 00"},
      {"\"hello\"", Str("hello"), "00 07 05 68 65 6c 6c 6f"},
      {"[\"count\", 42]", List({Str("count"), EncodableValue(42)}),
       "00 0c 02 07 05 63 6f 75 6e 74 03 2a 00 00 00"},
      {"double 1.0 (pad relative to envelope start)", EncodableValue(1.0),
       "00 06 00 00 00 00 00 00 00 00 00 00 00 00 f0 3f"},
      {"true", EncodableValue(true), "00 01"},
  };
  const StandardMethodCodec& codec = StandardMethodCodec::GetInstance();
  for (const SuccessVector& vector : vectors) {
    SCOPED_TRACE(vector.name);
    // The pointer refers into the row itself, which outlives both the encoding and the comparison
    // below.
    const EncodableValue* result = vector.result ? &*vector.result : nullptr;
    std::unique_ptr<std::vector<uint8_t>> encoded = codec.EncodeSuccessEnvelope(result);
    ASSERT_NE(encoded, nullptr);
    EXPECT_EQ(ToHex(*encoded), vector.hex);

    // A new recorder for each row keeps the call count and the stored value from carrying over.
    RecordingResult recorded;
    ASSERT_TRUE(
        codec.DecodeAndProcessResponseEnvelope(encoded->data(), encoded->size(), &recorded));
    // A reply must complete its result exactly once.
    EXPECT_EQ(recorded.calls, 1);
    EXPECT_EQ(recorded.outcome, Outcome::kSuccess);
    // A null result arrives as success without a value.
    if (result && !result->IsNull()) {
      ASSERT_TRUE(recorded.value.has_value());
      EXPECT_EQ(*recorded.value, *result);
    } else {
      EXPECT_FALSE(recorded.value.has_value());
    }
  }
}

struct ErrorVector {
  const char* name;
  const char* code;
  const char* message;
  std::optional<EncodableValue> details;  // None: no details object.
  const char* hex;
};

// An error envelope is the flag byte 01 followed by three values: code, message and details.
TEST(StandardMethodCodecVectors, ErrorEnvelopesEncodeAsFlutterAndReachTheResult) {
  // Empty strings are treated differently by position. An empty code stays a string, 07 00, while
  // an empty message is written as null, 00, so the row with code "" gives 01, 07 00, 00, 00.
  // Missing details and an explicit null value both end in 00.
  const ErrorVector vectors[] = {
      {"code \"errorCode\" only", "errorCode", "", std::nullopt,
       "01 07 09 65 72 72 6f 72 43 6f 64 65 00 00"},
      {"\"errorCode\", \"something failed\", [\"a\", 42]", "errorCode", "something failed",
       List({Str("a"), EncodableValue(42)}),
       "01 07 09 65 72 72 6f 72 43 6f 64 65 07 10 73 6f 6d 65 74 68 69 6e 67 20 66 61 69 6c 65 "
       "64 0c 02 07 01 61 03 2a 00 00 00"},
      {"\"error\", message empty, details [\"a\",42]", "error", "",
       List({Str("a"), EncodableValue(42)}),
       "01 07 05 65 72 72 6f 72 00 0c 02 07 01 61 03 2a 00 00 00"},
      {"code \"\" only", "", "", std::nullopt, "01 07 00 00 00"},
      {"\"error\" only", "error", "", std::nullopt, "01 07 05 65 72 72 6f 72 00 00"},
      {"\"error\", \"message\"", "error", "message", std::nullopt,
       "01 07 05 65 72 72 6f 72 07 07 6d 65 73 73 61 67 65 00"},
      {"\"error\", \"message\", details = explicit null value", "error", "message",
       EncodableValue(), "01 07 05 65 72 72 6f 72 07 07 6d 65 73 73 61 67 65 00"},
  };
  const StandardMethodCodec& codec = StandardMethodCodec::GetInstance();
  for (const ErrorVector& vector : vectors) {
    SCOPED_TRACE(vector.name);
    const EncodableValue* details = vector.details ? &*vector.details : nullptr;
    std::unique_ptr<std::vector<uint8_t>> encoded =
        codec.EncodeErrorEnvelope(vector.code, vector.message, details);
    ASSERT_NE(encoded, nullptr);
    EXPECT_EQ(ToHex(*encoded), vector.hex);

    RecordingResult recorded;
    ASSERT_TRUE(
        codec.DecodeAndProcessResponseEnvelope(encoded->data(), encoded->size(), &recorded));
    EXPECT_EQ(recorded.calls, 1);
    EXPECT_EQ(recorded.outcome, Outcome::kError);
    EXPECT_EQ(recorded.error_code, vector.code);
    // The null written for an empty message must reach the result as an empty string again.
    EXPECT_EQ(recorded.error_message, vector.message);
    // Details follow the same rule as a success value: null, whether absent or explicit, is
    // recorded as no value.
    if (details && !details->IsNull()) {
      ASSERT_TRUE(recorded.value.has_value());
      EXPECT_EQ(*recorded.value, *details);
    } else {
      EXPECT_FALSE(recorded.value.has_value());
    }
  }
}

// Replies as other platforms send them, read into a method result.
struct ReplyVector {
  const char* name;
  const char* hex;
  // The expected return value of the decoder. False also means that the result must not be called.
  bool accepted;
  Outcome outcome;
  // Holds the success value or, for an error, its details.
  std::optional<EncodableValue> value;
  const char* error_code;
  const char* error_message;
};

TEST(StandardMethodCodecVectors, ReceivedRepliesReachTheResult) {
  // The stack trace rows show that decoding stops after the details: in 01, "e", "m", 00, "st" the
  // trailing string 07 02 73 74 is neither reported nor a reason to refuse the reply.
  const ReplyVector vectors[] = {
      {"success null", "00 00", true, Outcome::kSuccess, std::nullopt, "", ""},
      {"success 42", "00 03 2a 00 00 00", true, Outcome::kSuccess, EncodableValue(42), "", ""},
      {"error without message/details", "01 07 05 65 72 72 6f 72 00 00", true, Outcome::kError,
       std::nullopt, "error", ""},
      {"error with a 4th element (stack trace)", "01 07 01 65 07 01 6d 00 07 02 73 74", true,
       Outcome::kError, std::nullopt, "e", "m"},
      {"error with details, then a stack trace", "01 07 01 65 07 01 6d 03 2a 00 00 00 07 02 73 74",
       true, Outcome::kError, EncodableValue(42), "e", "m"},
      {"unknown envelope flag 0x02", "02 00", false, Outcome::kNone, std::nullopt, "", ""},
  };
  const StandardMethodCodec& codec = StandardMethodCodec::GetInstance();
  for (const ReplyVector& vector : vectors) {
    SCOPED_TRACE(vector.name);
    std::vector<uint8_t> bytes = Hex(vector.hex);
    RecordingResult recorded;
    // Refusal is an expected outcome in the last row, so this check does not stop the test and the
    // recorder is still examined afterwards.
    EXPECT_EQ(codec.DecodeAndProcessResponseEnvelope(bytes.data(), bytes.size(), &recorded),
              vector.accepted);
    EXPECT_EQ(recorded.calls, vector.accepted ? 1 : 0);
    EXPECT_EQ(recorded.outcome, vector.outcome);
    EXPECT_EQ(recorded.value, vector.value);
    EXPECT_EQ(recorded.error_code, vector.error_code);
    EXPECT_EQ(recorded.error_message, vector.error_message);
  }
}

}  // namespace
