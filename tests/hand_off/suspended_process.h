#ifndef ORVIK_TESTS_HAND_OFF_SUSPENDED_PROCESS_H_
#define ORVIK_TESTS_HAND_OFF_SUSPENDED_PROCESS_H_

#include <windows.h>

namespace orvik_test {

// Stops every thread of a process, as a hung program stops answering, until destroyed.
class SuspendedProcess {
 public:
  explicit SuspendedProcess(HANDLE process);
  ~SuspendedProcess();
  SuspendedProcess(const SuspendedProcess&) = delete;
  SuspendedProcess& operator=(const SuspendedProcess&) = delete;

  bool suspended() const { return suspended_; }

 private:
  HANDLE process_;
  bool suspended_ = false;
};

}  // namespace orvik_test

#endif  // ORVIK_TESTS_HAND_OFF_SUSPENDED_PROCESS_H_
