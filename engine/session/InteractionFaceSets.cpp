// Whether sets of faces behave as one unit: a shell, a notch blend on its construction under,
// a rigid feature or rigid pattern occurrence, a slot or dog; the rigid faces of a face; the
// list utilities configure uses, and the host's feature post-apply callback.
#include <kwm/kwm.h>

#include <algorithm>
#include <set>

#include "finders/identify/ModelDataCache.h"
#include "finders/patterns/Slotdog.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "model/objects/ObjectOrderings.h"
#include "model/objects/Pattern.h"
#include "model/objects/RectangularPattern.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

bool Contains(const std::vector<int32_t>& list, int32_t tag) {
  return std::find(list.begin(), list.end(), tag) != list.end();
}

// Null is accepted and gives false. User-defined patterns are left out on purpose here, so
// FaceFindRigidFaces tests for that type separately.
bool IsOccurrencePattern(const Object* object) {
  return object != nullptr && (object->GetObjectType() == ZEM::ObjectTypeRectangularPattern ||
                               object->GetObjectType() == ZEM::ObjectTypeCircularPattern);
}

}  // namespace

// Takes the offset between the two faces as the shell thickness, then requires each under of the
// first to have at least one under of the second at that same offset. Each group starts with an
// under of the first, followed by its matches, and the pair itself comes last. With offset 2.0,
// unders {10, 11} and {20, 21}, and 10-20 and 11-21 both 2.0 apart, the groups are {10, 20}, {11,
// 21}, {first, second}.
bool Interaction::AreFacesShellLike(int32_t first, int32_t second, bool useModelQueries,
                                    std::vector<std::vector<int32_t>>& groups) {
  if (first == second) return false;
  double offset = 0.0;
  if (!KWMUtils::FacesAreShellOffset(first, second, offset)) return false;
  // The two sources must not be mixed within one call: both faces get their unders through this
  // lambda, so they are compared on the same footing.
  auto undersOf = [&](int32_t face) {
    std::vector<int32_t> unders;
    if (useModelQueries)
      EntityGetBlendUnders(face, unders);
    else
      m_lxUtils.FaceFindSmoothNeighbours(face, false, unders);
    return unders;
  };
  const std::vector<int32_t> firstUnders = undersOf(first);
  const std::vector<int32_t> secondUnders = undersOf(second);
  if (firstUnders.empty() || secondUnders.empty()) return false;
  for (int32_t under : firstUnders) {
    std::vector<int32_t> group{under};
    for (int32_t other : secondUnders) {
      double distance = 0.0;
      // Being offset from each other is not enough; the distance must equal the thickness found
      // above to within 1e-8, or the two unders belong to a different wall.
      if (KWMUtils::FacesAreShellOffset(under, other, distance) &&
          DoubleEqual(distance, offset, 1e-8))
        group.push_back(other);
    }
    // The group holds just the under itself, so nothing on the other side matches it. One such
    // under rejects the whole pair, and groups is emptied so that no partial result is left
    // behind.
    if (group.size() == 1) {
      groups.clear();
      return false;
    }
    groups.push_back(group);
  }
  groups.push_back({first, second});
  return true;
}

// Tries one face as the blend and the other as its construction under, the role being decided by
// which body answers to IsOfType5602. The blend's tag goes to notch, or 0 when the faces are not
// such a pair, so a caller that passes notch can read it after either result.
bool Interaction::AreFacesNotchBlendAndConstructionUnder(int32_t first, int32_t second,
                                                         int32_t* notch) {
  int32_t found = 0;
  const ZEMBody firstBody = ZEMBody::FromEntity(first);
  const ZEMBody secondBody = ZEMBody::FromEntity(second);
  // A construction under lies on another body than its blend, so two faces of one body cannot
  // qualify.
  if (firstBody.IsValid() && secondBody.IsValid() && firstBody != secondBody) {
    // The construction under lies on a sheet made for the blend's own body.
    auto blendOnUnder = [&](int32_t blend, const ZEMBody& blendBody, int32_t under) {
      // Resolving leads from the sheet to the body it was made for. A sheet made for some other
      // body is turned down here, before the unders are asked for.
      const ZEMBody resolved = ZEMBody::FromEntityResolvingConstructions(
          m_interfaceVersion, under, &m_bodyToParentBodyCache, nullptr);
      if (resolved != blendBody) return false;
      std::vector<int32_t> unders;
      EntityGetBlendUndersWithMutuallyDependent(blend, unders);
      return Contains(unders, under);
    };
    // The second face is tested first, so if both bodies are of this type only the first face is
    // tried as the blend.
    if (secondBody.IsOfType5602()) {
      if (blendOnUnder(first, firstBody, second)) found = first;
    } else if (firstBody.IsOfType5602()) {
      if (blendOnUnder(second, secondBody, first)) found = second;
    }
  }
  if (notch != nullptr) *notch = found;
  return found != 0;
}

// Two independent grounds suffice: a rigid feature common to the faces, or one occurrence of a
// pattern with rigid occurrences. The feature parameters come from the first face, which is why an
// empty list has to be turned away first.
bool Interaction::AreFacesRigid(const std::vector<int32_t>& faces) {
  if (faces.empty()) return false;
  if (KWMUtils::TopolsShareRigidFeat(m_interfaceVersion, faces,
                                     *GetFeatureMultipleBodyParameters(faces.front())))
    return true;
  return AreFacesInOneRigidPatternOccurrence(faces);
}

// A pattern that ties all the faces together must contain the first one, so looking up the
// patterns of that face alone is enough.
bool Interaction::AreFacesInOneRigidPatternOccurrence(const std::vector<int32_t>& faces) {
  if (faces.empty()) return false;
  std::vector<Pattern*> patterns;
  FindPatternsByFace(faces.front(), patterns);
  for (Pattern* pattern : patterns) {
    if (pattern == nullptr || !pattern->GetRigidOccurrences()) continue;
    const int occurrence = pattern->FindOccurrenceFromTag(faces.front(), nullptr, false);
    // The first face supplied the occurrence, so the comparison starts at the second. With a
    // single face there is nothing to compare and the first rigid pattern found gives true.
    if (std::all_of(faces.begin() + 1, faces.end(), [&](int32_t face) {
          return pattern->FindOccurrenceFromTag(face, nullptr, false) == occurrence;
        }))
      return true;
  }
  return false;
}

// Unlike the rigid test above, this accepts rectangular and circular patterns whether or not their
// occurrences are rigid. Candidates are the objects bound to the first face's reference; without a
// reference there is no answer. Both output pointers may be null, and neither is written when the
// result is false.
bool Interaction::AreFacesInPatternOccurrence(const std::vector<int32_t>& faces, Pattern** pattern,
                                              int* occurrence) {
  if (faces.empty()) return false;
  Reference* reference = FindInReferenceMap(faces.front(), nullptr);
  if (reference == nullptr) return false;
  std::vector<Object*> bound;
  reference->GetObjects(bound);
  for (Object* object : bound) {
    if (!IsOccurrencePattern(object)) continue;
    // The type test just made is what allows the static cast; it must stay ahead of this line.
    auto* candidate = static_cast<Pattern*>(object);
    int index = -1;
    candidate->GetOccurrenceIndex(faces.front(), index, nullptr, nullptr);
    // A negative index means the pattern gave no occurrence for the first face. Otherwise the
    // remaining faces must lie in that same occurrence.
    if (index < 0 || !FacesLieInPatternOccurrence(candidate, index, faces)) continue;
    if (pattern != nullptr) *pattern = candidate;
    if (occurrence != nullptr && index != 0) *occurrence = index;
    return true;
  }
  return false;
}

// Collects the tags of the occurrence's faces once, so each face costs one set lookup. An empty
// face list gives true; AreFacesInPatternOccurrence has already excluded that case.
bool FacesLieInPatternOccurrence(Pattern* pattern, int occurrence,
                                 const std::vector<int32_t>& faces) {
  std::vector<Reference*> references;
  pattern->GetFilteredFacesFromOccurrence(occurrence, references);
  std::set<int32_t> tags;
  for (Reference* reference : references)
    if (reference != nullptr) tags.insert(reference->GetEntityTag());
  return std::all_of(faces.begin(), faces.end(),
                     [&](int32_t face) { return tags.count(face) != 0; });
}

// Appends to out without clearing it or removing duplicates. A caller that needs unique tags must
// see to that itself.
void Interaction::FaceGetPatternAndRelationFaces(int32_t face, std::vector<int32_t>& out) {
  // With neither patterns nor relations nothing ties a face to others.
  if (m_patterns.empty() && m_relations.empty()) return;
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(this, face, references, false);
  for (Reference* reference : references) {
    std::vector<Pattern*> patterns;
    reference->GetFilteredFacePatterns(patterns);
    for (Pattern* pattern : patterns) {
      if (pattern == nullptr) continue;
      // Rigid occurrences move as one: every face of the pattern goes with the face.
      if (pattern->GetRigidOccurrences()) {
        pattern->GetFilteredFaces(out);
        continue;
      }
      // Without rigid occurrences only the images of this face are tied to it, not the other faces
      // of its occurrence.
      std::vector<Reference*> images;
      int patternedPosition = -1;
      pattern->GetPatternedFaces(face, patternedPosition, images, false);
      for (Reference* image : images)
        if (image != nullptr) out.push_back(image->GetEntityTag());
    }
    std::vector<Relation*> rigid;
    reference->GetRelationsOfType(ZEM::RelationTypeRigid, rigid);
    for (Relation* relation : rigid)
      for (Reference* end : relation->GetReferences())
        if (end != nullptr) out.push_back(end->GetEntityTag());
  }
}

// Finds the slotdogs of a face but drops those that a pattern merely repeats. A slotdog is a
// repeat when its counterpart in a reference occurrence has a different index; when the
// counterpart is the slotdog itself, it is kept. The return value is the size of out, so entries
// already there are counted too.
int Interaction::FaceFindSlotdogs(int32_t face, std::vector<Slotdog>& out) {
  if (!GetUseGeometricSlotdogs()) return 0;
  ModelDataCache* cache = GetModelDataCache(true);
  // Remembers whether the cache was made here, since only then may it be deleted at the end. An
  // early return added between the two would leak it.
  const bool temporary = cache == nullptr;
  if (temporary) cache = MakeModelDataCache(false, false);
  std::vector<Slotdog> found;
  cache->FaceFindSlotdogs(this, face, found);
  for (const Slotdog& slotdog : found) {
    std::vector<int32_t> faces;
    slotdog.GetAllFaces(faces);
    Pattern* pattern = nullptr;
    Slotdog replicated;
    if (AreFacesInPatternOccurrence(faces, &pattern, nullptr) &&
        GetReplicatedSlotdog(cache, faces, pattern, replicated) &&
        replicated.GetIndex() != slotdog.GetIndex())
      continue;
    out.push_back(slotdog);
  }
  if (temporary) DeleteModelDataCache(cache);
  return static_cast<int>(out.size());
}

// Looks for the slotdog matching the given faces in the pattern's reference occurrences: the
// corner ones of a rectangular pattern, or occurrence 0 of a circular one. Other pattern types
// have no such occurrences and give false. The first match wins, so the order of the occurrences
// matters.
bool Interaction::GetReplicatedSlotdog(ModelDataCache* cache, const std::vector<int32_t>& faces,
                                       Pattern* pattern, Slotdog& out) {
  if (pattern == nullptr) return false;
  std::vector<int> occurrences;
  if (pattern->GetObjectType() == ZEM::ObjectTypeRectangularPattern)
    static_cast<RectangularPattern*>(pattern)->GetCornerOccurrences(occurrences);
  else if (pattern->GetObjectType() == ZEM::ObjectTypeCircularPattern)
    occurrences.push_back(0);
  for (int occurrence : occurrences) {
    std::vector<int32_t> images;
    for (int32_t face : faces) {
      const int32_t image = pattern->GetCorrespondingFaceInOccurrence(face, occurrence);
      if (image == 0) break;
      images.push_back(image);
    }
    // A missing image stops the loop above early and leaves the list short. With three faces and
    // no image for the second, images holds one entry, and 1 != 3 moves on to the next occurrence.
    if (images.size() != faces.size() || images.empty()) continue;
    std::vector<Slotdog> found;
    cache->FaceFindSlotdogs(this, images.front(), found);
    for (const Slotdog& slotdog : found) {
      std::vector<int32_t> own;
      slotdog.GetAllFaces(own);
      // The first two faces of a slotdog are taken to identify it, so both must be among the
      // images.
      if (own.size() >= 2 && Contains(images, own[0]) && Contains(images, own[1])) {
        out = slotdog;
        return true;
      }
    }
  }
  return false;
}

// Gathers faces in two passes over the bound objects, first from patterns and then from rigid
// relations. A face reached both ways is listed twice, and out is never cleared.
void Interaction::FaceFindRigidFaces(int32_t face, std::vector<int32_t>& out) {
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(this, face, references, false);
  std::vector<Object*> bound;
  for (Reference* reference : references)
    if (reference != nullptr) reference->GetObjects(bound);
  auto appendTags = [&](const std::vector<Reference*>& list) {
    for (Reference* reference : list)
      if (reference != nullptr) out.push_back(reference->GetEntityTag());
  };
  for (Object* object : bound) {
    // A null object is given type 0 to avoid the call on it, and IsOccurrencePattern turns null
    // down as well.
    const uint32_t type = object != nullptr ? object->GetObjectType() : 0;
    if (type != ZEM::ObjectTypeUserDefinedPattern && !IsOccurrencePattern(object)) continue;
    auto* pattern = static_cast<Pattern*>(object);
    std::vector<Reference*> faces;
    int patternedPosition = -1;
    if (pattern->GetRigidOccurrences())
      pattern->GetAllLeafReferences(faces, false);
    else
      pattern->GetPatternedFaces(face, patternedPosition, faces, false);
    appendTags(faces);
  }
  for (Object* object : bound) {
    if (object == nullptr || object->GetObjectType() != ZEM::ObjectTypeRelation) continue;
    auto* relation = static_cast<Relation*>(object);
    if (relation->GetType() != ZEM::RelationTypeRigid) continue;
    for (Reference* member : relation->GetReferences()) {
      if (member == nullptr) continue;
      const int32_t tag = member->GetEntityTag();
      // Relations can also join entities that are not faces, and those are filtered out here.
      if (m_lxUtils.EntityIsFace(tag)) out.push_back(tag);
    }
  }
}

// Keeps the groups disjoint while adding items, and returns the index of the group that now holds
// them. Take {1,2}, {3}, {4,5} and items {2,4}: the first group shares 2 and becomes {1,2,4}, the
// last shares 4 and is folded in, leaving {1,2,4,5}, {3} and a result of 0.
int MergeIntoDisjointGroups(std::vector<std::vector<int32_t>>& groups,
                            const std::vector<int32_t>& items) {
  int chosen = -1;
  for (size_t index = 0; index < groups.size();) {
    std::vector<int32_t>& group = groups[index];
    const bool shares = std::any_of(items.begin(), items.end(),
                                    [&](int32_t item) { return Contains(group, item); });
    if (!shares) {
      ++index;
      continue;
    }
    if (chosen < 0) {
      for (int32_t item : items)
        if (!Contains(group, item)) group.push_back(item);
      chosen = static_cast<int>(index);
      ++index;
      continue;
    }
    std::vector<int32_t>& target = groups[static_cast<size_t>(chosen)];
    for (int32_t tag : group)
      if (!Contains(target, tag)) target.push_back(tag);
    // The index is not advanced, because the next group has moved into this slot. The chosen index
    // stays valid, since erasing happens only behind it.
    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(index));
  }
  if (chosen >= 0) return chosen;
  groups.push_back(items);
  return static_cast<int>(groups.size()) - 1;
}

// Adds, for each pair without an instance, one pair per instance of the entity's parent body,
// right after the original. An entity on a body with instances A and B gives {entity, null},
// {entity, A}, {entity, B}. The vector preserves this order, while the set only filters
// duplicates.
std::vector<RefDefPair> Interaction::ExpandRefDefPairsOverInstances(
    const std::vector<RefDefPair>& pairs) {
  std::vector<RefDefPair> out;
  std::set<RefDefPair, RefDefPairLessThan> seen;
  auto add = [&](const RefDefPair& pair) {
    if (seen.insert(pair).second) out.push_back(pair);
  };
  for (const RefDefPair& pair : pairs) {
    add(pair);
    if (pair.second != nullptr || m_instances.empty()) continue;
    const ZEMBody body = EntityGetParentBody(pair.first);
    if (!IsBodyInstanced(body)) continue;
    for (Instance* instance : m_instances) {
      const std::vector<ZEMBody>& bodies = instance->GetZEMPart().GetParentBodies();
      if (std::find(bodies.begin(), bodies.end(), body) != bodies.end())
        add({pair.first, instance});
    }
  }
  return out;
}

// Does nothing unless the host registered a callback. When the change was not applied, the host
// gets a default-constructed transform in place of the given one.
void Interaction::CallFeaturePostApplyCallback(int32_t feature, int32_t body,
                                               const Xform& transform, bool applied) {
  ZEM::FeaturePostApplyCallback callback = m_settings.featurePostApply;
  if (callback == nullptr) return;
  double flat[16];
  Xform::ToMatrix4x4(applied ? transform : Xform(), flat);
  double matrix[4][4];
  // The flat array is row by row, so flat[6] becomes matrix[1][2].
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) matrix[row][column] = flat[row * 4 + column];
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  callback(GetTag(), feature, body, matrix, applied, result);
}

bool CheckPatternSupportsSparseSolving(StructureObject* object,
                                       const std::vector<StructureObject*>& edited,
                                       const std::vector<StructureObject*>& rigid) {
  // Only patterns carry a sparse-solving test; anything else is solved the general way.
  auto* pattern = dynamic_cast<Pattern*>(object);
  // This also catches a null object, and a member below that is not a StructureObject, since both
  // casts then yield null.
  if (pattern == nullptr) return false;
  const bool notEdited = std::find(edited.begin(), edited.end(), object) == edited.end();
  const bool inRigid = std::find(rigid.begin(), rigid.end(), object) != rigid.end();
  if (!pattern->IsSupportedForSparseSolving(notEdited, inRigid)) return false;
  const StructureObject::MemberObjectType kind = object->GetMemberObjectType();
  const std::vector<std::vector<Object*>>& members = object->GetStructureMembers();
  // Member kind 0 is supported with at most one member, and kinds other than 0 and 1 need no look
  // at their members.
  if (kind == 0) return members.size() < 2;
  if (kind != 1) return true;
  // For kind 1 the members must pass the same test in turn, so one unsupported nested object rules
  // out the whole pattern. Entries for which SoleMemberObject gives null have no say.
  for (const std::vector<Object*>& entry : members) {
    Object* only = SoleMemberObject(entry);
    if (only == nullptr) continue;
    if (!CheckPatternSupportsSparseSolving(dynamic_cast<StructureObject*>(only), edited, rigid))
      return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
