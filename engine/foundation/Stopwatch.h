// Stopwatch: seconds accumulated over the stretches between Start and Stop.
#pragma once

namespace ZEMUNIT015 {

class Stopwatch {
 public:
  // Total 0, not running.
  Stopwatch();

  void Start();
  // Adds the seconds since the last Start to the total, when running.
  void Stop();
  void Reset();

  double GetTotalSeconds() const { return m_total; }
  bool IsRunning() const { return m_running; }

 private:
  double m_total;
  bool m_running;
  double m_start;
};

// The process-wide stopwatch, made when the library loads; it times the search for the
// siblings of rigid features.
extern Stopwatch ProcessStopwatch;

}  // namespace ZEMUNIT015
