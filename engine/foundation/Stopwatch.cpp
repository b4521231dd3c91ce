#include "foundation/Stopwatch.h"

#include "foundation/Timer.h"

namespace ZEMUNIT015 {

// Built during static initialisation: it reaches the timing values only through the
// function-local statics of Timer, which makes the order of initialisation safe.
Stopwatch ProcessStopwatch;

Stopwatch::Stopwatch() : m_total(0.0), m_running(false), m_start(0.0) {
  Timer::EnsureTimingValues();
}

void Stopwatch::Start() {
  m_running = true;
  m_start = Timer::ReadCounter();
}

void Stopwatch::Stop() {
  // A Stop without a Start before it has no stretch to add.
  if (m_running) m_total += (Timer::ReadCounter() - m_start) / Timer::Frequency();
  m_running = false;
}

void Stopwatch::Reset() { m_total = 0.0; }

}  // namespace ZEMUNIT015
