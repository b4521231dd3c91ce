/*
 * Gives test programs a view of a session's internal state, looked up by the session's tag on each
 * call. Many getters go through DataOf to the session's InteractionTestData and let CopyOut or
 * CopyOutEmptied copy one container of it; a few ask the session, its solver or a finder to work
 * the answer out. The setters write clone-feature debugging values into the same test data, where
 * the matching getters read them back. No state is kept here between calls.
 */
#include "xml/UnitAccess.h"

#include "finders/identify/BlendDataUnit.h"
#include "finders/patterns/Slotdog.h"
#include "finders/patterns/SlotdogFinder.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/objects/ObjectOrderings.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"

namespace ZEMUNIT015 {

namespace {

// Null stands for an unknown tag. The result points at the session's own data, so a write through
// it changes the session; the functions here use it within the one call.
InteractionTestData* DataOf(int32_t session) {
  Interaction* found = TagManager::FindInteractionFromTag(session);
  return found != nullptr ? &found->GetTestData() : nullptr;
}

// Replaces out with a copy of the session's container; its size, 0 without a session.
template <class Member, class Out>
int CopyOut(int32_t session, Member member, Out& out) {
  InteractionTestData* data = DataOf(session);
  // Returning before the assign leaves out as the caller passed it, so a getter that promises an
  // empty result has to clear it first.
  if (data == nullptr) return 0;
  const auto& source = data->*member;
  out.assign(source.begin(), source.end());
  return static_cast<int>(out.size());
}

// The same for a map or set out-parameter that the function empties first.
template <class Member, class Out>
int CopyOutEmptied(int32_t session, Member member, Out& out) {
  // insert adds to what is there, so without this old entries would survive and be counted in the
  // result. An unknown session leaves the container empty.
  out.clear();
  InteractionTestData* data = DataOf(session);
  if (data == nullptr) return 0;
  const auto& source = data->*member;
  out.insert(source.begin(), source.end());
  return static_cast<int>(out.size());
}

// Appends, so the caller empties out first. A pair without a definition gets tag 0: entity 57 with
// a null definition becomes (57, 0).
void CopyPairs(const std::set<RefDefPair, RefDefPairLessThan>& pairs,
               std::vector<UnitAccess::TagPair>& out) {
  for (const RefDefPair& pair : pairs)
    out.emplace_back(pair.first, pair.second != nullptr ? pair.second->GetTag() : 0);
}

}  // namespace

void UnitAccess::EquivalenceClassGetRedundantMembersOfReference(int32_t session,
                                                                int32_t equivalenceClass,
                                                                int32_t reference,
                                                                std::vector<int32_t>& out) {
  out.clear();
  Interaction* found = TagManager::FindInteractionFromTag(session);
  if (found == nullptr) return;
  TagManager* tags = found->GetTagManager();
  // The cast gives null for a null lookup as well as for an entity of another kind, so the test
  // below covers both.
  auto* kind = dynamic_cast<EquivalenceClass*>(tags->FindTaggedEntityFromTag(equivalenceClass));
  if (kind == nullptr || !kind->IsIdenticalClass()) return;
  std::vector<RefDefPair> pairs;
  kind->GetRedundantMembersOfReference(tags->FindReferenceFromTag(reference), pairs);
  for (const RefDefPair& pair : pairs) out.push_back(pair.first);
}

int UnitAccess::GetAdaptiveLiftBoundaryEntities(int32_t session, std::vector<TagPair>& out) {
  return CopyOut(session, &InteractionTestData::adaptiveLiftBoundaryEntities, out);
}

int UnitAccess::GetAdaptiveLiftNeighbourEntities(int32_t session, std::vector<TagPair>& out) {
  return CopyOut(session, &InteractionTestData::adaptiveLiftNeighbourEntities, out);
}

int UnitAccess::GetAdaptiveLiftTippingPoints(int32_t session, std::vector<PointTag>& out) {
  return CopyOut(session, &InteractionTestData::adaptiveLiftTippingPoints, out);
}

void UnitAccess::GetBehaviourGraphEntityDepths(int32_t session, std::vector<IntTriple_s>& out) {
  CopyOut(session, &InteractionTestData::behaviourGraphEntityDepths, out);
}

int UnitAccess::GetBoundaryBlendEntities(int32_t session, std::vector<TagPair>& out) {
  return CopyOut(session, &InteractionTestData::boundaryBlendEntities, out);
}

void UnitAccess::GetConfiguredEntities(int32_t session, std::vector<TagPair>& engineOnly,
                                       std::vector<TagPair>& active,
                                       std::vector<TagPair>& inactive) {
  // These come before the lookup so that an unknown session gives three empty lists rather than
  // the caller's old ones.
  engineOnly.clear();
  active.clear();
  inactive.clear();
  Interaction* found = TagManager::FindInteractionFromTag(session);
  if (found == nullptr) return;
  std::set<RefDefPair, RefDefPairLessThan> sets[3];
  // The position in the array ties each set to its list: 0 is engineOnly, 1 active and 2 inactive.
  found->GetConfiguredEntities(sets[0], sets[1], sets[2]);
  CopyPairs(sets[0], engineOnly);
  CopyPairs(sets[1], active);
  CopyPairs(sets[2], inactive);
}

int UnitAccess::GetDebugBodyCompareUnmatchedEntityPairs(int32_t session,
                                                        std::vector<TagPair>& out) {
  return CopyOut(session, &InteractionTestData::debugBodyCompareUnmatchedEntityPairs, out);
}

std::string UnitAccess::GetDimSysName(int32_t session) {
  Interaction* found = TagManager::FindInteractionFromTag(session);
  // Each link may be missing: without a session there is no solver, without a solver no DimSys,
  // and the chain then ends in an empty text.
  Solver* solver = found != nullptr ? found->GetSolver() : nullptr;
  DimSys* dimSys = solver != nullptr ? solver->GetDimSys() : nullptr;
  return dimSys != nullptr ? dimSys->GetDimSysName(false) : std::string();
}

int UnitAccess::GetEdgesWithEdgeGeomData(int32_t session, std::set<int32_t>& out) {
  InteractionTestData* data = DataOf(session);
  if (data == nullptr) return 0;
  // A std::set has no assign, so CopyOut does not fit here; plain assignment replaces the whole
  // set.
  out = data->edgesWithEdgeGeomData;
  return static_cast<int>(out.size());
}

void UnitAccess::GetFaceChangeParameters(int32_t session, std::vector<int32_t>& first,
                                         std::vector<int32_t>& second,
                                         std::vector<int32_t>& third) {
  InteractionTestData* data = DataOf(session);
  if (data == nullptr) return;
  // The three lists change together or, for an unknown session, not at all.
  first = data->faceChangeParameters[0];
  second = data->faceChangeParameters[1];
  third = data->faceChangeParameters[2];
}

bool UnitAccess::GetFindGeometricCloneFeatureIsDebugging(int32_t session) {
  InteractionTestData* data = DataOf(session);
  return data != nullptr && data->cloneFeatureDebugging;
}

void UnitAccess::GetFindGeometricCloneFeatureMatchDataArrayPtr(
    int32_t session, InteractionTestData::MatchData** out) {
  InteractionTestData* data = DataOf(session);
  // This hands back the stored pointer, not a copy of the data, so writes through it reach the
  // array that was set. With no session *out is not assigned and its earlier value remains.
  if (data != nullptr && out != nullptr) *out = data->cloneFeatureMatchData;
}

void UnitAccess::GetFindGeometricCloneFeatureMatchErrorStringPtr(int32_t session,
                                                                 std::string** out) {
  InteractionTestData* data = DataOf(session);
  if (data != nullptr && out != nullptr) *out = data->cloneFeatureMatchErrorText;
}

void UnitAccess::GetFindGeometricCloneFeaturesDebugEntities(int32_t session,
                                                            std::vector<TagPair>& out) {
  CopyOut(session, &InteractionTestData::cloneFeatureDebugEntities, out);
}

void UnitAccess::GetFindGeometricCloneFeaturesExactMatchEdges(int32_t session,
                                                              std::vector<TagPair>& out) {
  CopyOut(session, &InteractionTestData::cloneFeatureExactMatchEdges, out);
}

int UnitAccess::GetFixedPlates(int32_t session, std::vector<int32_t>& out) {
  return CopyOut(session, &InteractionTestData::fixedPlates, out);
}

int UnitAccess::GetHardOrtholockedFaces(int32_t session, std::vector<int32_t>& out) {
  return CopyOut(session, &InteractionTestData::hardOrtholockedFaces, out);
}

int UnitAccess::GetNonRigidThicknessFaces(int32_t session, std::vector<int32_t>& out) {
  // CopyOut alone would leave old entries in place for an unknown session; emptying first rules
  // that out.
  out.clear();
  return CopyOut(session, &InteractionTestData::nonRigidThicknessFaces, out);
}

int UnitAccess::GetPlanarAngleRelationRotationPoints(int32_t session,
                                                     std::vector<PointTag>& out) {
  return CopyOut(session, &InteractionTestData::planarAngleRelationRotationPoints, out);
}

bool UnitAccess::GetProfileBcurveChangeData(int32_t session, int32_t edge, BcurveData& out) {
  InteractionTestData* data = DataOf(session);
  if (data == nullptr) return false;
  // find is used because operator[] would add an empty entry for an edge that has none. False
  // covers both an unknown session and an edge without data, and out is then untouched.
  auto entry = data->profileBcurveChangeData.find(edge);
  if (entry == data->profileBcurveChangeData.end()) return false;
  out = entry->second;
  return true;
}

void UnitAccess::GetProfileEdgeCurveHeightLockingInfo(
    int32_t session, std::map<int32_t, std::pair<int, int>>& edges,
    std::map<int32_t, double>& values) {
  edges.clear();
  values.clear();
  Interaction* found = TagManager::FindInteractionFromTag(session);
  Solver* solver = found != nullptr ? found->GetSolver() : nullptr;
  // The solver works these out on request; they are not read from the stored test data. Without a
  // solver both maps stay empty.
  if (solver != nullptr) solver->DebugGenerateHeightLockedProfileEdges(edges, values);
}

int UnitAccess::GetReblendEntities(int32_t session, std::vector<int32_t>& out) {
  return CopyOut(session, &InteractionTestData::reblendEntities, out);
}

int UnitAccess::GetRechamferEntities(int32_t session, std::vector<int32_t>& out) {
  return CopyOut(session, &InteractionTestData::rechamferEntities, out);
}

int UnitAccess::GetRigidIfPossibleThicknessFaces(int32_t session, std::map<int32_t, bool>& out) {
  // std::map has no assign either, hence the variant that empties and inserts.
  return CopyOutEmptied(session, &InteractionTestData::rigidIfPossibleThicknessFaces, out);
}

int UnitAccess::GetRigidIfPossibleWrapCutFaces(int32_t session, std::map<int32_t, bool>& out) {
  return CopyOutEmptied(session, &InteractionTestData::rigidIfPossibleWrapCutFaces, out);
}

int UnitAccess::GetRigidThicknessFaces(int32_t session, std::vector<int32_t>& out) {
  out.clear();
  return CopyOut(session, &InteractionTestData::rigidThicknessFaces, out);
}

int UnitAccess::GetSweptProfileEdges(int32_t session, std::vector<int32_t>& out) {
  return CopyOut(session, &InteractionTestData::sweptProfileEdges, out);
}

void UnitAccess::IdentifyNotchBlends(int32_t session, const std::vector<int32_t>& faces,
                                     std::vector<int32_t>& second,
                                     ZEM::Array<ZEM::BlendData>& out) {
  Interaction* found = TagManager::FindInteractionFromTag(session);
  // With no session or no faces the old contents of second and out remain.
  if (found == nullptr || faces.empty()) return;
  std::vector<BlendDataUnit> records;
  found->IdentifyNotchBlends(faces, second, records);
  out.RemoveAll();
  for (const BlendDataUnit& record : records) {
    ZEM::BlendData data;
    record.PopulateBlendData(data);
    out.Add(data);
  }
}

int UnitAccess::IdentifySlotdogs(int32_t session, int32_t face,
                                 std::vector<std::vector<int32_t>>& out) {
  Interaction* found = TagManager::FindInteractionFromTag(session);
  if (found == nullptr) return 0;
  SlotdogFinder finder;
  std::vector<Slotdog> slotdogs;
  const int result = finder.FindSlotdogs(*found, face, slotdogs);
  for (const Slotdog& slotdog : slotdogs) {
    std::vector<int32_t> faces;
    slotdog.GetAllFaces(faces);
    // out is not emptied, so two calls with the same vector collect the lists of both.
    out.push_back(faces);
  }
  return result;
}

void UnitAccess::SetFindGeometricCloneFeatureIsDebugging(int32_t session, bool on) {
  if (InteractionTestData* data = DataOf(session)) data->cloneFeatureDebugging = on;
}

void UnitAccess::SetFindGeometricCloneFeatureMatchDataArrayPtr(
    int32_t session, InteractionTestData::MatchData* matchData) {
  // The pointer alone is stored, so later changes to the array are visible to the session at once.
  // Passing null takes the earlier pointer away.
  if (InteractionTestData* data = DataOf(session)) data->cloneFeatureMatchData = matchData;
}

void UnitAccess::SetFindGeometricCloneFeatureMatchErrorStringPtr(int32_t session,
                                                                 std::string* text) {
  if (InteractionTestData* data = DataOf(session)) data->cloneFeatureMatchErrorText = text;
}

void UnitAccess::SetFindGeometricCloneFeaturesDebugEntities(int32_t session,
                                                            const std::vector<TagPair>& pairs) {
  // Replaces the earlier list with a copy, so the caller may change or drop its vector afterwards.
  if (InteractionTestData* data = DataOf(session)) data->cloneFeatureDebugEntities = pairs;
}

void UnitAccess::SetFindGeometricCloneFeaturesExactMatchEdges(int32_t session,
                                                              const std::vector<TagPair>& pairs) {
  if (InteractionTestData* data = DataOf(session)) data->cloneFeatureExactMatchEdges = pairs;
}

}  // namespace ZEMUNIT015
