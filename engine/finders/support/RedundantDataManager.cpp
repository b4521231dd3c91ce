#include "finders/support/RedundantDataManager.h"

#include "finders/relationships/RedundantGroup.h"

namespace ZEMUNIT015 {

RedundantDataManager::~RedundantDataManager() { Clear(); }

void RedundantDataManager::Initialise(GeometricFinder* finder, bool clear) {
  m_geometricFinder = finder;
  if (clear) Clear();
}

void RedundantDataManager::Clear() {
  for (RedundantCondition* condition : m_conditions) delete condition;
  m_conditions.clear();
  for (RedundantGroup* group : m_groups) delete group;
  m_groups.clear();
  m_conditionsByPair.clear();
  m_bodyPatterns.clear();
  m_coordinateSystems.clear();
  m_bodyProfileEdges.clear();
  m_mirrorDataDelivered.clear();
  m_preFilteredPairs.clear();
  m_fixedCondition = nullptr;
  m_fixedAxisCondition = nullptr;
  m_offsetRelationsDone = false;
}

bool RedundantDataManager::TestIsCleared() const {
  return m_conditions.empty() && m_groups.empty() && m_conditionsByPair.empty() &&
         m_preFilteredPairs.empty() && m_fixedCondition == nullptr &&
         m_fixedAxisCondition == nullptr && !m_offsetRelationsDone;
}

}  // namespace ZEMUNIT015
