#include "configure/base/OffsetData.h"

#include <algorithm>
#include <cmath>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/FaceSetRuleLookup.h"
#include "finders/support/IntArrays.h"
#include "foundation/Tolerances.h"
#include "model/objects/FoundData.h"
#include "session/Interaction.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotXMLIO.h"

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

bool OffsetData::FindExistingRule(ConfigureManagerBase* manager, const ConfigureRule& rule,
                                  ConfigureRule& out) {
  return FindExistingRuleOnFaces(manager, rule, {&m_side1, &m_side2}, m_ruleCache, out);
}

// Writing keeps only live faces; reading also takes the older shell element, whose offsets have
// no alignment of their own.
bool OffsetData::DoIO(SnapshotXMLIO& io) {
  bool shell = false;
  if (!io.BeginElement("OffsetData")) {
    if (!io.IsReading() || !io.BeginElement("ShellClusterData")) return false;
    shell = true;
  }
  const bool ok = io.DoIO("thickness", m_thickness, 16) &&
                  DoIOEntityArray(io, "side1Face", m_side1, false) &&
                  DoIOEntityArray(io, "side2Face", m_side2, false) &&
                  (shell || io.DoIO("alignment", m_alignment));
  io.EndElement();
  return ok;
}

void OffsetData::Propagate(FaceChanger& changer, int32_t face, std::vector<int32_t>& faces,
                           std::vector<KWMFaceChangeData*>& requests,
                           ConfigureConnectionArray& connections, FaceSetMap& groups,
                           FaceSetMap& partners) const {
  const bool onSide1 = std::find(m_side1.begin(), m_side1.end(), face) != m_side1.end();
  const std::vector<int32_t>& own = onSide1 ? m_side1 : m_side2;
  const std::vector<int32_t>& other = onSide1 ? m_side2 : m_side1;
  const bool directed = m_alignment == KWM_alignment_aligned_c;
  double distance = (!onSide1 && directed) ? -m_thickness : m_thickness;
  const auto firstValid = [&](const std::vector<int32_t>& side) -> int32_t {
    for (int32_t tag : side)
      if (connections.IsValidTopologyEntity(tag)) return tag;
    return 0;
  };
  const auto follow = [&](const std::vector<int32_t>& side, int32_t reference) {
    for (int32_t tag : side) {
      if (!connections.IsValidTopologyEntity(tag)) continue;
      KWMFaceChangeData* request = KWMFaceChangeData::Create(changer);
      KWMFaceChangeData::GenerateDependentOffsetDataOperation(request, distance, m_alignment,
                                                              reference,
                                                              KWMFaceChangeTypeDependentOffset);
      faces.push_back(tag);
      requests.push_back(request);
    }
  };
  if (const int32_t reference = firstValid(own); reference != 0) follow(other, reference);
  if (const int32_t reference = firstValid(other); reference != 0) {
    if (directed) distance = -distance;
    follow(own, reference);
  }
  for (const std::vector<int32_t>* side : {&own, &other})
    for (int32_t tag : *side) {
      std::set<int32_t>& group = groups[tag];
      for (int32_t partner : *side)
        if (partner != tag) group.insert(partner);
    }
  for (int32_t tag : own) partners[tag].insert(other.begin(), other.end());
  for (int32_t tag : other) partners[tag].insert(own.begin(), own.end());
}

void OffsetData::ConfigureConnectionKWMPropagationWithoutDependentOperations(
    FaceChanger& changer, int32_t face, KWMFaceChangeData*, std::vector<int32_t>& faces,
    std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
    FaceSetMap& groups, FaceSetMap& partners) const {
  Propagate(changer, face, faces, requests, connections, groups, partners);
}

void OffsetData::ConfigureConnectionKWMPropagationWithoutChainOperations(
    FaceChanger& changer, int32_t face, KWMFaceChangeData*, std::vector<int32_t>& faces,
    std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
    FaceSetMap& groups, FaceSetMap& partners) const {
  Propagate(changer, face, faces, requests, connections, groups, partners);
}

bool OffsetData::ConfigureConnectionIsRelaxed(Interaction* interaction) const {
  if (interaction == nullptr) return false;
  for (const FoundData* record : interaction->GetFoundDataRecords()) {
    if (record == nullptr || record->GetType() != ZEM::FoundDataTypeOffset) continue;
    std::vector<int> side1;
    std::vector<int> side2;
    double thickness = 0.0;
    record->GetShellData(side1, side2, thickness);
    if (!IsEqual(OffsetData(side1, side2, thickness, record->GetAlignment()))) continue;
    return record->GetState() == ZEM::FoundDataStateRelax;
  }
  return false;
}

bool OffsetData::IsOperationConnection(Interaction* interaction) const {
  const int32_t cached = GetOperationConnectionCache();
  if (cached != 2) return cached == 1;
  const int32_t face = !m_side1.empty() ? m_side1.front() : !m_side2.empty() ? m_side2.front() : 0;
  OperationsManager* operations =
      interaction != nullptr ? interaction->GetOperationsManager() : nullptr;
  const bool yes = face != 0 && operations != nullptr && operations->IsEntityASeedOfTypeEleven(face);
  SetOperationConnectionCache(yes);
  return yes;
}

}  // namespace ZEMUNIT015
