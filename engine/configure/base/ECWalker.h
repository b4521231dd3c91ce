// A depth-first visit of a nest of equivalence classes: each class is gathered once, even when the
// nest shares members or (as a broken file can make it) loops back on itself. Where to go next
// and what to take from a class are the next-step object's and the collector's business.
#pragma once

#include <set>

namespace ZEMUNIT015 {

class ECWalkerDataCollector;
class ECWalkerNextStep;
class EquivalenceClass;

class ECWalker {
 public:
  // Neither object is owned; both must outlive the walker.
  ECWalker(ECWalkerNextStep& nextStep, ECWalkerDataCollector& collector);

  // A null class is ignored; a class already visited by this walker is not gathered again.
  void Walk(const EquivalenceClass* equivalenceClass);
  // Classes walked by earlier walkers are not gathered again.
  void SetVisited(const std::set<const EquivalenceClass*>& visited) { m_visited = visited; }
  const std::set<const EquivalenceClass*>& GetVisited() const { return m_visited; }

 private:
  ECWalkerNextStep& m_nextStep;
  ECWalkerDataCollector& m_collector;
  std::set<const EquivalenceClass*> m_visited;
};

}  // namespace ZEMUNIT015
