#include "foundation/Timer.h"

#include "foundation/Platform.h"

namespace ZEMUNIT015 {

namespace {

struct TimingValues {
  uint32_t frequency;
  uint64_t base;
};

// Function-local statics: the process-wide Stopwatch is built during static initialisation and
// reads these, so they cannot be globals of this file.
const TimingValues& Timing() {
  static const TimingValues values{Platform::CounterFrequency(), Platform::ReadCounter()};
  return values;
}

double& RunningTotal() {
  static double total = 0.0;
  return total;
}

}  // namespace

double Timer::ReadCounter() { return static_cast<double>(Platform::ReadCounter() - Timing().base); }

double Timer::Now() { return ReadCounter(); }

void Timer::Start(double& timer) {
  EnsureTimingValues();
  timer = ReadCounter();
}

double Timer::ElapsedSeconds(double timer) { return (ReadCounter() - timer) / Frequency(); }

void Timer::AddElapsedToTotal(double timer) { RunningTotal() += ElapsedSeconds(timer); }

double Timer::TotalSeconds() { return RunningTotal(); }

uint32_t Timer::Frequency() { return Timing().frequency; }

void Timer::EnsureTimingValues() { Timing(); }

}  // namespace ZEMUNIT015
