#ifndef FLUTTER_STANDIN_ENGINE_HANDLE_CHECKS_H_
#define FLUTTER_STANDIN_ENGINE_HANDLE_CHECKS_H_

namespace flutter_standin {

// The real engine dereferences every handle it is given, so a null or dead handle crashes inside
// it. The stand-in stops the process at once instead, naming the call, so that a caller which
// gets away with it here cannot pass a test it would fail on Windows.
[[noreturn]] void FailLoudly(const char* function, const char* what);

template <typename T>
T* Require(T* handle, const char* function) {
  if (!handle) FailLoudly(function, "a null handle");
  return handle;
}

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_HANDLE_CHECKS_H_
