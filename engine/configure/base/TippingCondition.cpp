/*
 * Builds a condition in either form, with the seed doubling as supporting reference until another
 * is set, and compares conditions by topology.
 */
#include "configure/base/TippingCondition.h"

namespace ZEMUNIT015 {

TippingCondition::TippingCondition(RefDefPair seed, std::vector<RefDefPair>& tangents)
    : m_seed(seed),
      m_type(TippingConditionTypeTangentTopology),
      m_supporting(seed),
      m_tangentTopology(tangents) {}

TippingCondition::TippingCondition(RefDefPair seed, int connected)
    : m_seed(seed),
      m_type(TippingConditionTypeConnectedTopology),
      m_connectedTopology(connected),
      m_supporting(seed) {}

// The form not in use leaves its field at 0 or empty, so testing both suits either type.
bool TippingCondition::operator==(const TippingCondition& other) const {
  // Pairs compare by tag and Instance pointer identity, position by position.
  return m_type == other.m_type && m_connectedTopology == other.m_connectedTopology &&
         m_tangentTopology == other.m_tangentTopology;
}

}  // namespace ZEMUNIT015
