#ifndef FLUTTER_STANDIN_ENGINE_DART_SIDE_H_
#define FLUTTER_STANDIN_ENGINE_DART_SIDE_H_

#include <cstdint>
#include <string>
#include <vector>

namespace flutter_standin {

// Whoever plays the Dart side from outside the engine (the driver port). The engine owns it and
// tells it only what the Dart side's handlers get; everything else it does through the engine's
// public operations.
class DartSide {
 public:
  virtual ~DartSide() = default;
  // A message reached a channel the Dart side listens on; |reply_id| is 0 when no answer is
  // awaited.
  virtual void OnMessage(const std::string& channel, const std::vector<uint8_t>& bytes,
                         int64_t reply_id) = 0;
};

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_DART_SIDE_H_
