/*
 * Prints the function's name, flushes the stream and aborts, so control never returns to the
 * caller.
 */
#include "foundation/NotBuilt.h"

#include <cstdio>
#include <cstdlib>

namespace ZEMUNIT015 {

void NotBuilt(const char* function) {
  std::fprintf(stderr, "ZEMUNIT015: not built yet: %s\n", function);
  std::fflush(stderr);
  std::abort();
}

}  // namespace ZEMUNIT015
