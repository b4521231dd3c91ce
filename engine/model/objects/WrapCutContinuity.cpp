// Continuity of a wrap cut across its bend: the partner cut faces found through the bend's
// procedural feature, the test that each face and its partner coincide in unfolded space, the
// full validity check, and the satisfaction of relations and identical classes between faces
// of one wrap cut.
#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "finders/relationships/GeometryData.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/WrapCut.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Lets the checks run the same way with or without a tracker.
void Report(WrapCut::ValidityIssueTracker* tracker, ZEM::InvalidityType type) {
  if (tracker != nullptr) tracker->Report(type);
}

// The face test comes first, so the thickness question is put only to entities that are faces.
bool IsThicknessFace(Interaction* session, int32_t tag) {
  return session->GetLXUtils().EntityIsFace(tag) && session->FaceIsThicknessFace(tag);
}

void AppendOnce(std::vector<int>& list, int value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

// Each accepted pair is entered in both directions, a under b and b under a. The map tells two
// failures apart for CheckIsContinuousAcrossBend: it stays empty when no pair lies wholly within
// the cut faces, and a face has an empty list when it was paired but no pair qualified. The result
// is otherwise left as it came in, so the caller must set it beforehand.
void WrapCut::GetBendPartnerFaceMappings(const std::vector<Reference*>& references,
                                         std::map<int, std::vector<int>>& partners,
                                         ZEM::ResultType& result) {
  if (references.empty() || references.front() == nullptr) return;
  Interaction* session = references.front()->GetInteraction();
  if (session == nullptr) return;
  std::vector<int32_t> connectors;
  GetConnectors(session, references, connectors);
  std::vector<int32_t> faces;
  GetEntityTagsOfReferences(references, faces);
  const std::set<int32_t> cutFaces(faces.begin(), faces.end());
  for (int32_t connector : connectors) {
    const int32_t feature = session->DetermineCPFForConnector(connector);
    if (feature == 0) {
      // The remaining connectors are still mapped, so the map may be partly filled when this
      // result comes back.
      result = ZEM::ResultTypeNotSettled;
      continue;
    }
    FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(connector);
    if (params == nullptr) continue;
    std::vector<std::vector<int32_t>> groups;
    KWMUtils::FeatBendPartnerFaceMappings(session->GetVersion(), feature, *params, groups);
    // Each pair with the most bend faces any of its groups puts between them.
    std::map<std::pair<int32_t, int32_t>, int> between;
    // A group starts with the two partner faces, and what follows is counted as the faces between
    // them. {12, 7, 40} gives the pair (7, 12) with 1 between. If {7, 12, 40, 41} also occurs, the
    // count rises to 2. Ordering the two tags makes both groups share one key.
    for (const std::vector<int32_t>& group : groups) {
      if (group.size() < 2) continue;
      const std::pair<int32_t, int32_t> pair = std::minmax(group[0], group[1]);
      const int n = static_cast<int>(group.size()) - 2;
      auto [it, inserted] = between.emplace(pair, n);
      if (!inserted && n > it->second) it->second = n;
    }
    for (const auto& [pair, n] : between) {
      const auto [a, b] = pair;
      if (cutFaces.count(a) == 0 || cutFaces.count(b) == 0) continue;
      // Indexing creates both entries before the pair is tested, and that is what leaves an empty
      // list for a face whose pairs are all refused. References into a map stay valid when the
      // second entry is inserted.
      std::vector<int>& ofA = partners[a];
      std::vector<int>& ofB = partners[b];
      // A pair is accepted only across two different plates and with exactly one face between, so
      // the pair with a count of 2 from the example above is dropped.
      if (session->FaceGetPlate(a) == session->FaceGetPlate(b) || n != 1) continue;
      AppendOnce(ofA, b);
      AppendOnce(ofB, a);
    }
  }
}

// Missing partners are reported before any geometry is compared, and the first failure ends the
// check. The session is used without a test, so it must not be null when there are partners.
ZEM::ResultType WrapCut::CheckIsContinuousAcrossBend(Interaction* session,
                                                     const std::map<int, std::vector<int>>& partners,
                                                     ValidityIssueTracker* tracker) {
  if (partners.empty()) {
    Report(tracker, ZEM::InvalidityTypeWrapCut5);
    return ZEM::ResultTypeWrapCutNotContinuous;
  }
  for (const auto& [face, list] : partners)
    if (list.empty()) {
      Report(tracker, ZEM::InvalidityTypeWrapCut6);
      return ZEM::ResultTypeWrapCutNotContinuous;
    }
  // Holds each compared pair in both directions. The partner map lists 7 under 12 and 12 under 7,
  // so without this each pair would be compared twice.
  std::set<std::pair<int32_t, int32_t>> compared;
  LXUtils& lx = session->GetLXUtils();
  ZEM::ResultType r = ZEM::ResultTypeSuccess;
  for (const auto& [key, list] : partners) {
    // Works on copies, because the alternate is written over the tag in place and the map is
    // const. The pairs remembered in the set are the tags after this exchange.
    int32_t f = key;
    CheckForAlternateBodyEntity(f);
    for (int partner : list) {
      int32_t p = partner;
      CheckForAlternateBodyEntity(p);
      if (compared.count({f, p}) != 0 || compared.count({p, f}) != 0) continue;
      if (!lx.EntityIsFace(f) || !lx.EntityIsFace(p)) {
        Report(tracker, ZEM::InvalidityTypeWrapCut7);
        return ZEM::ResultTypeWrapCutNotContinuous;
      }
      if (!WrapCutRelationBetweenFacesIsSatisfied(session, f, p, ZEM::RelationTypeCoincident, &r,
                                                  ZEM::RelationSubtypeBoundary,
                                                  ZEM::RelationSubtypeBoundary, 0.0)) {
        // Separates the two reasons for a false answer: if the transform could not be made, its
        // error is returned and no issue is reported; if it was made, the faces do not coincide
        // and that is the issue.
        if (r != ZEM::ResultTypeSuccess) return r;
        Report(tracker, ZEM::InvalidityTypeWrapCut8);
        return ZEM::ResultTypeWrapCutNotContinuous;
      }
      compared.insert({f, p});
      compared.insert({p, f});
    }
  }
  return ZEM::ResultTypeSuccess;
}

// Runs the three steps in a fixed order. EvaluateCutFaceReferences comes first because it rejects
// a null session, an empty list and null references, which the later steps rely on.
ZEM::ResultType WrapCut::CheckReferencesForInvalidities(
    Interaction* session, std::vector<Reference*>& references, int* tag, int* issueCount,
    std::vector<int32_t>* badTags, std::vector<ZEM::InvalidityType>* invalidityTypes) {
  std::optional<ValidityIssueTracker> own;
  if (tag != nullptr && issueCount != nullptr && badTags != nullptr && invalidityTypes != nullptr)
    own.emplace(*tag, issueCount, badTags, invalidityTypes);
  // Points into the optional, which lives until the function returns, or is null when any of the
  // four pointers is missing.
  ValidityIssueTracker* tracker = own ? &*own : nullptr;
  const int evaluated = EvaluateCutFaceReferences(session, references, tracker);
  if (evaluated != 0) return static_cast<ZEM::ResultType>(evaluated);
  std::map<int, std::vector<int>> partners;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  GetBendPartnerFaceMappings(references, partners, result);
  // An unsettled bend ends the check here, before continuity is judged and without an issue in the
  // tracker.
  if (result != ZEM::ResultTypeSuccess) return result;
  return CheckIsContinuousAcrossBend(session, partners, tracker);
}

bool WrapCut::IsSatisfied(Interaction* session, int* issueCount, std::vector<int32_t>* badTags,
                          std::vector<ZEM::InvalidityType>* invalidityTypes) const {
  // The check takes a list that is not const, so this const method hands it a copy. The tag is
  // always supplied, so issues are recorded when the caller gives all three outputs.
  std::vector<Reference*> references = m_cutFaceRefs;
  int tag = GetTag();
  return CheckReferencesForInvalidities(session, references, &tag, issueCount, badTags,
                                        invalidityTypes) == ZEM::ResultTypeSuccess;
}

// Carries the geometry of face1 into the unfolded space of face2's plate and compares it there
// with face2. The subtypes and the value are accepted but have no influence on the answer.
bool WrapCut::WrapCutRelationBetweenFacesIsSatisfied(Interaction* session, int32_t face1,
                                                     int32_t face2, ZEM::RelationType type,
                                                     ZEM::ResultType* result,
                                                     ZEM::RelationSubtype, ZEM::RelationSubtype,
                                                     double) {
  Xform transform = Xform::Identity();
  ZEM::ResultType r = ZEM::ResultTypeSuccess;
  const bool made = FacesGetTransformBetweenPlateSpace(session, face1, face2, transform, r);
  // Written before the early return, so the caller can tell a failed transform from a relation
  // that does not hold.
  if (result != nullptr) *result = r;
  if (!made) return false;
  const GeometryData moved = GeometryData(RefDefPair(face1, nullptr)).Transform(transform);
  const GeometryData second(RefDefPair(face2, nullptr));
  switch (type) {
    case ZEM::RelationTypeCoincident: {
      if (!CompareGeometryData(moved, second, nullptr, nullptr, nullptr, nullptr, nullptr))
        return false;
      // Equal geometry is not enough: the two senses must agree as well, so faces with the same
      // geometry but senses true and false are not coincident.
      bool sense1 = true, sense2 = true;
      session->GetLXUtils().TopolAskOrientedGeometry(face1, sense1);
      session->GetLXUtils().TopolAskOrientedGeometry(face2, sense2);
      return sense1 == sense2;
    }
    case ZEM::RelationTypeConcentric:
      return GeometryDataAxesCoincident(moved, second, nullptr);
    case ZEM::RelationTypeParallel:
      return GeometryDataDirectionsParallel(moved, second);
    case ZEM::RelationTypePerpendicular:
      return GeometryDataDirectionsPerpendicular(moved, second);
    default:
      return false;
  }
}

// Handles relations with exactly two references. The alternates are put in before the thickness
// test, so both the test and the comparison see the same entities.
bool WrapCut::WrapCutRelationIsSatisfied(Interaction* session, Relation* relation) {
  if (session == nullptr || relation == nullptr) return false;
  const std::vector<Reference*>& references = relation->GetReferences();
  if (references.size() != 2 || references[0] == nullptr || references[1] == nullptr)
    return false;
  int32_t a = references[0]->GetEntityTag();
  int32_t b = references[1]->GetEntityTag();
  CheckForAlternateBodyEntity(a);
  CheckForAlternateBodyEntity(b);
  if (!IsThicknessFace(session, a) || !IsThicknessFace(session, b)) return false;
  // No result is asked for, so a transform that cannot be made counts as not satisfied.
  return WrapCutRelationBetweenFacesIsSatisfied(
      session, a, b, relation->GetType(), nullptr, relation->GetRelationSubtype(references[0]),
      relation->GetRelationSubtype(references[1]), relation->GetValue());
}

// Tests the members two by two, so four members give six pairs. A pair that cannot be judged,
// because one is not a thickness face or the plates share no joint, is skipped and does not fail
// the class. A class with fewer than two members is therefore satisfied.
bool WrapCut::IdenticalECWrapCutFacesIsSatisfied(Interaction* session,
                                                 EquivalenceClass* equivalenceClass) {
  if (session == nullptr || equivalenceClass == nullptr) return false;
  std::vector<RefDefPair> pairs;
  equivalenceClass->GetAllReferences(pairs, false);
  for (size_t i = 0; i < pairs.size(); ++i)
    for (size_t j = i + 1; j < pairs.size(); ++j) {
      int32_t a = pairs[i].first;
      int32_t b = pairs[j].first;
      CheckForAlternateBodyEntity(a);
      CheckForAlternateBodyEntity(b);
      if (!IsThicknessFace(session, a) || !IsThicknessFace(session, b)) continue;
      const int32_t plateA = session->FaceGetPlate(a);
      const int32_t plateB = session->FaceGetPlate(b);
      // Two faces on the same known plate go straight to the comparison. Otherwise a joint between
      // the plates is required, also when both plates are 0 and only look equal.
      if (plateA != plateB || plateA == 0) {
        int32_t joint = 0;
        if (!KWMUtils::PlatesFindJoint(session->GetVersion(), plateA, plateB, joint, nullptr))
          continue;
      }
      if (!WrapCutRelationBetweenFacesIsSatisfied(session, a, b, ZEM::RelationTypeCoincident,
                                                  nullptr, ZEM::RelationSubtypeBoundary,
                                                  ZEM::RelationSubtypeBoundary, 0.0))
        return false;
    }
  return true;
}

// One relation or class can be bound to several of the cut faces; the set of tags, shared by both
// kinds, lets it in once. Results are appended, and the return value tells whether either list has
// entries at the end.
bool WrapCut::GetWrapCutRelations(WrapCut* wrapCut, std::vector<Relation*>& relations,
                                  std::vector<EquivalenceClass*>& classes) {
  if (wrapCut == nullptr) return false;
  std::set<int32_t> taken;
  for (Reference* reference : wrapCut->GetCutFaceRefs()) {
    if (reference == nullptr) continue;
    std::vector<Object*> bound;
    reference->GetObjects(bound);
    for (Object* object : bound) {
      auto* relation = dynamic_cast<Relation*>(object);
      WrapCut* found = nullptr;
      if (relation != nullptr && relation->IsWrapCutRelation(found) &&
          taken.insert(relation->GetTag()).second)
        relations.push_back(relation);
    }
    for (Object* object : bound) {
      auto* equivalenceClass = dynamic_cast<EquivalenceClass*>(object);
      WrapCut* found = nullptr;
      if (equivalenceClass != nullptr && equivalenceClass->IsWrapCutClass(&found) &&
          taken.insert(equivalenceClass->GetTag()).second)
        classes.push_back(equivalenceClass);
    }
  }
  return !relations.empty() || !classes.empty();
}

bool WrapCut::CheckWrapCutRelationsSatisfied(WrapCut* wrapCut) {
  std::vector<Relation*> relations;
  std::vector<EquivalenceClass*> classes;
  // Also covers a null wrap cut, which makes the use of the pointer below possible. With nothing
  // to check the answer is true.
  if (!GetWrapCutRelations(wrapCut, relations, classes)) return true;
  Interaction* session = wrapCut->GetInteraction();
  for (Relation* relation : relations) {
    // Dangling relations and those with fewer than two references are passed over rather than
    // counted as failures.
    if (relation->GetIsDangling() || relation->GetNumReferences() < 2) continue;
    if (!WrapCutRelationIsSatisfied(session, relation)) return false;
  }
  for (EquivalenceClass* equivalenceClass : classes) {
    // A wrap cut class of another type than identical fails at once, without a look at its faces.
    if (equivalenceClass->GetType() != ZEM::EquivalenceClassTypeIdentical) return false;
    if (!IdenticalECWrapCutFacesIsSatisfied(session, equivalenceClass)) return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
