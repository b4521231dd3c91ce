/*
 * Wraps the system's environment, clock, sleep and formatting calls behind static functions; the
 * only state kept is one "C" locale, made on first use.
 */
#include "foundation/Platform.h"

#include <locale.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace ZEMUNIT015 {

namespace {

locale_t CLocale() {
  // Made once and kept for the life of the process; (locale_t)0 when it cannot be made.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

}  // namespace

const char* Platform::GetEnvironmentVariable(const char* name) {
  return name ? std::getenv(name) : nullptr;
}

uint64_t Platform::ReadCounter() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The seconds are widened before multiplying, so the product is formed in 64 bits.
  return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

uint32_t Platform::CounterFrequency() { return 1000000000u; }

void Platform::SleepMilliseconds(uint64_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int Platform::FormatV(char* buffer, size_t size, const char* format, va_list arguments) {
  const locale_t c = CLocale();
  // uselocale changes the calling thread only, so other threads keep their locale. The previous
  // one is put back after formatting; if no "C" locale could be made, the current one is used.
  const locale_t previous = c ? uselocale(c) : static_cast<locale_t>(0);
  const int length = std::vsnprintf(buffer, size, format, arguments);
  if (c) uselocale(previous);
  return length;
}

}  // namespace ZEMUNIT015
