/*
 * Prints the failed call to standard error, flushing explicitly because abort need not flush
 * streams.
 */
#include "handle_checks.h"

#include <cstdio>
#include <cstdlib>

namespace flutter_standin {

void FailLoudly(const char* function, const char* what) {
  std::fprintf(stderr, "flutter_windows: %s was called with %s.\n", function, what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace flutter_standin
