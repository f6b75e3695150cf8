#ifndef FLUTTER_STANDIN_ENGINE_PLATFORM_HANDLER_H_
#define FLUTTER_STANDIN_ENGINE_PLATFORM_HANDLER_H_

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lifecycle_manager.h"

namespace flutter_standin {

// What the platform handler needs of its engine.
class PlatformHandlerDelegate {
 public:
  using ReplyFunction = std::function<void(const std::vector<uint8_t>&)>;

  virtual ~PlatformHandlerDelegate() = default;
  // A message to the Dart side on "flutter/platform"; |reply| gets its answer.
  virtual void SendPlatformMessageToDart(std::vector<uint8_t> bytes, ReplyFunction reply) = 0;
  // The engine's quit: the held-back close, if any, goes through; else the message loop ends.
  virtual void Quit(std::optional<LifecycleManager::CloseMessage> close, UINT exit_code) = 0;
};

// The engine's handler of "flutter/platform" (JSON method codec): the exit methods. Clipboard,
// sounds and the rest are not modelled and answered as not implemented. Where the engine reads an
// argument it never checked (a null or non-object "args", a null or non-object answer to an exit
// request), it crashes; this handler stops the process.
class PlatformHandler {
 public:
  explicit PlatformHandler(PlatformHandlerDelegate* engine) : engine_(engine) {}

  // A method call from the Dart side.
  void HandleMessage(const std::vector<uint8_t>& bytes,
                     const PlatformHandlerDelegate::ReplyFunction& reply);
  // Asks the Dart side whether to exit ("System.requestAppExit", cancelable); an answer of
  // {"response": "exit"} quits with |exit_code|.
  void RequestAppExit(std::optional<LifecycleManager::CloseMessage> close, UINT exit_code);

 private:
  PlatformHandlerDelegate* engine_;
};

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_PLATFORM_HANDLER_H_
