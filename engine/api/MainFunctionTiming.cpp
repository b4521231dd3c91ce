/*
 * Pairs each start of a collection with a single stop: Stop marks the object as stopped, so
 * neither a second Stop nor the destructor ends the collection again, and only Stop goes on to
 * export.
 */
#include "api/MainFunctionTiming.h"

#include "foundation/Timer.h"

namespace ZEMUNIT015 {

MainFunctionTiming::MainFunctionTiming(InfoCollector& collector,
                                       InfocollectorMainFunctions function)
    : m_collector(collector), m_function(function) {
  Timer::Start(m_timer);
  m_collector.StartInfoCollectionForFunction(m_function);
}

MainFunctionTiming::~MainFunctionTiming() {
  if (!m_stopped) m_collector.StopInfoCollectionForFunction(m_function, Timer::ElapsedSeconds(m_timer));
}

void MainFunctionTiming::Stop() {
  if (m_stopped) return;
  // Set before the collector is called, so that an exception from that call does not make the
  // destructor stop the collection a second time.
  m_stopped = true;
  m_collector.StopInfoCollectionForFunction(m_function, Timer::ElapsedSeconds(m_timer));
  m_collector.ExportZEMDiagnostics();
}

}  // namespace ZEMUNIT015
