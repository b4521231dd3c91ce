// Timer: timing on the high-resolution counter. A timer is one double, the counter reading at
// its start, in ticks since the process's base reading. The frequency and the base are read
// once, by the first timer of the process; the running total of timed sections starts at 0.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class Timer {
 public:
  // Ticks since the base reading.
  static double ReadCounter();
  static double Now();
  static void Start(double& timer);
  static double ElapsedSeconds(double timer);
  // Adds the seconds since timer to the running total of timed sections.
  static void AddElapsedToTotal(double timer);
  static double TotalSeconds();
  // Ticks per second.
  static uint32_t Frequency();
  // Reads the frequency and the base when no timer has done so yet.
  static void EnsureTimingValues();
};

}  // namespace ZEMUNIT015
