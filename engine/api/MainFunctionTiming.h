// Times one engine call of an entry point as a main function of the session's diagnostics
// collector: the timer and the collection start on construction; Stop reads the elapsed
// seconds, ends the collection and exports the diagnostics. A call left by an exception still
// ends the collection, so the collector does not stay busy for every later call.
#pragma once

#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

class MainFunctionTiming {
 public:
  MainFunctionTiming(InfoCollector& collector, InfocollectorMainFunctions function);
  ~MainFunctionTiming();
  MainFunctionTiming(const MainFunctionTiming&) = delete;
  MainFunctionTiming& operator=(const MainFunctionTiming&) = delete;

  // Right after the engine call returns.
  void Stop();

 private:
  InfoCollector& m_collector;
  InfocollectorMainFunctions m_function;
  double m_timer = 0.0;
  bool m_stopped = false;
};

}  // namespace ZEMUNIT015
