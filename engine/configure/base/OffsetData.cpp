#include "configure/base/OffsetData.h"

#include <cmath>

#include "finders/support/IntArrays.h"
#include "foundation/NotBuilt.h"
#include "foundation/Tolerances.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

OffsetData::OffsetData() : OldConfigureConnection(ConfigureConnectionTypeOffset) {}

OffsetData::OffsetData(const std::vector<int>& side1, const std::vector<int>& side2,
                       double thickness, int alignment)
    : OldConfigureConnection(ConfigureConnectionTypeOffset),
      m_side1(side1),
      m_side2(side2),
      m_thickness(thickness),
      m_alignment(alignment) {}

OffsetData::OffsetData(const OffsetData& other)
    : OldConfigureConnection(other.GetConfigureConnectionType()),
      m_side1(other.m_side1),
      m_side2(other.m_side2),
      m_thickness(other.m_thickness),
      m_alignment(other.m_alignment),
      m_fixDominantSide(other.m_fixDominantSide) {}

OffsetData& OffsetData::operator=(const OffsetData& other) {
  if (this == &other) return *this;
  m_side1 = other.m_side1;
  m_side2 = other.m_side2;
  m_thickness = other.m_thickness;
  m_fixDominantSide = other.m_fixDominantSide;
  m_alignment = other.m_alignment;
  AssignTypeAndPurity(other);
  return *this;
}

void OffsetData::GetAllFaces(std::vector<int32_t>& out) const {
  out.insert(out.end(), m_side1.begin(), m_side1.end());
  out.insert(out.end(), m_side2.begin(), m_side2.end());
}

bool OffsetData::IsEqual(const OffsetData& other) const {
  if (!(std::fabs(m_thickness - other.m_thickness) < LooseTolerance)) return false;
  if (m_alignment != other.m_alignment) return false;
  return (IntArraysHaveSameElements(m_side1, other.m_side1) &&
          IntArraysHaveSameElements(m_side2, other.m_side2)) ||
         (IntArraysHaveSameElements(m_side1, other.m_side2) &&
          IntArraysHaveSameElements(m_side2, other.m_side1));
}

bool OffsetData::ConfigureConnectionGetNextSteps(int32_t entity, std::vector<int32_t>& next,
                                                 ConfigureManager2*) const {
  for (const std::vector<int32_t>* side : {&m_side1, &m_side2})
    for (int32_t face : *side)
      if (face != entity) next.push_back(face);
  return true;
}

bool OffsetData::ConfigureConnectionIsConfigured(Solver* solver) const {
  bool configured = false;
  if (solver != nullptr) solver->IsConfigured(*this, configured);
  return configured;
}

// Built with the offset connections' own behaviour.
bool OffsetData::FindExistingRule(ConfigureManagerBase*, const ConfigureRule&, ConfigureRule&) {
  ZEM_NOT_BUILT();
}
bool OffsetData::DoIO(SnapshotXMLIO&) { ZEM_NOT_BUILT(); }
void OffsetData::ConfigureConnectionKWMPropagationWithoutDependentOperations(
    FaceChanger&, int32_t, KWMFaceChangeData*, std::vector<int32_t>&,
    std::vector<KWMFaceChangeData*>&, ConfigureConnectionArray&, FaceSetMap&, FaceSetMap&) const {
  ZEM_NOT_BUILT();
}
void OffsetData::ConfigureConnectionKWMPropagationWithoutChainOperations(
    FaceChanger&, int32_t, KWMFaceChangeData*, std::vector<int32_t>&,
    std::vector<KWMFaceChangeData*>&, ConfigureConnectionArray&, FaceSetMap&, FaceSetMap&) const {
  ZEM_NOT_BUILT();
}
bool OffsetData::ConfigureConnectionIsRelaxed(Interaction*) const { ZEM_NOT_BUILT(); }
bool OffsetData::IsOperationConnection(Interaction*) const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
