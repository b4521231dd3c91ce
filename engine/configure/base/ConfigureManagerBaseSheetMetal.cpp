// Lookups over the sheet-metal maps of the manager and the small sheet-metal queries.
#include <lithocore/lx.h>

#include "configure/base/ConfigureManagerBase.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Assertions.h"
#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/PlateConstruction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

bool FindPositions(ContourFlangeDataCache::PositionMap& map, int32_t key,
                   ConfigureManagerBase::ContourFlangePositions** out) {
  auto entry = map.find(key);
  if (entry == map.end()) return false;
  if (out != nullptr) *out = &entry->second;
  return true;
}

// The one reference the session holds for the pair; null, after an assertion, otherwise.
Reference* OnlyReference(Interaction* session, const RefDefPair& pair) {
  std::vector<Reference*> references;
  session->FindInReferenceMap(pair.first, pair.second, references);
  if (!Assertions::Check(references.size() == 1, "pair without exactly one reference"))
    return nullptr;
  return references.front();
}

// The partner of the flange among the first two flanges on the plate; positions after the
// second are not looked at.
void PartnerOnPlate(ContourFlangeDataCache::PositionMap& platePositions, ContourFlange* flange,
                    int32_t plate, ConfigureManagerBase::FlangeColumn& out) {
  out.first = nullptr;
  auto entry = platePositions.find(plate);
  if (entry == platePositions.end() || entry->second.size() < 2) return;
  const ContourFlangeDataCache::Position& a = entry->second[0];
  const ContourFlangeDataCache::Position& b = entry->second[1];
  if (a.first == flange)
    out = {b.first, b.second.first};
  else if (b.first == flange)
    out = {a.first, a.second.first};
  else
    Assertions::Check(false, "flange not among the first two on its plate");
}

}  // namespace

bool ConfigureManagerBase::GetContourFlangeBendPositions(int32_t bend,
                                                         ContourFlangePositions** out) {
  return FindPositions(m_contourFlangeCache.bendPositions, bend, out);
}

bool ConfigureManagerBase::GetContourFlangePlatePosition(int32_t plate,
                                                         ContourFlangePositions** out) {
  return FindPositions(m_contourFlangeCache.platePositions, plate, out);
}

bool ConfigureManagerBase::GetContourFlangeThicknessFacePosition(int32_t face,
                                                                 ContourFlangePositions** out) {
  return FindPositions(m_contourFlangeCache.thicknessFacePositions, face, out);
}

bool ConfigureManagerBase::GetCornerEntryForEntity(int32_t entity, CornerEntry** out) {
  auto entry = m_contourFlangeCache.cornerEntries.find(entity);
  if (entry == m_contourFlangeCache.cornerEntries.end()) return false;
  if (out != nullptr) *out = &entry->second;
  return true;
}

ZEM::ContourFlangeEditType ConfigureManagerBase::GetContourFlangeEditType(ContourFlange* flange) {
  return m_contourFlangeEditTypes[flange];
}

bool ConfigureManagerBase::GetBendConstructionsOfRefDefPair(const RefDefPair& pair,
                                                            std::vector<BendConstruction*>& out) {
  Reference* reference = OnlyReference(m_interaction, pair);
  if (reference != nullptr) reference->GetBendConstructions(out);
  return reference != nullptr;
}

bool ConfigureManagerBase::GetCoordinateSystemsOfRefDefPair(const RefDefPair& pair,
                                                            std::vector<CoordinateSystem*>& out) {
  Reference* reference = OnlyReference(m_interaction, pair);
  if (reference != nullptr) reference->GetCoordinateSystems(out);
  return reference != nullptr;
}

bool ConfigureManagerBase::DoesCPFConnectorHaveWrapCut(int32_t feature) {
  const int32_t connector = m_interaction->DetermineConnectorForCPF(feature);
  if (connector == 0) return false;
  std::vector<WrapCut*> wrapCuts;
  m_interaction->ConnectorGetWrapCuts(connector, wrapCuts);
  return !wrapCuts.empty();
}

bool ConfigureManagerBase::DoesContourFlangeRowBendHaveExceptionalUnder(int32_t bend) {
  if (m_interaction->GetContourFlanges().empty()) return false;
  FeatureMultipleBodyParameters* parameters = m_interaction->GetFeatureMultipleBodyParameters(bend);
  std::vector<int32_t> unders;
  if (parameters == nullptr || !KWMUtils::FeatAskUnders(bend, *parameters, unders, nullptr))
    return false;
  // A planar thickness face that is neither a corner's nor a flange's.
  const auto& labels = m_cornerCache.FaceCornerLabels;
  const auto& positions = m_contourFlangeCache.thicknessFacePositions;
  for (int32_t under : unders)
    if (m_interaction->FaceIsThicknessFace(under) &&
        m_interaction->GetLXUtils().EntityAskGeometryClass(under) == LX_CLASS_plane &&
        labels.count(under) == 0 && positions.count(under) == 0)
      return true;
  return false;
}

bool ConfigureManagerBase::GetPlateConstructions(const RefDefPair& pair,
                                                 std::vector<PlateConstruction*>& out) {
  Reference* reference = OnlyReference(m_interaction, pair);
  if (reference != nullptr) reference->GetPlateConstructions(out);
  return reference != nullptr;
}

void ConfigureManagerBase::GetIntersectingContourFlanges(ContourFlange* flange,
                                                         FlangeColumn& first, FlangeColumn& last) {
  first.first = nullptr;
  last.first = nullptr;
  if (flange == nullptr) return;
  PartnerOnPlate(m_contourFlangeCache.platePositions, flange, flange->GetPlate(0, 0), first);
  PartnerOnPlate(m_contourFlangeCache.platePositions, flange,
                 flange->GetPlate(flange->GetNumColumns() - 1, 0), last);
}

bool ConfigureManagerBase::IsCPFConstructionCallbackAllowed(int32_t feature) {
  if (!m_constrainedBodySystems.empty()) {
    const ZEMBody body = m_interaction->EntityGetParentBody(feature);
    if (body.IsValid() && m_constrainedBodySystems.count(body) != 0) return false;
  }
  ContourFlangePositions* positions = nullptr;
  if (!GetContourFlangeBendPositions(feature, &positions)) return true;
  bool allowed = false;
  for (const ContourFlangeDataCache::Position& position : *positions) {
    ContourFlange* flange = position.first;
    const int column = position.second.first;
    if (column == 0)
      allowed = true;
    else if (flange != nullptr && flange->GetIsOpen() && column == flange->GetNumColumns() - 1)
      allowed = true;
    else
      allowed = DoesContourFlangeRowBendHaveExceptionalUnder(feature) ||
                DoesCPFConnectorHaveWrapCut(feature);
    if (allowed) break;
  }
  return allowed;
}

bool ConfigureManagerBase::IsContourFlangeFaceUndergoingEditOfType(
    int32_t face, ZEM::ContourFlangeEditType type) {
  if (m_interaction->GetContourFlanges().empty()) return false;
  if (!m_interaction->GetLXUtils().EntityIsFace(face)) return false;
  const int32_t plate = m_interaction->FaceGetPlate(face);
  if (plate == 0) return false;
  ContourFlangePositions* positions = nullptr;
  if (!GetContourFlangePlatePosition(plate, &positions) || positions->empty()) return false;
  for (const ContourFlangeDataCache::Position& position : *positions) {
    if (GetContourFlangeEditType(position.first) != type) continue;
    if (m_interaction->FaceIsLayerFace(face)) return true;
    ContourFlangePositions* thickness = nullptr;
    if (!GetContourFlangeThicknessFacePosition(face, &thickness)) continue;
    for (const ContourFlangeDataCache::Position& held : *thickness)
      if (held.first == position.first) return true;
  }
  return false;
}

ZEM::GeometricFindAlgorithm ConfigureManagerBase::GetGeometricFindAlgorithm() const {
  const GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
  return options != nullptr ? options->GetGeometricFindAlgorithm()
                            : static_cast<ZEM::GeometricFindAlgorithm>(1);
}

bool ConfigureManagerBase::IsPlateSidePure(int32_t, const std::vector<int>&,
                                           const std::vector<int>&) {
  return false;
}

void ConfigureManagerBase::CollectSymmetricPlateNeighbours(
    int32_t plate, std::map<int, std::vector<int>>& neighbours) {
  std::vector<int32_t> side2;
  KWMUtils::PlateAskLayerFacesBySide(m_interaction->GetVersion(), plate, nullptr, &side2, nullptr);
  for (int32_t face : side2) {
    std::vector<RefDefPair> pairs;
    ExpandPairToPartInstances(RefDefPair(face, nullptr), pairs);
    for (const RefDefPair& pair : pairs) {
      std::vector<Reference*> references;
      m_interaction->FindInReferenceMap(pair.first, pair.second, references);
      if (references.size() != 1) continue;
      Reference* own = references.front();
      std::vector<Relation*> symmetries;
      own->GetRelationsOfType(ZEM::RelationTypeSymmetric, symmetries);
      for (Relation* relation : symmetries) {
        if (relation->IsRelaxed()) continue;
        Reference* other = relation->GetReference(relation->GetReference(0) == own ? 1 : 0);
        if (other == nullptr || !m_interaction->FaceIsLayerFace(other->GetEntityTag())) continue;
        neighbours[m_interaction->FaceGetPlate(other->GetEntityTag())].push_back(
            other->GetEntityTag());
      }
    }
  }
}

}  // namespace ZEMUNIT015
