/*
 * Answers method calls on the platform channel and runs the exit conversation with the Dart side.
 * HandleMessage decodes a call and replies once on each path that returns. A cancelable exit goes
 * through RequestAppExit, which sends its own request; when the answer comes, OnExitRequestAnswer
 * decides whether to call Quit on the engine delegate. A required exit calls Quit directly.
 * Malformed text is reported and ignored, while well-formed JSON of the wrong shape can stop the
 * process.
 */
#include "platform_handler.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "handle_checks.h"

namespace flutter_standin {
namespace {

constexpr char kExitRequestError[] = "ExitApplication error";
constexpr char kInvalidExitRequest[] = "Invalid application exit request";

std::vector<uint8_t> Encode(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  const char* text = buffer.GetString();
  return std::vector<uint8_t>(text, text + buffer.GetSize());
}

// The JSON message codec: exactly one JSON value, else nothing (and a line on standard error).
std::unique_ptr<rapidjson::Document> Decode(const std::vector<uint8_t>& bytes) {
  auto document = std::make_unique<rapidjson::Document>();
  // An empty vector may give a null data pointer; the parser gets a valid one and reports the
  // empty text as an error.
  static const char kNothing[] = "";
  const char* text = bytes.empty() ? kNothing : reinterpret_cast<const char*>(bytes.data());
  rapidjson::ParseResult result = document->Parse(text, bytes.size());
  if (result.IsError()) {
    std::fprintf(stderr, "Unable to parse JSON message:\n%s\n",
                 rapidjson::GetParseError_En(result.Code()));
    return nullptr;
  }
  return document;
}

// The JSON method codec's envelopes: [result] and [code, message, details].
std::vector<uint8_t> SuccessEnvelope(const char* exit_response) {
  // For "exit" the bytes are [{"response":"exit"}]. StringRef keeps the pointer without copying,
  // so the text must live until Encode; callers pass literals.
  rapidjson::Document envelope(rapidjson::kArrayType);
  auto& allocator = envelope.GetAllocator();
  rapidjson::Value result(rapidjson::kObjectType);
  result.AddMember("response", rapidjson::StringRef(exit_response), allocator);
  // PushBack moves result into the envelope and leaves it null, so it comes after the member is
  // added.
  envelope.PushBack(result, allocator);
  return Encode(envelope);
}

std::vector<uint8_t> ErrorEnvelope(const char* code, const char* message) {
  rapidjson::Document envelope(rapidjson::kArrayType);
  auto& allocator = envelope.GetAllocator();
  envelope.PushBack(rapidjson::StringRef(code), allocator);
  envelope.PushBack(rapidjson::StringRef(message), allocator);
  // The details are null but still take their place, as three elements mark an error.
  envelope.PushBack(rapidjson::Value(), allocator);
  return Encode(envelope);
}

// RapidJSON's member look-up asserts an object; the engine, built without asserts, reads on.
const rapidjson::Value& RequireObject(const rapidjson::Value* value, const char* what) {
  if (!value || !value->IsObject()) FailLoudly("the platform channel", what);
  return *value;
}

// What the engine's result handler of "System.requestAppExit" does with the Dart side's answer:
// its only handler is for success.
void OnExitRequestAnswer(const std::vector<uint8_t>& reply, const std::function<void()>& quit) {
  if (reply.empty()) return;  // Not implemented.
  std::unique_ptr<rapidjson::Document> envelope = Decode(reply);
  if (!envelope || !envelope->IsArray()) return;
  // Three elements mean the Dart side reported an error: the answer is dropped and the application
  // keeps running.
  if (envelope->Size() == 3) {
    if (!(*envelope)[0].IsString() || !(*envelope)[1].IsString()) {
      FailLoudly("the platform channel", "an error envelope whose code or message is no string");
    }
    return;
  }
  if (envelope->Size() != 1) return;
  const rapidjson::Value& answer = (*envelope)[0];
  if (answer.IsNull()) FailLoudly("the platform channel", "a null answer to System.requestAppExit");
  const rapidjson::Value& result =
      RequireObject(&answer, "an answer to System.requestAppExit that is no JSON object");
  auto response = result.FindMember("response");
  if (response == result.MemberEnd() || !response->value.IsString()) {
    std::fprintf(stderr, "Application request response did not contain a valid response value\n");
    return;
  }
  // Only "exit" quits; another string, such as "cancel", leaves the application running.
  if (std::strcmp(response->value.GetString(), "exit") == 0) quit();
}

// The arguments of "System.exitApplication": whether the exit may be cancelled, and the code;
// nothing when they are not a type name and a 32-bit exit code.
struct ExitRequest {
  bool cancelable;
  // A negative code keeps its bits: -1 is stored as 4294967295.
  UINT exit_code;
};
std::optional<ExitRequest> ReadExitRequest(const rapidjson::Value& call) {
  auto args = call.FindMember("args");
  // A missing or null args stops the process, whereas a wrong type or exitCode inside it is
  // answered with an error envelope.
  const rapidjson::Value& arguments =
      RequireObject(args == call.MemberEnd() || args->value.IsNull() ? nullptr : &args->value,
                    "System.exitApplication without an arguments object");
  auto type = arguments.FindMember("type");
  auto code = arguments.FindMember("exitCode");
  if (type == arguments.MemberEnd() || !type->value.IsString() || code == arguments.MemberEnd() ||
      !code->value.IsInt()) {
    return std::nullopt;
  }
  // "required", and any name the engine does not know, which it takes as required.
  return ExitRequest{std::strcmp(type->value.GetString(), "cancelable") == 0,
                     static_cast<UINT>(code->value.GetInt())};
}

}  // namespace

void PlatformHandler::HandleMessage(const std::vector<uint8_t>& bytes,
                                    const PlatformHandlerDelegate::ReplyFunction& reply) {
  std::unique_ptr<rapidjson::Document> call = Decode(bytes);
  // Points into the document, so call must stay alive while method is compared.
  const char* method = nullptr;
  if (call) {
    // Unparsable text skips this and gets an empty reply; JSON that parses but is no object, such
    // as [1], stops the process.
    RequireObject(call.get(), "a method call that is no JSON object");
    auto found = call->FindMember("method");
    if (found != call->MemberEnd() && found->value.IsString()) method = found->value.GetString();
  }
  if (!method) {
    std::fprintf(stderr,
                 "Unable to construct method call from message on channel flutter/platform\n");
    reply({});
  } else if (std::strcmp(method, "System.exitApplication") == 0) {
    std::optional<ExitRequest> request = ReadExitRequest(*call);
    if (!request) {
      reply(ErrorEnvelope(kExitRequestError, kInvalidExitRequest));
    } else if (request->cancelable) {
      // The Dart side decides later, so this call is answered "cancel" for now; an answer of
      // "exit" then calls Quit with the same code.
      RequestAppExit(std::nullopt, request->exit_code);
      reply(SuccessEnvelope("cancel"));
    } else {
      engine_->Quit(std::nullopt, request->exit_code);
      reply(SuccessEnvelope("exit"));
    }
  } else if (std::strcmp(method, "System.initializationComplete") == 0) {
    rapidjson::Document envelope(rapidjson::kArrayType);
    // Success without a value: [null].
    envelope.PushBack(rapidjson::Value(), envelope.GetAllocator());
    reply(Encode(envelope));
  } else {
    reply({});  // Not implemented, as are the clipboard and sounds here.
  }
}

void PlatformHandler::RequestAppExit(std::optional<LifecycleManager::CloseMessage> close,
                                     UINT exit_code) {
  // Builds {"method":"System.requestAppExit","args":{"type":"cancelable"}}. The exit code is not
  // sent; it waits in the callback.
  rapidjson::Document call(rapidjson::kObjectType);
  auto& allocator = call.GetAllocator();
  rapidjson::Value arguments(rapidjson::kObjectType);
  arguments.AddMember("type", "cancelable", allocator);
  call.AddMember("method", "System.requestAppExit", allocator);
  call.AddMember("args", arguments, allocator);
  // Copied so that the callback does not hold this handler: only the delegate must still exist
  // when the answer arrives.
  PlatformHandlerDelegate* engine = engine_;
  engine_->SendPlatformMessageToDart(
      Encode(call), [engine, close, exit_code](const std::vector<uint8_t>& answer) {
        // Quit gets the held close back unchanged, or nullopt when the exit began with
        // System.exitApplication.
        OnExitRequestAnswer(answer, [engine, close, exit_code] { engine->Quit(close, exit_code); });
      });
}

}  // namespace flutter_standin
