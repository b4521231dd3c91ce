#include "configure/base/ECWalker.h"

#include <vector>

#include "configure/base/ECWalkerDataCollector.h"
#include "configure/base/ECWalkerNextStep.h"

namespace ZEMUNIT015 {

ECWalker::ECWalker(ECWalkerNextStep& nextStep, ECWalkerDataCollector& collector)
    : m_nextStep(nextStep), m_collector(collector) {}

void ECWalker::Walk(const EquivalenceClass* equivalenceClass) {
  if (equivalenceClass == nullptr) return;
  if (!m_visited.insert(equivalenceClass).second) return;
  m_collector.GatherData(equivalenceClass);
  std::vector<EquivalenceClass*> next;
  m_nextStep.NextECs(equivalenceClass, next);
  for (EquivalenceClass* neighbour : next) Walk(neighbour);
}

}  // namespace ZEMUNIT015
