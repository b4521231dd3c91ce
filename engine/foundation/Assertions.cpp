#include "foundation/Assertions.h"

#include <cstdio>

#include "foundation/Platform.h"

namespace ZEMUNIT015 {

bool Assertions::ReadSuppressedFromEnvironment() {
  return Platform::GetEnvironmentVariable(SuppressVariable) != nullptr;
}

bool Assertions::DialogsSuppressed() {
  static const bool suppressed = ReadSuppressedFromEnvironment();
  return suppressed;
}

bool Assertions::Check(bool condition, const char* what, const char* detail) {
  // The setting is evaluated at every site, failed or not, so the first site reads it.
  const bool suppressed = DialogsSuppressed();
  if (!condition && !suppressed) {
    std::fprintf(stderr, "ZEMUNIT015: assertion failed: %s%s%s\n", what != nullptr ? what : "",
                 detail != nullptr ? ": " : "", detail != nullptr ? detail : "");
  }
  return condition;
}

}  // namespace ZEMUNIT015
