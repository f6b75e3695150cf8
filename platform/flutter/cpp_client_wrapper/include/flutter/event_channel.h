/*
 * Turns a stream handler into a binary message handler that decodes method calls, drives the
 * stream and replies with an envelope. SetStreamHandler moves the handler into a closure on the
 * messenger; that closure passes a listen to Listen, which gives the handler a new Sink, and a
 * cancel to Cancel. Events then bypass the closure: the Sink encodes them and sends them on the
 * same channel name. A listening flag inside the closure keeps OnListen and OnCancel in
 * alternation.
 */
#ifndef FLUTTER_WRAPPER_EVENT_CHANNEL_H_
#define FLUTTER_WRAPPER_EVENT_CHANNEL_H_

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "binary_messenger.h"
#include "engine_method_result.h"
#include "event_sink.h"
#include "event_stream_handler.h"
#include "method_codec.h"

namespace flutter {

class EncodableValue;

// A channel of events to the Dart side. The Dart side's "listen" and "cancel" method calls start
// and stop the stream through the handler; events go out as success or error envelopes, and the
// end of the stream as an empty message.
template <typename T = EncodableValue>
class EventChannel {
 public:
  // Neither pointer is owned. The installed closure and its sinks keep using both, so messenger
  // and codec must outlive them, not just this object.
  EventChannel(BinaryMessenger* messenger, const std::string& name, const MethodCodec<T>* codec)
      : messenger_(messenger), name_(name), codec_(codec) {}
  ~EventChannel() = default;

  EventChannel(const EventChannel&) = delete;
  EventChannel& operator=(const EventChannel&) = delete;

  // Null removes the handler. The installed handler keeps what it needs, and whether the Dart
  // side listens, itself: the channel object may go once it is set, as plugins let it go.
  void SetStreamHandler(std::unique_ptr<StreamHandler<T>> handler) {
    if (!handler) {
      messenger_->SetMessageHandler(name_, nullptr);
      return;
    }
    // std::function needs a copyable callable, and a captured unique_ptr would make the lambda
    // move-only; hence the shared ownership.
    std::shared_ptr<StreamHandler<T>> shared_handler(handler.release());
    const MethodCodec<T>* codec = codec_;
    // Locals are captured instead of members, which would capture this and tie the closure to the
    // channel object's lifetime.
    const std::string name = name_;
    const BinaryMessenger* messenger = messenger_;
    // The flag belongs to the closure, so a newly set handler starts as not listening; mutable
    // lets the calls change it.
    messenger_->SetMessageHandler(
        name_, [shared_handler, codec, name, messenger, is_listening = false](
                   const uint8_t* message, size_t message_size, const BinaryReply& reply) mutable {
          std::unique_ptr<MethodCall<T>> call = codec->DecodeMethodCall(message, message_size);
          if (!call) {
            std::cerr << "Unable to construct method call from message on channel: " << name
                      << std::endl;
            reply(nullptr, 0);
            return;
          }
          std::unique_ptr<std::vector<uint8_t>> result;
          if (call->method_name() == "listen") {
            result = Listen(*shared_handler, *call, messenger, name, codec, &is_listening);
          } else if (call->method_name() == "cancel") {
            result = Cancel(*shared_handler, *call, codec, &is_listening);
          } else {
            // An empty reply is how a method channel says that a method is not implemented.
            reply(nullptr, 0);
            return;
          }
          // Sent after the handler has returned, so events it emits from within OnListen go out
          // before the answer to the listen.
          reply(result->data(), result->size());
        });
  }

 private:
  class Sink : public EventSink<T> {
   public:
    // The sink does not know the listening flag: it sends whatever it is given, even after a
    // cancel, so the handler itself has to stop using it.
    Sink(const BinaryMessenger* messenger, const std::string& name, const MethodCodec<T>* codec)
        : messenger_(messenger), name_(name), codec_(codec) {}

   protected:
    void SuccessInternal(const T* event = nullptr) override {
      auto bytes = codec_->EncodeSuccessEnvelope(event);
      messenger_->Send(name_, bytes->data(), bytes->size());
    }
    void ErrorInternal(const std::string& error_code, const std::string& error_message,
                       const T* error_details) override {
      auto bytes = codec_->EncodeErrorEnvelope(error_code, error_message, error_details);
      messenger_->Send(name_, bytes->data(), bytes->size());
    }
    void EndOfStreamInternal() override { messenger_->Send(name_, nullptr, 0); }

   private:
    const BinaryMessenger* messenger_;
    const std::string name_;
    const MethodCodec<T>* codec_;
  };

  static std::unique_ptr<std::vector<uint8_t>> Answer(
      const MethodCodec<T>* codec, const std::unique_ptr<StreamHandlerError<T>>& error) {
    // A null error means success and gives an envelope without a value.
    if (!error) return codec->EncodeSuccessEnvelope();
    return codec->EncodeErrorEnvelope(error->error_code, error->error_message,
                                      error->error_details.get());
  }

  // A listen while listening cancels the stream first.
  static std::unique_ptr<std::vector<uint8_t>> Listen(
      StreamHandler<T>& handler, const MethodCall<T>& call, const BinaryMessenger* messenger,
      const std::string& name, const MethodCodec<T>* codec, bool* is_listening) {
    // For listen, listen the handler sees OnListen, OnCancel with null arguments, OnListen. A
    // failed cancel is only logged, and the new listen goes ahead.
    if (*is_listening) {
      std::unique_ptr<StreamHandlerError<T>> error = handler.OnCancel(nullptr);
      if (error) {
        std::cerr << "Failed to cancel existing stream: " << error->error_code << ", "
                  << error->error_message << std::endl;
      }
    }
    *is_listening = true;
    // The flag is already set and stays so if OnListen returns an error, so a following cancel
    // still reaches OnCancel.
    return Answer(
        codec, handler.OnListen(call.arguments(), std::make_unique<Sink>(messenger, name, codec)));
  }

  static std::unique_ptr<std::vector<uint8_t>> Cancel(StreamHandler<T>& handler,
                                                      const MethodCall<T>& call,
                                                      const MethodCodec<T>* codec,
                                                      bool* is_listening) {
    // Without a stream the handler is not called at all.
    if (!*is_listening) return codec->EncodeErrorEnvelope("error", "No active stream to cancel");
    // The flag is cleared even when OnCancel reports an error, so a second cancel gets the "No
    // active stream" answer.
    std::unique_ptr<std::vector<uint8_t>> result =
        Answer(codec, handler.OnCancel(call.arguments()));
    *is_listening = false;
    return result;
  }

  BinaryMessenger* messenger_;
  const std::string name_;
  const MethodCodec<T>* codec_;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_EVENT_CHANNEL_H_
