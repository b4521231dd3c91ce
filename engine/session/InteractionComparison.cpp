// Support of the comparison of two sessions: the entity pairs that a body comparison found to
// correspond, and the comparison of the toolkit attributes stored with two bodies.
#include <kwm/kwm.h>
#include <zem/StaticData.h>

#include <algorithm>

#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConnectorProperties.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Xform.h"
#include "kernel/CallJournal.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/structure/CSysAttribData.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/base/ThreeDSketch.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/FeatureProperties.h"
#include "session/Interaction.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// The order within the pair matters: this session's entity comes first, the other session's
// second. Repeated pairs are not filtered.
void Interaction::AddCorrespondingEntityPair(int32_t mine, int32_t theirs) {
  m_correspondingEntities.emplace_back(mine, theirs);
}

namespace {

// The attributes of the definition on the entity; more than one is reported as the caller asks.
std::vector<int32_t> AttributesOf(LXUtils& lx, int32_t entity, int32_t attdef) {
  // Callers tell none, one and several apart by the size, so the whole list is returned rather
  // than the first attribute.
  std::vector<int32_t> attributes;
  lx.EntityAskAttribs(entity, attdef, attributes);
  return attributes;
}

// The joints of a body in kernel-identifier order.
std::vector<int32_t> JointsByIdentifier(ZEM::Version version, LXUtils& lx, const ZEMBody& body) {
  std::vector<int32_t> joints;
  body.FindJointsById(version, 0, &joints);
  // The map does the sorting: joints with identifiers 30, 10 and 20 come back in the order 10, 20,
  // 30. Of two joints with the same identifier only the first is kept, since emplace does not
  // overwrite.
  std::map<int32_t, int32_t> ordered;
  for (int32_t joint : joints) ordered.emplace(lx.EntityAskIdentifier(joint), joint);
  joints.clear();
  for (const auto& entry : ordered) joints.push_back(entry.second);
  return joints;
}

}  // namespace

// Stops at the first difference and leaves its text in the message; on success the message is not
// touched. Rigid features are matched by key, so the order in which the kernel lists them does not
// matter, while connectors are matched by position after sorting.
bool Interaction::CompareKWMAttributes(const ZEMBody& first, const ZEMBody& second,
                                       std::string& message, Interaction*) {
  auto fail = [&message](const char* text) {
    message = text;
    return false;
  };
  const int32_t propertiesAttDef = GetFeaturePropertiesAttDefTag();
  FeatureMultipleBodyParameters paramsA(first, m_version, propertiesAttDef,
                                        GetRPFFeaturesMultibodySupportFlag(), true);
  FeatureMultipleBodyParameters paramsB(second, m_version, propertiesAttDef,
                                        GetRPFFeaturesMultibodySupportFlag(), true);
  std::vector<int32_t> rpfsA, rpfsB;
  first.FindFeaturesOfType(m_version, 0, KWM_feat_rigid_c, paramsA, rpfsA);
  second.FindFeaturesOfType(m_version, 0, KWM_feat_rigid_c, paramsB, rpfsB);
  if (rpfsA.size() != rpfsB.size()) return fail("RPF counts differ");

  // A feature is known by its identifier together with its canonical number. The value that comes
  // with the canonical is read because the call delivers it, but it takes no part in the key.
  auto key = [this](int32_t feature, FeatureMultipleBodyParameters& params) {
    int32_t canonical = 0, value = 0;
    KWMUtils::FeatAskCanonical(m_version, feature, params, canonical, value, nullptr);
    return std::make_pair(KWMUtils::FeatAskIdentifier(feature), canonical);
  };
  // The counts are already known to be equal, so with distinct keys a partner for each feature of
  // the first body leaves none over in the second.
  std::map<std::pair<int32_t, int32_t>, int32_t> keyedB;
  for (int32_t feature : rpfsB) keyedB[key(feature, paramsB)] = feature;

  const int32_t csysAttDef = GetCoordinateSystemAttDefTag();
  for (int32_t f : rpfsA) {
    auto match = keyedB.find(key(f, paramsA));
    if (match == keyedB.end()) return fail("RPF node ids do not match");
    const int32_t g = match->second;

    const std::vector<int32_t> csysA = AttributesOf(m_lxUtils, f, csysAttDef);
    const std::vector<int32_t> csysB = AttributesOf(m_lxUtils, g, csysAttDef);
    // Several attributes are refused before the counts are compared, so two against two fails here
    // instead of passing as equal. After that, one against none is reported as missing, and none
    // against none is accepted.
    if (csysA.size() > 1 || csysB.size() > 1)
      return fail("RPF has more than one coordinate system attribute");
    if (csysA.size() != csysB.size()) return fail("Missing RPF coordinate system attribute");
    if (csysA.size() == 1 && !CoordinateSystemAttributesEqual(csysA[0], csysB[0]))
      return fail("RPF coordinate systems differ");

    const std::vector<int32_t> propsA = AttributesOf(m_lxUtils, f, propertiesAttDef);
    const std::vector<int32_t> propsB = AttributesOf(m_lxUtils, g, propertiesAttDef);
    if (propsA.size() > 1 || propsB.size() > 1)
      return fail("RPF has more than one feature properties attribute");
    if (propsA.size() != propsB.size()) return fail("Missing RPF feature properties attribute");
    // The sizes are equal at this point, so one entry in the first list guarantees that the second
    // has an entry to read as well.
    if (propsA.size() == 1 &&
        !FeatureProperties(m_version, propertiesAttDef, propsA[0])
             .HasSameValues(FeatureProperties(m_version, propertiesAttDef, propsB[0]), true))
      return fail("RPF feature properties differ");
  }

  const std::vector<int32_t> jointsA = JointsByIdentifier(m_version, m_lxUtils, first);
  const std::vector<int32_t> jointsB = JointsByIdentifier(m_version, m_lxUtils, second);
  if (jointsA.size() != jointsB.size()) return fail("Connector counts differ");
  for (size_t i = 0; i < jointsA.size(); ++i) {
    // Connectors fail only when both identifiers differ. With entity identifiers 12 and 15 but
    // joint identifiers 4 and 4, the pair is accepted and goes on to the property comparison.
    if (m_lxUtils.EntityAskIdentifier(jointsA[i]) != m_lxUtils.EntityAskIdentifier(jointsB[i]) &&
        KWMUtils::JointAskIdentifier(m_version, jointsA[i], nullptr) !=
            KWMUtils::JointAskIdentifier(m_version, jointsB[i], nullptr))
      return fail("Connector ID and Identifiers differ");
    if (!ConnectorPropertiesEqual(jointsA[i], jointsB[i])) return fail("Connector property differs");
  }
  return true;
}

bool Interaction::CoordinateSystemAttributesEqual(int32_t first, int32_t second) {
  // Both were found by the coordinate-system definition.
  CSysAttribData a;
  CSysAttribData b;
  a.attrib = first;
  b.attrib = second;
  // The reads come before the object tags are zeroed; reading afterwards could bring the tags back
  // into the comparison. Only these local copies are changed, not the attributes on the entities.
  a.ReadAttributeData();
  b.ReadAttributeData();
  // The object tags belong to each session.
  a.objectTag = 0;
  b.objectTag = 0;
  return a.CompareReadWriteData(b, true);
}

bool Interaction::ConnectorPropertiesEqual(int32_t first, int32_t second) {
  // Both bodies live in one kernel, so this session reads either connector's attribute.
  const ConnectorProperties a(this, first);
  const ConnectorProperties b(this, second);
  return a.CompareReadWriteData(b, true);
}

namespace {

// The order both sessions' pairs are sorted by before they are paired.
struct OwnerBodyPairOrder {
  // Used only when two owners belong to different sessions; owners of one session are ordered by
  // entity id.
  TaggedEntity::CompareMode mode;
  bool operator()(const Interaction::OwnerBodyPair& a,
                  const Interaction::OwnerBodyPair& b) const {
    // Pairs without an owner sort before those with one and are ordered by body among themselves.
    // Both null branches are needed for a strict weak ordering, which std::sort requires.
    if (a.first == nullptr) return b.first != nullptr || a.second < b.second;
    if (b.first == nullptr) return false;
    if (a.first->GetInteraction() == b.first->GetInteraction()) {
      // Several pairs can share an owner, for instance a profile with two wire bodies, so the body
      // breaks the tie.
      if (a.first->GetEntityId() != b.first->GetEntityId())
        return a.first->GetEntityId() < b.first->GetEntityId();
      return a.second < b.second;
    }
    return a.first->Compare(b.first, mode) < 0;
  }
};

// The unheld bodies of a profile or sketch list, each body once.
template <class Holder>
void AppendUnheldBodies(const std::vector<Holder*>& holders,
                        std::vector<Interaction::OwnerBodyPair>& pairs,
                        std::map<ZEMBody, bool>& taken) {
  for (Holder* holder : holders) {
    // A holder that belongs to a part is left out, along with its wire bodies.
    if (holder == nullptr || holder->GetPart() != nullptr) continue;
    for (const ZEMBody& body : holder->GetWireBodies()) {
      // The first holder to claim a body keeps it. Profiles are appended before sketches, so a
      // body shared by both is paired with the profile.
      if (taken.count(body) != 0) continue;
      pairs.emplace_back(holder, body);
      taken[body] = true;
    }
  }
}

}  // namespace

// Collects the bodies owned by instances, profiles and sketches and records them in taken.
// FindReferencesToCompare reads that map, so it has to run afterwards.
void Interaction::FindBodyOwnersToCompare(std::vector<OwnerBodyPair>& pairs,
                                          std::map<ZEMBody, bool>& taken) {
  for (Instance* instance : m_instances) {
    if (instance == nullptr) continue;
    const ZEMPart& part = instance->GetZEMPart();
    // An instance counts only when its ZEM part has no Part and exactly one parent body; the size
    // test is also what allows front() to be read below.
    if (part.GetPart() != nullptr || part.GetParentBodies().size() != 1) continue;
    const ZEMBody body = part.GetParentBodies().front();
    pairs.emplace_back(instance, body);
    taken[body] = true;
  }
  AppendUnheldBodies(m_profiles, pairs, taken);
  AppendUnheldBodies(m_sketches, pairs, taken);
}

// References whose entity has no parent body go to freeReferences for the virtual geometry
// comparison. Those on a body that nobody has taken become owner pairs.
void Interaction::FindReferencesToCompare(std::vector<Reference*>& freeReferences,
                                          std::vector<OwnerBodyPair>& pairs,
                                          const std::map<ZEMBody, bool>& taken) {
  const std::set<Reference*> all = GetAllReferences();
  std::vector<Reference*> references(all.begin(), all.end());
  // The set is ordered by address, which can change from run to run, so the list is sorted before
  // it determines the order of the output.
  std::sort(references.begin(), references.end(), TaggedEntityPtrLessThan());
  for (Reference* reference : references) {
    if (reference == nullptr) continue;
    const int32_t entity = reference->GetEntityTag();
    if (!m_lxUtils.EntityIs(entity)) continue;
    const ZEMBody body = EntityGetParentBody(entity, nullptr);
    // For a valid body, the part lookup is made only if the session has parts; without any, an
    // untaken body is accepted directly.
    if (!body.IsValid()) {
      freeReferences.push_back(reference);
    } else if (taken.count(body) == 0 &&
               (m_parts.empty() || ZEMPart(this, body, false).GetPart() == nullptr)) {
      // The map of taken bodies is not updated here, so two references on one body give two pairs.
      // FindBodyMap skips the repeats.
      pairs.emplace_back(reference, body);
    }
  }
}

// Fills the map from this session's bodies to the other's in up to three steps: the single-body
// shortcut, pairing through sorted owners, and pairing what remains by position. It returns false,
// with a description, when there is nothing to compare under the single-body rule or the body
// counts differ.
bool Interaction::FindBodyMap(Interaction* other, std::vector<OwnerBodyPair>& mine,
                              std::vector<OwnerBodyPair>& theirs,
                              std::map<ZEMBody, ZEMBody>& map, bool sortMode,
                              bool singleBodyRule, bool equalCountsRequired) {
  std::vector<ZEMBody> s1, s2, live;
  GetSeenBodies(s1, false, false, !equalCountsRequired);
  other->GetSeenBodies(s2, false, false, !equalCountsRequired);
  GetSeenBodies(live, false, false, true);
  if (singleBodyRule) {
    if (live.empty()) {
      DescribeObjectDifference(nullptr, nullptr, "No bodies to compare");
      return false;
    }
    // One body on each side leaves no choice, so the two are mapped without looking at owners.
    if (s1.size() == 1 && s2.size() == 1) {
      map[s1.front()] = s2.front();
      return true;
    }
  }
  if (s1.size() != s2.size()) {
    DescribeObjectDifference(nullptr, nullptr, "Different number of bodies in interactions.");
    return false;
  }
  // Owners are paired by index, which means something only for lists of equal length. Otherwise
  // this step is skipped and the bodies are left to the pairing by position.
  if (mine.size() == theirs.size()) {
    const OwnerBodyPairOrder order{sortMode ? TaggedEntity::CompareModeByContent
                                            : TaggedEntity::CompareModeById};
    std::sort(mine.begin(), mine.end(), order);
    std::sort(theirs.begin(), theirs.end(), order);
    std::set<ZEMBody> tested;
    for (size_t i = 0; i < mine.size(); ++i) {
      const ZEMBody& a = mine[i].second;
      const ZEMBody& b = theirs[i].second;
      // Each body is used once. With owners on a1, a1, a2 here and b1, b1, b2 there, the first
      // pair maps a1 to b1, the second is skipped because a1 was seen, and the third maps a2 to
      // b2.
      if (!tested.insert(a).second || !tested.insert(b).second) continue;
      if (!map.emplace(a, b).second) continue;
      // Mapped bodies leave both lists, so the loop below pairs only those without an owner match.
      s1.erase(std::remove(s1.begin(), s1.end(), a), s1.end());
      s2.erase(std::remove(s2.begin(), s2.end(), b), s2.end());
    }
  }
  // The lists can have become unequal when an owner's body was not among the seen ones, hence the
  // smaller size as the limit. The emplace never replaces a pair found through owners.
  for (size_t i = 0; i < std::min(s1.size(), s2.size()); ++i) map.emplace(s1[i], s2[i]);
  return true;
}

// ---- Comparison of two sessions ----

namespace {
// Objects of this type are left out of the object lists by ComparableObjects.
constexpr int kFoundRelationshipInformationType = 51;

// What one comparison type asks for: which object comparison runs and in which mode, whether
// bodies follow, whether the numbers of owner pairs must agree, and two flags handed on to the
// body comparison.
struct CompareTypeRow {
  bool instancesAndParts;
  TaggedEntity::CompareMode mode;
  bool bodies;
  bool equalCounts;
  bool flagA;
  bool flagB;
};

CompareTypeRow RowOf(ZEM::InteractionCompareType type) {
  using M = TaggedEntity::CompareMode;
  // The position in the table is the numeric value of the comparison type. Compare also tests the
  // values 1 and 7 directly, so rows cannot be moved without changing that test too.
  static const CompareTypeRow rows[] = {
      {false, M::CompareModeById, true, true, false, true},
      {true, M::CompareModeById, true, false, false, true},
      {false, M::CompareModeById, false, false, false, false},
      {true, M::CompareModeById, false, false, false, false},
      {false, M::CompareModeByContent, true, true, false, false},
      {false, M::CompareModeByContent, true, true, true, false},
      {false, M::CompareModeById, true, true, true, true},
      {true, M::CompareModeById, true, false, true, true},
  };
  const int index = static_cast<int>(type);
  // An unknown type compares objects and settings by id and no bodies, the same as row 2.
  if (index < 0 || index > 7) return {false, M::CompareModeById, false, false, false, false};
  return rows[index];
}

std::vector<TaggedEntity*> ComparableObjects(Interaction& session) {
  std::vector<TaggedEntity*> objects;
  session.GetTagManager()->GetTaggedEntities(objects);
  // Null entries stay in the list; the type is asked only of real objects. The remaining objects
  // keep their order.
  objects.erase(std::remove_if(objects.begin(), objects.end(),
                               [](TaggedEntity* object) {
                                 return object != nullptr &&
                                        object->GetObjectType() ==
                                            kFoundRelationshipInformationType;
                               }),
                objects.end());
  return objects;
}

template <class T>
std::vector<TaggedEntity*> AsTagged(const std::vector<T*>& list) {
  return std::vector<TaggedEntity*>(list.begin(), list.end());
}

}  // namespace

// Objects are compared first, then bodies, then free geometry. The return value is true only for
// success, and the result pointer may be null. A difference already found between objects takes
// precedence over what the later steps find.
bool Interaction::Compare(Interaction* other, ZEM::InteractionCompareType type,
                          ZEM::ResultType* result, double tolerance) {
  auto answer = [result](ZEM::ResultType code) {
    if (result != nullptr) *result = code;
    return code == ZEM::ResultTypeSuccess;
  };
  ZEM::StaticData::ResetComparisonError();
  ClearDebugBodyCompareUnmatchedEntityPairs(this);
  ClearDebugBodyCompareUnmatchedEntityPairs(other);
  if (other == nullptr) return answer(ZEM::ResultTypeObjectsDiffer);

  const CompareTypeRow row = RowOf(type);
  const bool objectsEqual = row.instancesAndParts ? CompareInstancesAndParts(other, row.mode)
                                                  : CompareObjectsAndSettings(other, row.mode);
  const ZEM::ResultType objectLevel =
      objectsEqual ? ZEM::ResultTypeSuccess : ZEM::ResultTypeObjectsDiffer;
  // After an object difference the bodies are examined only if the body comparison journal is on.
  // That run adds journal output and unmatched pairs, but the caller still gets the object-level
  // code.
  if (!row.bodies || (!objectsEqual && !s_getJournalLX_DEBUG_BODY_compare()))
    return answer(objectLevel);

  // One map serves both sessions. The owners of both are collected before the references of
  // either, so a body claimed on one side is not offered again through a reference on the other.
  std::map<ZEMBody, bool> taken;
  std::vector<OwnerBodyPair> mine, theirs;
  FindBodyOwnersToCompare(mine, taken);
  other->FindBodyOwnersToCompare(theirs, taken);
  std::vector<Reference*> freeMine, freeTheirs;
  FindReferencesToCompare(freeMine, mine, taken);
  other->FindReferencesToCompare(freeTheirs, theirs, taken);
  // Differing pair counts are a failure to map rather than a body difference, so this case has a
  // code of its own. Types whose row does not ask for equal counts go on to FindBodyMap.
  if (objectsEqual && row.equalCounts && mine.size() != theirs.size()) {
    DescribeObjectDifference(nullptr, nullptr, "Could not map bodies for comparison");
    return answer(ZEM::ResultTypeFailure);
  }

  std::map<ZEMBody, ZEMBody> bodies;
  // These are the two types that compare instances and parts and then go on to bodies.
  const bool singleBodyRule = type == 1 || type == 7;
  if (!FindBodyMap(other, mine, theirs, bodies, row.mode == CompareModeByContent, singleBodyRule,
                   objectsEqual))
    return answer(objectsEqual ? ZEM::ResultTypeBodiesDiffer : objectLevel);

  std::vector<std::pair<int32_t, int32_t>> unmatched;
  if (!CompareBodiesAndKWMAttributes(bodies, other, tolerance, row.flagA, row.flagB,
                                     HasProfiles(), unmatched)) {
    DescribeObjectDifference(nullptr, nullptr, "CompareBodiesAndKWMAttributes failed");
    // Each unmatched pair is recorded from both sides with its own entity first. A zero means no
    // entity on that side, so the pair (7, 0) is recorded for this session only.
    for (const auto& [a, b] : unmatched) {
      if (a != 0) AddDebugBodyCompareUnmatchedEntityPair(this, a, b);
      if (b != 0) AddDebugBodyCompareUnmatchedEntityPair(other, b, a);
    }
    return answer(objectsEqual ? ZEM::ResultTypeBodiesDiffer : objectLevel);
  }

  // Virtual geometry: references into free geometry, sorted and compared pairwise.
  bool geometryEqual = freeMine.size() == freeTheirs.size();
  // Unequal counts already settle the matter, and the loop indexes both lists with the size of the
  // first, so it must not run then.
  if (geometryEqual) {
    std::vector<TaggedEntity*> a = AsTagged(freeMine), b = AsTagged(freeTheirs);
    SortObjectPointers(a, row.mode);
    SortObjectPointers(b, row.mode);
    for (size_t i = 0; i < a.size() && geometryEqual; ++i)
      geometryEqual = m_lxUtils.CompareGeometry(static_cast<Reference*>(a[i])->GetEntityTag(),
                                                static_cast<Reference*>(b[i])->GetEntityTag(),
                                                type == 0);
  }
  if (!geometryEqual) {
    DescribeObjectDifference(nullptr, nullptr, "Virtual geometry different");
    return answer(objectsEqual ? ZEM::ResultTypeBodiesDiffer : objectLevel);
  }
  // The bodies and free geometry agree here, but objects that differed earlier still make this a
  // difference.
  return answer(objectLevel);
}

// Instances are compared by their transforms alone and parts through their own Compare. Both lists
// are sorted by the given mode first, so that creation order does not count as a difference.
bool Interaction::CompareInstancesAndParts(Interaction* other, TaggedEntity::CompareMode mode) {
  ZEM::StaticData::ResetComparisonError();
  // The count check must come before the loop, which indexes both lists by the size of this
  // session's list. The parts have the same check below.
  if (m_instances.size() != other->m_instances.size()) {
    DescribeObjectDifference(nullptr, nullptr, "Instance count differs");
    return false;
  }
  std::vector<TaggedEntity*> mine = AsTagged(m_instances), theirs = AsTagged(other->m_instances);
  SortObjectPointers(mine, mode);
  SortObjectPointers(theirs, mode);
  for (size_t i = 0; i < mine.size(); ++i)
    if (!Xform::IsEqual(static_cast<Instance*>(mine[i])->GetXform(),
                        static_cast<Instance*>(theirs[i])->GetXform())) {
      DescribeObjectDifference(mine[i], theirs[i], "Instance transform differs");
      return false;
    }
  if (m_parts.size() != other->m_parts.size()) {
    DescribeObjectDifference(nullptr, nullptr, "Part count differs");
    return false;
  }
  mine = AsTagged(m_parts);
  theirs = AsTagged(other->m_parts);
  SortObjectPointers(mine, mode);
  SortObjectPointers(theirs, mode);
  for (size_t i = 0; i < mine.size(); ++i)
    if (mine[i]->Compare(theirs[i], mode) != 0) {
      DescribeObjectDifference(mine[i], theirs[i], "Parts differ");
      return false;
    }
  return true;
}

bool Interaction::CompareObjectsAndSettings(Interaction* other, TaggedEntity::CompareMode mode) {
  std::vector<TaggedEntity*> mine = ComparableObjects(*this);
  std::vector<TaggedEntity*> theirs = ComparableObjects(*other);
  // The caches are emptied before the comparison so that results from an earlier run cannot be
  // reused, and again at the end so that none stay behind.
  TaggedEntity::ClearCompareCaches(mine);
  TaggedEntity::ClearCompareCaches(theirs);
  // The comparison works on copies, which leaves mine and theirs complete for the final cache
  // clearing whatever happens to the copies.
  std::vector<TaggedEntity*> mineSorted = mine, theirsSorted = theirs;
  std::vector<TaggedEntity*> callbacksMine = AsTagged(m_callbackCreatedObjects);
  std::vector<TaggedEntity*> callbacksTheirs = AsTagged(other->m_callbackCreatedObjects);
  // The chain stops at the first difference, and its result is held in a variable so that the
  // caches are still cleared. Where either side has no options object the pointers are compared:
  // two nulls are equal, one null is a difference.
  const bool equal =
      CompareObjectLists(mineSorted, theirsSorted, mode) &&
      m_selectionManager.IsSameSelection(&other->m_selectionManager, mode) == 1 &&
      CompareObjectLists(callbacksMine, callbacksTheirs, mode) &&
      m_relationFinder.Compare(&other->m_relationFinder, mode) &&
      m_relationshipFinder.Compare(other->m_relationshipFinder, mode) &&
      m_nonPersistentObjectManager.Compare(other->m_nonPersistentObjectManager, mode) &&
      (m_geometricFindOptions == nullptr || other->m_geometricFindOptions == nullptr
           ? m_geometricFindOptions == other->m_geometricFindOptions
           : m_geometricFindOptions->Compare(other->m_geometricFindOptions, mode)) &&
      (m_configureOptions == nullptr || other->m_configureOptions == nullptr
           ? m_configureOptions == other->m_configureOptions
           : m_configureOptions->Compare(other->m_configureOptions, mode));
  TaggedEntity::ClearCompareCaches(mine);
  TaggedEntity::ClearCompareCaches(theirs);
  return equal;
}

// A body that differs does not end the loop. The remaining pairs are still compared, so the
// unmatched list can gather entities from several bodies, and one failure is enough to make the
// answer false.
bool Interaction::CompareBodiesAndKWMAttributes(
    const std::map<ZEMBody, ZEMBody>& bodies, Interaction* other, double tolerance, bool flagA,
    bool flagB, bool hasProfiles, std::vector<std::pair<int32_t, int32_t>>& unmatched) {
  const bool journal = s_getJournalLX_DEBUG_BODY_compare();
  const std::string journalName = MakeJournalFileName("LX_DEBUG_BODY_compare");
  bool equal = true;
  for (const auto& [a, b] : bodies) {
    if (!KWMUtils::BodiesAreEqualWithToolkitData(m_version, a.GetTag(), b.GetTag(), nullptr,
                                                 journal, journalName.c_str(), tolerance, flagA,
                                                 flagB, hasProfiles, &unmatched)) {
      DescribeObjectDifference(nullptr, nullptr, "Body compare failed");
      equal = false;
      continue;
    }
    std::string message;
    // The attributes are compared only for bodies that were found equal, so this message points to
    // a difference in the attributes and not in the shape.
    if (!CompareKWMAttributes(a, b, message, other)) {
      DescribeObjectDifference(nullptr, nullptr, ("Body compare failed - " + message).c_str());
      equal = false;
      continue;
    }
    if (b.GetType() == 5602) continue;
    // The sibling check looks at the second body of the pair, which belongs to the other session;
    // that is why the other session is passed along.
    FeatureMultipleBodyParameters parameters(b, m_version, GetFeaturePropertiesAttDefTag(),
                                             GetRPFFeaturesMultibodySupportFlag(), true);
    std::vector<int32_t> features;
    b.FindFeatures(m_version, parameters, features, 0);
    for (int32_t feature : features)
      if (!CheckRPFSiblingFeatures(feature, other)) {
        equal = false;
        break;
      }
  }
  return equal;
}

namespace {

// The values that sibling features must have in common. The last two are filled for rigid features
// only and keep their defaults otherwise, so they compare equal for other types.
struct SiblingValues {
  bool dormant = false;
  int32_t type = 0;
  int32_t canonical = 0;
  int32_t firstCanonicalValue = 0;
  int32_t findMode = 0;
  bool firstFlag = false;
  bool operator==(const SiblingValues& other) const {
    return dormant == other.dormant && type == other.type && canonical == other.canonical &&
           firstCanonicalValue == other.firstCanonicalValue && findMode == other.findMode &&
           firstFlag == other.firstFlag;
  }
};

// Returns false when the canonical data cannot be read. The output is then only partly filled and
// must not be compared.
bool ReadSiblingValues(Interaction& session, int32_t feature, SiblingValues& out) {
  const ZEM::Version version = session.GetVersion();
  out.dormant = KWMUtils::FeatIsDormant(feature);
  out.type = KWMUtils::FeatAskType(version, feature);
  if (KWMUtils::FeatAskNCanonical(version, feature, out.canonical, out.firstCanonicalValue,
                                  nullptr) != ZEM::ResultTypeSuccess)
    return false;
  if (out.type == KWM_feat_rigid_c) {
    const FeatureProperties properties(session.GetFeaturePropertiesAttDefTag(), version, feature);
    out.findMode = properties.GetFindMode();
    out.firstFlag = properties.GetFirstFlag();
  }
  return true;
}

}  // namespace

// True means that no disagreement was found, which includes features with nothing to compare
// against: fewer than two bodies or fewer than two siblings. A null session or a failed read gives
// false.
bool CheckRPFSiblingFeatures(int32_t feature, Interaction* session) {
  if (session == nullptr) return false;
  std::vector<ZEMBody> bodies;
  // Without a list of bodies from the ZEM part, the feature's own body stands alone, and the size
  // test below then ends the check with true.
  if (!ZEMPart::FeatureGetBodiesInSameZEMPart(session, feature, bodies))
    bodies = {ZEMBody::FromEntity(feature)};
  if (bodies.size() < 2) return true;
  const ZEM::Version version = session->GetVersion();
  FeatureMultipleBodyParameters parameters(bodies.front(), version,
                                           session->GetFeaturePropertiesAttDefTag(),
                                           session->GetRPFFeaturesMultibodySupportFlag(), true);
  std::vector<int32_t> siblings;
  if (!KWMUtils::FindRPFSiblingFeatures(parameters, feature, siblings)) return false;
  if (siblings.size() < 2) return true;
  SiblingValues reference;
  if (!ReadSiblingValues(*session, feature, reference)) return false;
  if (reference.type == KWM_feat_rigid_c) {
    const FeatureProperties properties(session->GetFeaturePropertiesAttDefTag(), version,
                                       feature);
    // The flag stored with the feature is checked against the one worked out from the multibody
    // parameters. Only the given feature is tested this way, not its siblings.
    if (properties.GetSiblingFlag() != KWMUtils::FeatSiblingFlag(parameters, feature))
      return false;
  }
  for (int32_t sibling : siblings) {
    // The list of siblings may contain the feature itself, whose values are the reference.
    if (sibling == feature) continue;
    SiblingValues values;
    // The read comes first in the condition, so partly filled values are never compared; a sibling
    // that cannot be read counts as a mismatch.
    if (!ReadSiblingValues(*session, sibling, values) || !(values == reference)) return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
