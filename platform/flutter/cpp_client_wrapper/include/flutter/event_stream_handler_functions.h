/*
 * Adapts a pair of callables to the StreamHandler interface, so that a plugin can serve an event
 * stream without a subclass of its own. The public OnListen and OnCancel of the base class arrive
 * in the two overrides, which forward to the stored functions and hand their result back
 * unchanged.
 */
#ifndef FLUTTER_WRAPPER_EVENT_STREAM_HANDLER_FUNCTIONS_H_
#define FLUTTER_WRAPPER_EVENT_STREAM_HANDLER_FUNCTIONS_H_

#include <functional>
#include <memory>
#include <utility>

#include "event_sink.h"
#include "event_stream_handler.h"

namespace flutter {

class EncodableValue;

// Returns null on success. The function takes over |events| and has to keep it for as long as it
// wants to send.
template <typename T>
using StreamHandlerListen = std::function<std::unique_ptr<StreamHandlerError<T>>(
    const T* arguments, std::unique_ptr<EventSink<T>>&& events)>;

template <typename T>
using StreamHandlerCancel =
    std::function<std::unique_ptr<StreamHandlerError<T>>(const T* arguments)>;

// A stream handler made of two functions; a missing one answers with an error.
template <typename T = EncodableValue>
class StreamHandlerFunctions : public StreamHandler<T> {
 public:
  StreamHandlerFunctions(StreamHandlerListen<T> on_listen, StreamHandlerCancel<T> on_cancel)
      : on_listen_(std::move(on_listen)), on_cancel_(std::move(on_cancel)) {}
  virtual ~StreamHandlerFunctions() = default;

  StreamHandlerFunctions(const StreamHandlerFunctions&) = delete;
  StreamHandlerFunctions& operator=(const StreamHandlerFunctions&) = delete;

 protected:
  std::unique_ptr<StreamHandlerError<T>> OnListenInternal(
      const T* arguments, std::unique_ptr<EventSink<T>>&& events) override {
    if (on_listen_) return on_listen_(arguments, std::move(events));
    // The sink is not taken here, so it stays with the caller.
    return std::make_unique<StreamHandlerError<T>>("error", "No OnListen handler set", nullptr);
  }

  std::unique_ptr<StreamHandlerError<T>> OnCancelInternal(const T* arguments) override {
    // |arguments| may be null, as when EventChannel cancels a stream because of a second listen.
    if (on_cancel_) return on_cancel_(arguments);
    return std::make_unique<StreamHandlerError<T>>("error", "No OnCancel handler set", nullptr);
  }

  StreamHandlerListen<T> on_listen_;
  StreamHandlerCancel<T> on_cancel_;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_EVENT_STREAM_HANDLER_FUNCTIONS_H_
