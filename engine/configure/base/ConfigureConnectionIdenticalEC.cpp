/*
 * Turns a change of one member of an equivalence class into change requests for the other members
 * and the class's head, written as two parallel lists in which faces[i] takes requests[i]. The
 * member tags are collected at construction and can be replaced through the entity list setter,
 * whereas the head and the representative are asked of the class on each call. Propagation copies
 * a transform to the members, or links them in pairs with the target for other changes; an
 * evaluate operation instead makes them all follow the representative. Both also fill the array's
 * representative faces and the caller's face groups.
 */
#include "configure/base/ConfigureConnectionIdenticalEC.h"

#include <kwm/kwm.h>
#include <lithocore/lx_tokens.h>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ReblendFace.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverDragScaleValue.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// A dependent offset of the driving face, at no distance.
KWMFaceChangeData* DependentOffset(FaceChanger& changer, int32_t driving, int32_t code,
                                   KWMFaceChangeType type) {
  // The driving face goes into the request itself, while the face that takes the request is pushed
  // by the caller. The 0.0 keeps the two coincident, and the code tells how their senses relate.
  KWMFaceChangeData* request = KWMFaceChangeData::Create(changer);
  KWMFaceChangeData::GenerateDependentOffsetDataOperation(request, 0.0, code, driving, type);
  return request;
}

// The toolkit alignment of the entity against the driving face, both senses taken as given.
bool AlignmentAgainst(Interaction* interaction, int32_t entity, int32_t driving, int& code) {
  // Callers get the alignment code and the success alone; the measured value and the orientations
  // are dropped, since the links built from the code have no distance.
  double value = 0.0;
  bool orient1 = false, orient2 = false, bruteForce = false;
  return Assertions::Check(
      Relation::ComputeKWMAlignmentAndValueForGivenEntities(interaction, entity, driving, true,
                                                            true, code, value, orient1, orient2,
                                                            bruteForce),
      "identical class: no alignment between two members");
}

}  // namespace

// The tags are a snapshot, so members added to the class later do not reach m_entities. A null
// class gives an empty list.
ConfigureConnectionIdenticalEC::ConfigureConnectionIdenticalEC(EquivalenceClass* equivalenceClass)
    : NewConfigureConnection(ConfigureConnectionTypeIdenticalEC),
      m_equivalenceClass(equivalenceClass) {
  std::vector<Reference*> members;
  CollectLinkedMembers(equivalenceClass, members);
  for (const Reference* member : members) m_entities.push_back(member->GetEntityTag());
}

// A member is dropped when it is relaxed in the class and the head's offset relation does not hold
// it either. With such a relation, a member relaxed in the class alone stays and one relaxed in
// both goes; with no such relation, being relaxed in the class is enough to go.
int ConfigureConnectionIdenticalEC::CollectLinkedMembers(EquivalenceClass* equivalenceClass,
                                                         std::vector<Reference*>& out) {
  if (equivalenceClass == nullptr) return 0;
  // The head's first offset relation it is not relaxed in keeps the members it holds.
  const Relation* offset = nullptr;
  if (Reference* head = equivalenceClass->GetHeadReference()) {
    std::vector<Relation*> relations;
    head->GetRelations(relations);
    for (const Relation* relation : relations)
      if (relation != nullptr && relation->GetType() == ZEM::RelationTypeOffset &&
          !FoundDataMember::IsMembershipRelaxed(head, relation)) {
        offset = relation;
        break;
      }
  }
  std::vector<Object*> members;
  equivalenceClass->GetAllMembers(members);
  int collected = 0;
  for (Object* member : members) {
    auto* reference = dynamic_cast<Reference*>(member);
    if (reference == nullptr) continue;
    if (FoundDataMember::IsMembershipRelaxed(reference, equivalenceClass) &&
        (offset == nullptr || FoundDataMember::IsMembershipRelaxed(reference, offset)))
      continue;
    out.push_back(reference);
    ++collected;
  }
  return collected;
}

int32_t ConfigureConnectionIdenticalEC::GetHeadEntity() const {
  const Reference* head =
      m_equivalenceClass != nullptr ? m_equivalenceClass->GetHeadReference() : nullptr;
  return head != nullptr ? head->GetEntityTag() : 0;
}

int32_t ConfigureConnectionIdenticalEC::Representative() const {
  RefDefPair member(0, nullptr);
  if (m_equivalenceClass != nullptr && m_equivalenceClass->GetRepresentativeMember(member))
    return member.first;
  // A null or empty class passes this check, so 0 is an ordinary answer for it, and both request
  // builders stop on 0.
  Assertions::Check(m_equivalenceClass == nullptr || m_equivalenceClass->GetMembers().empty(),
                    "identical class: members but no representative");
  return 0;
}

void ConfigureConnectionIdenticalEC::GetEntities(std::vector<int32_t>& out) const {
  out.insert(out.end(), m_entities.begin(), m_entities.end());
  if (const int32_t head = GetHeadEntity(); head != 0) out.push_back(head);
}

// The steps before the purity tests run for any purity: the head's request and the representative
// entries remain even when the members get nothing. After them a transform goes to the members
// other than the changed face, and any other change links the members to the target.
void ConfigureConnectionIdenticalEC::ConfigureConnectionKWMPropagationWithoutDependentOperations(
    FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
    std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
    FaceSetMap& groups, FaceSetMap&) const {
  Interaction* interaction = changer.GetInteraction();
  const int32_t representative = Representative();
  int32_t target = 0;
  if (representative == 0 || interaction == nullptr ||
      !ReblendFace::MapForFaceChange(changer, representative, target))
    return;
  LXUtils& lx = interaction->GetLXUtils();
  std::map<int, int>& representatives = connections.GetRepresentativeFaces();
  if (const int32_t head = GetHeadEntity(); head != 0) {
    representatives[head] = representative;
    faces.push_back(head);
    requests.push_back(KWMFaceChangeData::DuplicateOperation(changer, request));
  }
  for (int32_t entity : m_entities)
    if (lx.EntityIsGeom(entity)) representatives[entity] = representative;
  if (GetPurity() == ConfigureConnectionPurityStatusUndetermined) return;
  // An impure connection is held back only if the representative is a face and FaceGetPlate
  // answers non-zero for its mapped target; otherwise it goes on like a pure one.
  if (GetPurity() == ConfigureConnectionPurityStatusImpure && lx.EntityIsFace(representative) &&
      interaction->FaceGetPlate(target) != 0)
    return;
  const bool transform = request != nullptr && request->GetKind() == KWMFaceChangeKindTransform;
  if (transform) {
    const int32_t moved = request->GetFaceChange().data.transform.transform;
    OperationsManager* operations = interaction->GetOperationsManager();
    auto* scale = operations != nullptr
                      ? dynamic_cast<SolverDragScaleValue*>(operations->GetFirstOperation())
                      : nullptr;
    // A planar member under a scale of values moves by a translation made from the value. Under
    // any other operation the members take the transform itself (below): stopping there would
    // leave the class's other members behind the one that moved.
    if (scale != nullptr && lx.TransfIsUnscaled(moved) &&
        lx.EntityAskGeometryClass(target) == LX_CLASS_plane) {
      double value = 0.0;
      scale->GetNewValue(value);
      int32_t translation = 0;
      // One translation is made and shared by all the copies. If it cannot be made, no member gets
      // a request, and the transform itself is not used instead.
      if (!lx.TransfCreateTranslationFrom(moved, value, target, translation)) return;
      for (int32_t entity : m_entities) {
        if (entity == face) continue;
        KWMFaceChangeData* copy = KWMFaceChangeData::DuplicateOperation(changer, request);
        if (copy == nullptr) continue;
        // The duplicate comes from a request that holds the original transform, so the translation
        // has to be put in its place before the copy is listed.
        copy->GetFaceChange().data.transform.transform = translation;
        faces.push_back(entity);
        requests.push_back(copy);
      }
      return;
    }
    if (lx.TransfBetweenGeometries(moved, face)) return;
    for (int32_t entity : m_entities) {
      if (entity == face) continue;
      faces.push_back(entity);
      requests.push_back(KWMFaceChangeData::DuplicateOperation(changer, request));
    }
    // The changed face belongs to the group too, although the loop gave it no request.
    RegisterGroup(groups, m_entities);
    return;
  }
  // Any other change: the members become dependent offsets of each other across the target.
  std::vector<int32_t> aligned{target};
  // With target 10 and members 10, 11 (aligned) and 12 (not aligned), the faces become 10, 11, 10,
  // 12, driven by 11, 10, 12, 10, and the groups are {10, 11} and {12}. The target is in the
  // aligned group from the start because the loop skips it.
  std::vector<int32_t> opposed;
  for (int32_t entity : m_entities) {
    if (entity == target) continue;
    int code = 0;
    // A member without an alignment ends the walk before any group is registered; pairs already
    // listed stay in the lists.
    if (!AlignmentAgainst(interaction, entity, target, code)) return;
    (code == KWM_alignment_aligned_c ? aligned : opposed).push_back(entity);
    faces.push_back(target);
    requests.push_back(DependentOffset(changer, entity, code, KWMFaceChangeTypeConvertedOffset));
    faces.push_back(entity);
    requests.push_back(DependentOffset(changer, target, code, KWMFaceChangeTypeConvertedOffset));
  }
  RegisterGroup(groups, aligned);
  RegisterGroup(groups, opposed);
}

void ConfigureConnectionIdenticalEC::ConfigureConnectionKWMPropagationWithoutChainOperations(
    FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
    std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
    FaceSetMap& groups, FaceSetMap& partners) const {
  // Both kinds of propagation give the same requests for this connection.
  ConfigureConnectionKWMPropagationWithoutDependentOperations(changer, face, request, faces,
                                                              requests, connections, groups,
                                                              partners);
}

void ConfigureConnectionIdenticalEC::GenerateEvaluateOperations(
    FaceChanger& changer, std::vector<int32_t>& faces, std::vector<KWMFaceChangeData*>& requests,
    ConfigureConnectionArray& connections, FaceSetMap& groups, FaceSetMap&) const {
  // Registered ahead of the exits below, so the members form a group even when no request can be
  // made.
  RegisterGroup(groups, m_entities);
  Interaction* interaction = changer.GetInteraction();
  const int32_t representative = Representative();
  if (representative == 0 || interaction == nullptr) return;
  if (!Assertions::Check(!interaction->IsProfileWireEntity(representative, nullptr),
                         "identical class: the representative lies on a profile"))
    return;
  // Requests run one way here, not in pairs: with representative 10, members 10, 11, 12 and head
  // 5, the faces are 11, 12, 5, each driven by 10.
  for (int32_t entity : m_entities) {
    if (entity == representative) continue;
    int code = 0;
    if (!AlignmentAgainst(interaction, entity, representative, code)) return;
    faces.push_back(entity);
    requests.push_back(
        DependentOffset(changer, representative, code, KWMFaceChangeTypeConnection2));
  }
  if (const int32_t head = GetHeadEntity(); head != 0) {
    faces.push_back(head);
    // The head is taken as aligned with the representative without asking the toolkit for a code.
    requests.push_back(DependentOffset(changer, representative, KWM_alignment_aligned_c,
                                       KWMFaceChangeTypeConnection2));
    // With an update manager at hand, a representative that is a swept face is recorded as its
    // profile edge; propagation records the representative as it is.
    const UpdateManager* manager = changer.GetUpdateManager();
    connections.GetRepresentativeFaces()[head] =
        manager != nullptr ? manager->MapSweptFaceToProfileEdgeOrSelf(representative)
                           : representative;
  }
}

bool ConfigureConnectionIdenticalEC::ConfigureConnectionGetNextSteps(int32_t entity,
                                                                     std::vector<int32_t>& next,
                                                                     ConfigureManager2*) const {
  // The head counts as a step like the members. An entity that is not in the list excludes
  // nothing, so the whole list is then appended.
  std::vector<int32_t> entities;
  GetEntities(entities);
  for (int32_t other : entities)
    if (other != entity) next.push_back(other);
  return true;
}

bool ConfigureConnectionIdenticalEC::ConfigureConnectionIsConfigured(Solver* solver) const {
  return AskConfigured(solver, m_equivalenceClass);
}

bool ConfigureConnectionIdenticalEC::IsOperationConnection(Interaction* interaction) const {
  // The lambda answers false without an interaction or an operations manager, so neither has to
  // exist for this question.
  return CachedOperationConnection([&] {
    OperationsManager* operations =
        interaction != nullptr ? interaction->GetOperationsManager() : nullptr;
    return operations != nullptr && operations->IsObjectBeingEvaluated(m_equivalenceClass);
  });
}

void ConfigureConnectionIdenticalEC::CloneInto(ConfigureConnectionArray& target) const {
  // The copy keeps the current entity list, including one put in by SetEntityList, and points to
  // the same equivalence class, which also serves as its key in the target.
  target.AddConfigureConnectionIdenticalEquivalenceClass(new ConfigureConnectionIdenticalEC(*this),
                                                         m_equivalenceClass);
}

}  // namespace ZEMUNIT015
