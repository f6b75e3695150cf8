// A stand-in for a test program that ends in the way its argument names, for the test of the
// test runner: "pass" and "fail" print GoogleTest's closing lines and exit as it does;
// "access-violation", "abort" and "silent-exit" end before any verdict; "crash-after-pass"
// prints a passing verdict, then dies.
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void PrintStart() {
  std::printf("[==========] Running 1 test from 1 test suite.\n");
  std::printf("[ RUN      ] EndingProgram.Ends\n");
  std::fflush(stdout);
}

void PrintVerdict(bool passed) {
  std::printf("[==========] 1 test from 1 test suite ran. (0 ms total)\n");
  std::printf(passed ? "[  PASSED  ] 1 test.\n" : "[  FAILED  ] 1 test, listed below:\n");
  std::fflush(stdout);
}

void AccessViolation() {
  volatile int* nowhere = nullptr;
  *nowhere = 1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* how = argc > 1 ? argv[1] : "";
  PrintStart();
  if (std::strcmp(how, "pass") == 0) {
    PrintVerdict(true);
    return 0;
  }
  if (std::strcmp(how, "fail") == 0) {
    PrintVerdict(false);
    return 1;
  }
  if (std::strcmp(how, "access-violation") == 0) AccessViolation();
  if (std::strcmp(how, "abort") == 0) std::abort();
  if (std::strcmp(how, "crash-after-pass") == 0) {
    PrintVerdict(true);
    AccessViolation();
  }
  // "silent-exit": gone without a word, and with a code that says success.
  return 0;
}
