#include "configure/base/CoincidentControlData.h"

#include <algorithm>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/FaceSetRuleLookup.h"
#include "foundation/Assertions.h"
#include "session/Interaction.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace ZEMUNIT015 {

CoincidentControlData::CoincidentControlData()
    : OldConfigureConnection(ConfigureConnectionTypeCoincidentControl) {}

CoincidentControlData::CoincidentControlData(std::vector<int32_t> faces)
    : OldConfigureConnection(ConfigureConnectionTypeCoincidentControl), m_faces(std::move(faces)) {}

CoincidentControlData::CoincidentControlData(const CoincidentControlData& other)
    : OldConfigureConnection(other.GetConfigureConnectionType()), m_faces(other.m_faces) {}

CoincidentControlData& CoincidentControlData::operator=(const CoincidentControlData& other) {
  if (this != &other) m_faces = other.m_faces;
  return *this;
}

bool CoincidentControlData::HasInteraction() const {
  return Assertions::Check(m_interaction != nullptr, "a coincident set asked without interaction");
}

bool CoincidentControlData::AreFacesValidForConfigure(Interaction* interaction) {
  if (!Assertions::Check(interaction != nullptr, "a coincident set checked without interaction"))
    return false;
  m_interaction = interaction;
  if (!Assertions::Check(!m_faces.empty(), "a coincident set without faces")) return false;
  size_t chamfers = 0;
  size_t blends = 0;
  const bool chamfersValid = AreChamfersValid(chamfers);
  const bool blendsValid = AreBlendsValid(blends);
  return chamfersValid && blendsValid;
}

bool CoincidentControlData::FindExistingRule(ConfigureManagerBase* manager,
                                             const ConfigureRule& rule, ConfigureRule& out) const {
  return FindExistingRuleOnFaces(manager, rule, {&m_faces}, m_ruleCache, out);
}

void CoincidentControlData::GetEntities(std::vector<int32_t>& out) const {
  out.insert(out.end(), m_faces.begin(), m_faces.end());
}

void CoincidentControlData::AddCoiFacesToSideSet(const std::vector<int32_t>& faces,
                                                 std::set<int32_t>& side) const {
  if (!HasInteraction()) return;
  for (int32_t face : faces) {
    std::vector<int32_t> coincident;
    if (m_interaction->FaceGetCoiControlFaces(face, coincident))
      side.insert(coincident.begin(), coincident.end());
  }
}

void CoincidentControlData::AddExistingRuleOfTypeToCache(ZEM::RuleType type,
                                                         const ConfigureRule& rule) const {
  m_ruleCache.insert({type, rule});
}

bool CoincidentControlData::CheckClusterCacheForRuleOfType(ZEM::RuleType type,
                                                           ConfigureRule& out) const {
  auto cached = m_ruleCache.find(type);
  if (cached == m_ruleCache.end()) return false;
  out = cached->second;
  return true;
}

int CoincidentControlData::FindBlendFaces(std::vector<int32_t>& out) const {
  out.clear();
  if (!HasInteraction()) return 0;
  for (int32_t face : m_faces)
    if (m_interaction->EntityIsBlend(face)) out.push_back(face);
  return static_cast<int>(out.size());
}

bool CoincidentControlData::AreBlendsValid(size_t& blendCount) const {
  std::vector<int32_t> blends;
  blendCount = static_cast<size_t>(FindBlendFaces(blends));
  if (blendCount == 0) return true;
  if (blendCount != m_faces.size()) return false;
  return AreBlendUndersValid(blends);
}

bool CoincidentControlData::AreChamfersValid(size_t& chamferCount) const {
  std::vector<int32_t> chamfers;
  if (HasInteraction())
    for (int32_t face : m_faces)
      if (m_interaction->FaceIsChamfer(face, nullptr)) chamfers.push_back(face);
  chamferCount = chamfers.size();
  if (chamferCount == 0) return true;
  if (chamferCount != m_faces.size()) return false;
  return AreChamferUndersValid(chamfers);
}

bool CoincidentControlData::AreBlendUndersValid(std::vector<int32_t>& blends) const {
  return AreUndersValid(blends, false);
}

bool CoincidentControlData::AreChamferUndersValid(const std::vector<int32_t>& chamfers) const {
  return AreUndersValid(chamfers, true);
}

bool CoincidentControlData::AreUndersValid(const std::vector<int32_t>& faces,
                                           bool chamfers) const {
  if (faces.empty()) return true;
  std::set<int32_t> side1;
  std::set<int32_t> side2;
  DivideUndersIntoSets(faces.front(), chamfers, side1, side2);
  for (size_t i = 1; i < faces.size(); ++i) {
    std::vector<int32_t> unders1;
    std::vector<int32_t> unders2;
    if (chamfers)
      GetFacesetsOfChamfer(faces[i], unders1, unders2);
    else
      GetFacesetsOfBlend(faces[i], unders1, unders2);
    for (const std::vector<int32_t>* unders : {&unders1, &unders2})
      if (!IsFacesetRepresentedBySideSet(*unders, side1) &&
          !IsFacesetRepresentedBySideSet(*unders, side2))
        return false;
  }
  return true;
}

namespace {

void TakeTwoLists(const std::vector<std::vector<int32_t>>& lists, std::vector<int32_t>& side1,
                  std::vector<int32_t>& side2) {
  if (lists.size() != 2) return;
  side1 = lists[0];
  side2 = lists[1];
}

}  // namespace

void CoincidentControlData::GetFacesetsOfBlend(int32_t blend, std::vector<int32_t>& side1,
                                               std::vector<int32_t>& side2) const {
  side1.clear();
  side2.clear();
  if (!HasInteraction()) return;
  std::vector<std::vector<int32_t>> lists;
  if (m_interaction->EntityGetBlendUnders(blend, lists)) TakeTwoLists(lists, side1, side2);
}

void CoincidentControlData::GetFacesetsOfChamfer(int32_t chamfer, std::vector<int32_t>& side1,
                                                 std::vector<int32_t>& side2) const {
  side1.clear();
  side2.clear();
  if (!HasInteraction()) return;
  std::vector<std::vector<int32_t>> lists;
  m_interaction->EntityGetChamferUnders(chamfer, lists, nullptr, nullptr);
  TakeTwoLists(lists, side1, side2);
}

void CoincidentControlData::DivideUndersIntoSets(int32_t face, bool chamfer,
                                                 std::set<int32_t>& side1,
                                                 std::set<int32_t>& side2) const {
  side1.clear();
  side2.clear();
  std::vector<int32_t> unders1;
  std::vector<int32_t> unders2;
  if (chamfer)
    GetFacesetsOfChamfer(face, unders1, unders2);
  else
    GetFacesetsOfBlend(face, unders1, unders2);
  side1.insert(unders1.begin(), unders1.end());
  side2.insert(unders2.begin(), unders2.end());
  AddCoiFacesToSideSet(unders1, side1);
  AddCoiFacesToSideSet(unders2, side2);
}

void CoincidentControlData::DivideUndersOfBlendIntoSets(int32_t blend, std::set<int32_t>& side1,
                                                        std::set<int32_t>& side2) const {
  DivideUndersIntoSets(blend, false, side1, side2);
}

void CoincidentControlData::DivideUndersOfChamfersIntoSets(int32_t chamfer,
                                                           std::set<int32_t>& side1,
                                                           std::set<int32_t>& side2) const {
  DivideUndersIntoSets(chamfer, true, side1, side2);
}

bool CoincidentControlData::IsFacesetRepresentedBySideSet(const std::vector<int32_t>& faces,
                                                          const std::set<int32_t>& side) {
  return std::any_of(faces.begin(), faces.end(),
                     [&](int32_t face) { return side.count(face) != 0; });
}

void CoincidentControlData::KWMPropagationGeneric(FaceChanger& changer, int32_t face,
                                                  KWMFaceChangeData* request,
                                                  std::vector<int32_t>& faces,
                                                  std::vector<KWMFaceChangeData*>& requests,
                                                  ConfigureConnectionArray& connections,
                                                  FaceSetMap& groups) const {
  const bool transform =
      request != nullptr && request->GetKind() == KWMFaceChangeKindTransform;
  for (int32_t other : m_faces) {
    if (other == face || !connections.IsValidTopologyEntity(other)) continue;
    // A face with a solution of its own moves by it.
    if (transform && connections.FindSolvedChange(other) != nullptr) continue;
    faces.push_back(other);
    requests.push_back(KWMFaceChangeData::DuplicateOperation(changer, request));
  }
  for (int32_t tag : faces) {
    std::set<int32_t>& group = groups[tag];
    for (int32_t partner : faces)
      if (partner != tag) group.insert(partner);
  }
}

void CoincidentControlData::ConfigureConnectionKWMPropagationWithoutDependentOperations(
    FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
    std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
    FaceSetMap& groups, FaceSetMap&) const {
  KWMPropagationGeneric(changer, face, request, faces, requests, connections, groups);
}

void CoincidentControlData::ConfigureConnectionKWMPropagationWithoutChainOperations(
    FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
    std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
    FaceSetMap& groups, FaceSetMap&) const {
  KWMPropagationGeneric(changer, face, request, faces, requests, connections, groups);
}

}  // namespace ZEMUNIT015
