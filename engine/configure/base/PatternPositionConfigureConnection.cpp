/*
 * Ties two pattern positions together as two face sets, so that a search arriving at one side
 * moves on to the other. Create screens both positions before construction, and the constructor
 * expands each into its entities once; later queries read only the stored sets. The positions
 * themselves are kept because cloning passes the dependent one along with the copy.
 */
#include "configure/base/PatternPositionConfigureConnection.h"

#include "configure/base/ConfigureConnectionArray.h"

namespace ZEMUNIT015 {

namespace {

std::vector<int> EntitiesOf(const PatternPosition& position) {
  std::vector<int> entities;
  position.GetEntities(entities, false);
  return entities;
}

}  // namespace

PatternPositionConfigureConnection::PatternPositionConfigureConnection(
    ZEM::Version version, const PatternPosition& master, const PatternPosition& dependent)
    : MasterDependencyConnection(ConfigureConnectionTypeFacePatternMasterDependency),
      m_version(version),
      m_dependentPosition(dependent),
      m_masterPosition(master) {
  const std::vector<int> masters = EntitiesOf(master);
  const std::vector<int> dependents = EntitiesOf(dependent);
  // Sets drop repeats and sort, so entities 7, 3, 7 are held as 3, 7.
  m_masterFaces.insert(masters.begin(), masters.end());
  m_dependentFaces.insert(dependents.begin(), dependents.end());
}

PatternPositionConfigureConnection* PatternPositionConfigureConnection::Create(
    ZEM::Version version, const PatternPosition& master, const PatternPosition& dependent) {
  // Screening happens here because the constructor accepts any position, even one without
  // entities. Only a leading 0 refuses: 0, 5 gives null while 5, 0 passes.
  for (const PatternPosition* position : {&master, &dependent}) {
    const std::vector<int> entities = EntitiesOf(*position);
    if (entities.empty() || entities.front() == 0) return nullptr;
  }
  return new PatternPositionConfigureConnection(version, master, dependent);
}

void PatternPositionConfigureConnection::GetAllDependentFaces(std::set<int>& out) const {
  out.insert(m_dependentFaces.begin(), m_dependentFaces.end());
}

void PatternPositionConfigureConnection::GetEntities(std::vector<int32_t>& out) const {
  out.insert(out.end(), m_masterFaces.begin(), m_masterFaces.end());
  out.insert(out.end(), m_dependentFaces.begin(), m_dependentFaces.end());
}

bool PatternPositionConfigureConnection::ConfigureConnectionGetNextSteps(
    int32_t entity, std::vector<int32_t>& next, ConfigureManager2*) const {
  // An entity in both sets counts as a master, so only the dependents are appended. One in neither
  // set leaves next as it was, and the answer is still true.
  if (m_masterFaces.count(entity) != 0)
    next.insert(next.end(), m_dependentFaces.begin(), m_dependentFaces.end());
  else if (m_dependentFaces.count(entity) != 0)
    next.insert(next.end(), m_masterFaces.begin(), m_masterFaces.end());
  return true;
}

void PatternPositionConfigureConnection::CloneInto(ConfigureConnectionArray& target) const {
  target.AddPatternPositionConfigureConnection(m_dependentPosition,
                                               new PatternPositionConfigureConnection(*this));
}

}  // namespace ZEMUNIT015
