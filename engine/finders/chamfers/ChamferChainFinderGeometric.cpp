// The chain finder's private relationship finder: which faces lie on a chamfer face's surface
// and which edges are offsets of a chamfer edge. Its relationships accumulate over its life,
// so each question reads only the relationships that hold the entity asked about.
#include "finders/chamfers/ChamferChainFinder.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipMember.h"
#include "finders/relationships/GeometricFindOptions.h"

namespace ZEMUNIT015 {

namespace {

std::vector<int32_t> MemberTags(const FoundRelationshipMember& member) {
  std::vector<RefDefPair> pairs;
  member.GetMembers(pairs);
  std::vector<int32_t> tags;
  for (const RefDefPair& pair : pairs) tags.push_back(pair.first);
  return tags;
}

bool Holds(const FoundRelationship& relationship, int32_t entity) {
  for (const FoundRelationshipMember& member : relationship.GetMembers())
    for (int32_t tag : MemberTags(member))
      if (tag == entity) return true;
  return false;
}

}  // namespace

ChamferChainFinder::TemporaryGeometricFinder* ChamferChainFinder::GetOrMakeTemporaryGeometricFinder(
    Interaction& session) {
  if (m_temporaryFinder != nullptr) return m_temporaryFinder;
  if (m_geometricFindOptions == nullptr) m_geometricFindOptions = new GeometricFindOptions(nullptr);
  m_temporaryFinder = new TemporaryGeometricFinder(&session, false, true);
  m_temporaryFinder->SetInteraction(&session);
  for (int r = 0; r <= 14; ++r)
    for (int g = 0; g <= 9; ++g)
      m_geometricFindOptions->SetFindLevel(static_cast<ZEM::GeometricFindRelationshipType>(r),
                                           static_cast<ZEM::GeometricFindGeometryType>(g),
                                           ZEM::GeometricFindLevelNone);
  const std::pair<ZEM::GeometricFindRelationshipType, ZEM::GeometricFindGeometryType> wanted[] = {
      {ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindGeometryTypePlane},
      {ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindGeometryTypeLine},
      {ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindGeometryTypeCone},
      {ZEM::GeometricFindRelationshipTypeOffset, ZEM::GeometricFindGeometryTypeLine}};
  for (const auto& [relationship, geometry] : wanted)
    m_geometricFindOptions->SetFindLevel(relationship, geometry, ZEM::GeometricFindLevelAll);
  m_geometricFindOptions->SetFindGeometricChamfers(false);
  m_temporaryFinder->Initialise(true, m_geometricFindOptions);
  return m_temporaryFinder;
}

void ChamferChainFinder::FindGeometricallyIdentical(TemporaryGeometricFinder* finder,
                                                    int32_t entity,
                                                    ChamferDataUnit::ChamferEntityType type,
                                                    std::set<int32_t>& out, ZEM::ResultType&) {
  if (finder == nullptr || type != ChamferDataUnit::ChamferEntityTypeFace) return;
  if (!finder->CompleteSeed(RefDefPair(entity, nullptr), true, nullptr)) return;
  for (const FoundRelationship* relationship : finder->GetFoundRelationships()) {
    if (relationship == nullptr ||
        relationship->GetType() != ZEM::GeometricFindRelationshipTypeIdentical ||
        !Holds(*relationship, entity))
      continue;
    for (const FoundRelationshipMember& member : relationship->GetMembers())
      for (int32_t tag : MemberTags(member))
        if (tag != entity) out.insert(tag);
    return;
  }
}

void ChamferChainFinder::FindGeometricOffsets(TemporaryGeometricFinder* finder, int32_t entity,
                                              ChamferDataUnit::ChamferEntityType type,
                                              std::set<int32_t>& out, double& distance,
                                              ZEM::ResultType&) {
  if (finder == nullptr || type != ChamferDataUnit::ChamferEntityTypeEdge) return;
  if (!finder->CompleteSeed(RefDefPair(entity, nullptr), true, nullptr)) return;
  for (FoundRelationship* relationship : finder->GetFoundRelationships()) {
    if (relationship == nullptr ||
        relationship->GetType() != ZEM::GeometricFindRelationshipTypeOffset ||
        relationship->GetMembers().size() < 2)
      continue;
    const std::vector<std::vector<int32_t>>& pairs = relationship->GetPairsThatSatisfyRelationship();
    if (pairs.size() < 2 || pairs[0].empty()) continue;
    const std::vector<int32_t> first = MemberTags(relationship->GetMembers()[0]);
    const std::vector<int32_t> second = MemberTags(relationship->GetMembers()[1]);
    bool named = false;
    for (size_t k = 0; k < pairs[0].size() && k < pairs[1].size(); ++k) {
      const int32_t i = pairs[0][k];
      const int32_t j = pairs[1][k];
      if (i < 0 || j < 0 || static_cast<size_t>(i) >= first.size() ||
          static_cast<size_t>(j) >= second.size())
        continue;
      if (first[i] == entity) {
        out.insert(second[j]);
        named = true;
      } else if (second[j] == entity) {
        out.insert(first[i]);
        named = true;
      }
    }
    if (named) distance = relationship->GetValue();
  }
}

}  // namespace ZEMUNIT015
