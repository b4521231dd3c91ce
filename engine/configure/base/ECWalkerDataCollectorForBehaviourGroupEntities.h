// What a behaviour group takes from an identical or same-shape class: its blend faces, or the
// plates of its faces other than the expanded face's own plate.
#pragma once

#include <cstdint>
#include <set>

#include "configure/base/ECWalkerDataCollector.h"

namespace ZEMUNIT015 {

class Interaction;

class ECWalkerDataCollectorForBehaviourGroupEntities : public ECWalkerDataCollector {
 public:
  ECWalkerDataCollectorForBehaviourGroupEntities(Interaction* session, bool addBlends,
                                                 bool addPlates, int32_t face)
      : m_session(session), m_addBlends(addBlends), m_addPlates(addPlates), m_face(face) {}
  void GatherData(const EquivalenceClass* equivalenceClass) override;
  const std::set<int32_t>& GetCollected() const { return m_collected; }

 private:
  Interaction* m_session;
  bool m_addBlends;
  bool m_addPlates;
  int32_t m_face;
  std::set<int32_t> m_collected;
};

}  // namespace ZEMUNIT015
