// The operating-system services the engine uses, in one place: the environment, the monotonic
// high-resolution counter, sleeping, and formatting under the "C" numeric locale. Everything
// else in the engine reaches them through the process utilities and timers.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace ZEMUNIT015 {

class Platform {
 public:
  // The value of an environment variable, or null when it is not set.
  static const char* GetEnvironmentVariable(const char* name);

  // The monotonic clock in nanoseconds, and its ticks per second (1e9, which fits 32 bits).
  static uint64_t ReadCounter();
  static uint32_t CounterFrequency();

  static void SleepMilliseconds(uint64_t milliseconds);

  // vsnprintf under the "C" locale, so a host locale with a decimal comma cannot change "%g".
  // Returns what vsnprintf returns: the length the whole text needs, or a negative number.
  static int FormatV(char* buffer, size_t size, const char* format, va_list arguments);

  // The separator that joins folders and file names.
  static constexpr char PathSeparator = '/';
};

}  // namespace ZEMUNIT015
