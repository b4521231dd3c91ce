/*
 * Keeps the two sides of an offset relation at their distance by making dependent offset requests
 * between them. Each side is either the representative member of an equivalence class, when both
 * references head one, or the entity recorded from the reference. Propagation links the two mapped
 * faces in both directions with the relation's present values and returns the requests in lists. A
 * new offset value takes another path: alignment and sign are worked out, one face is chosen to
 * follow, the offset is carried from the class heads to the faces if needed, and a single request
 * is stored straight in the face changer.
 */
#include "configure/base/ConfigureConnectionOffsetRelation.h"

#include <cmath>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ReblendFace.h"
#include "foundation/Assertions.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// The entity of the class's representative member; 0 when it has none.
int32_t RepresentativeOf(EquivalenceClass* equivalenceClass) {
  RefDefPair member(0, nullptr);
  if (equivalenceClass == nullptr || !equivalenceClass->GetRepresentativeMember(member)) return 0;
  return member.first;
}

// Null both for a missing reference and for one that heads no class, so callers need a single
// test.
EquivalenceClass* HeadedClass(const Reference* reference) {
  EquivalenceClass* equivalenceClass = nullptr;
  if (reference == nullptr || !reference->IsEquivalenceClassHeadReference(&equivalenceClass))
    return nullptr;
  return equivalenceClass;
}

}  // namespace

ConfigureConnectionOffsetRelation::ConfigureConnectionOffsetRelation(Relation* relation)
    : NewConfigureConnection(ConfigureConnectionTypeOffsetRelation), m_relation(relation) {
  if (relation == nullptr) return;
  // A missing reference still takes up a place as 0, which keeps index 0 and 1 of the list in step
  // with references 0 and 1 of the relation.
  for (const Reference* reference : relation->GetReferences())
    m_entities.push_back(reference != nullptr ? reference->GetEntityTag() : 0);
}

void ConfigureConnectionOffsetRelation::GetEntities(std::vector<int32_t>& out) const {
  out.insert(out.end(), m_entities.begin(), m_entities.end());
}

// The class path needs both references to be heads; if only one is, both faces come from the
// entity list. On the class path that list is not consulted, so entities put in by SetEntityList
// have no effect there.
bool ConfigureConnectionOffsetRelation::GetFaces(Interaction*, int32_t& face1,
                                                 int32_t& face2) const {
  face1 = face2 = 0;
  EquivalenceClass* first = m_relation != nullptr ? HeadedClass(m_relation->GetReference(0)) : nullptr;
  EquivalenceClass* second = m_relation != nullptr ? HeadedClass(m_relation->GetReference(1)) : nullptr;
  if (first != nullptr && second != nullptr) {
    face1 = RepresentativeOf(first);
    face2 = RepresentativeOf(second);
    return Assertions::Check(face1 != 0 && face2 != 0,
                             "offset relation: a class without a representative member");
  }
  if (m_entities.size() < 2) return false;
  face1 = m_entities[0];
  face2 = m_entities[1];
  return true;
}

// The changed face and its request are ignored: the two requests depend on the relation alone and
// are the same whichever side changed.
void ConfigureConnectionOffsetRelation::ConfigureConnectionKWMPropagationWithoutDependentOperations(
    FaceChanger& changer, int32_t, KWMFaceChangeData*, std::vector<int32_t>& faces,
    std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections, FaceSetMap&,
    FaceSetMap& partners) const {
  int32_t face1 = 0, face2 = 0;
  if (!GetFaces(changer.GetInteraction(), face1, face2)) return;
  int32_t mapped1 = 0, mapped2 = 0;
  if (!Assertions::Check(ReblendFace::MapForFaceChange(changer, face1, mapped1) &&
                             ReblendFace::MapForFaceChange(changer, face2, mapped2),
                         "offset relation: a face that cannot be mapped for the face change"))
    return;
  // Only the requests depend on this test. The partners are recorded after it in either case.
  if (connections.IsValidTopologyEntity(mapped1) && connections.IsValidTopologyEntity(mapped2)) {
    int code = KWM_alignment_opposed_c;
    double value1 = 0.0, value2 = 0.0;
    if (!m_relation->GetOrCalculateKWMAlignmentAndOffsetValues(code, value1, value2, mapped1,
                                                               mapped2)) {
      Assertions::Check(false, "offset relation: no toolkit alignment for the faces");
      // A failed lookup does not end the call; the two requests are still made, with no distance
      // between the faces.
      value1 = value2 = 0.0;
    }
    KWMFaceChangeData* second = KWMFaceChangeData::Create(changer);
    // The values are not interchangeable: value1 places the second face as driven by the first,
    // and value2 places the first as driven by the second.
    KWMFaceChangeData::GenerateDependentOffsetDataOperation(second, value1, code, mapped1,
                                                            KWMFaceChangeTypeConnection6);
    faces.push_back(mapped2);
    requests.push_back(second);
    KWMFaceChangeData* first = KWMFaceChangeData::Create(changer);
    KWMFaceChangeData::GenerateDependentOffsetDataOperation(first, value2, code, mapped2,
                                                            KWMFaceChangeTypeConnection6);
    faces.push_back(mapped1);
    requests.push_back(first);
  }
  // Recorded in both directions, so either face leads to the other.
  partners[mapped1].insert(mapped2);
  partners[mapped2].insert(mapped1);
}

void ConfigureConnectionOffsetRelation::ConfigureConnectionKWMPropagationWithoutChainOperations(
    FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
    std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
    FaceSetMap& groups, FaceSetMap& partners) const {
  // Both kinds of propagation give the same requests for this connection.
  ConfigureConnectionKWMPropagationWithoutDependentOperations(changer, face, request, faces,
                                                              requests, connections, groups,
                                                              partners);
}

// True also covers the cases in which there is nothing to store, such as a missing side or, for a
// connection that is not pure, a solve that changed neither face. False is kept for a failed
// conversion or mapping.
bool ConfigureConnectionOffsetRelation::GenerateOffsetValueOperation(
    Interaction* interaction, FaceChanger& changer, double value, FaceSetMap& partners,
    std::map<int32_t, ChangedGeomData>& changes) const {
  if (interaction == nullptr || m_relation == nullptr) return true;
  std::vector<EquivalenceClass*> classes;
  const bool betweenClasses = m_relation->IsBetweenEquivalenceClasses(&classes) && classes.size() >= 2;
  int32_t face1 = 0, face2 = 0;
  if (betweenClasses) {
    face1 = RepresentativeOf(classes[0]);
    face2 = RepresentativeOf(classes[1]);
  } else if (m_entities.size() >= 2) {
    face1 = m_entities[0];
    face2 = m_entities[1];
  }
  int alignment = ZEM::AlignmentTypeOpposed;
  double signedValue = 0.0;
  // The alignment and value are those of the second face seen from the first, before any choice of
  // which one follows.
  if (!ComputeOffsetAlignmentAndValue(interaction, changer.GetUpdateManager(), alignment,
                                      signedValue, value, face1, face2))
    return true;
  // A pure connection makes the second face follow; else the face the solve changed follows.
  int32_t leading = face1, following = face2;
  if (GetPurity() != ConfigureConnectionPurityStatusPure) {
    // Changes are looked up by the unmapped faces. If both changed, the second follows, as in a
    // pure connection; the roles are swapped only when the first alone changed.
    if (changes.count(face2) == 0) {
      if (changes.count(face1) == 0) return true;
      leading = face2;
      following = face1;
      // Aligned faces share a normal direction, so an offset of 5 from the first to the second is
      // -5 from the second to the first. Opposed faces look at each other, and the value reads the
      // same from both sides.
      if (alignment == ZEM::AlignmentTypeAligned) signedValue = -signedValue;
    }
  }
  if (leading == 0 || following == 0) return true;
  // The relation's value holds between the class heads, whereas the request is for the
  // representatives, which may sit or face differently. The inputs are passed by value, so the
  // same two variables can receive the results.
  if (betweenClasses &&
      !Assertions::Check(ConvertOffsetToPairOfFaces(interaction, alignment, signedValue, face1,
                                                    face2, alignment, signedValue),
                         "offset relation: the offset cannot be carried to the faces"))
    return false;
  int32_t code = 0;
  int32_t mappedLeading = 0, mappedFollowing = 0;
  // Mapping comes last because the steps above compare and convert the unmapped faces; from here
  // on only the mapped ones are used.
  if (!Assertions::Check(
          KWMUtils::OffsetTypeToKWMChecked(static_cast<ZEM::AlignmentType>(alignment), code) &&
              ReblendFace::MapForFaceChange(changer, leading, mappedLeading) &&
              ReblendFace::MapForFaceChange(changer, following, mappedFollowing),
          "offset relation: no toolkit request for the new value"))
    return false;
  KWMFaceChangeData* request = KWMFaceChangeData::Create(changer);
  KWMFaceChangeData::GenerateDependentOffsetDataOperation(request, signedValue, code, mappedLeading,
                                                          KWMFaceChangeTypeConnection6);
  // The request is generated as one kind and then retyped, so this call has to come after the
  // generator that is handed the other type.
  request->SetType(KWMFaceChangeTypeOffsetValue);
  // Recorded from the leading to the following face only, unlike in propagation, since just one
  // request is made.
  partners[mappedLeading].insert(mappedFollowing);
  changer.StoreOperation(mappedFollowing, request, true);
  return true;
}

// A relation with a fixed alignment takes the new value with its sign as given. For the current
// alignment, the code and the sign come from the geometry, and the new value supplies the size.
bool ConfigureConnectionOffsetRelation::ComputeOffsetAlignmentAndValue(
    Interaction* interaction, UpdateManager* manager, int& alignment, double& value,
    double newValue, int32_t face1, int32_t face2) const {
  if (m_relation->GetAlignment() != ZEM::AlignmentTypeCurrent) {
    alignment = m_relation->GetAlignment();
    value = newValue;
    return true;
  }
  const bool profileEdges = manager != nullptr && (manager->EntityIsProfileEdge(face1, nullptr) ||
                                                   manager->EntityIsProfileEdge(face2, nullptr));
  int32_t entity1 = 0, entity2 = 0;
  bool sense1 = true, sense2 = true;
  // Without profile edges the relation's own references are measured with their senses. With them,
  // the faces standing for face1 and face2 are measured instead, and both senses stay true. The
  // else branch can use the manager freely, since profileEdges is true only when there is one.
  if (!profileEdges) {
    Reference* first = m_relation->GetReference(0);
    Reference* second = m_relation->GetReference(1);
    if (!Assertions::Check(first != nullptr && second != nullptr,
                           "offset relation: fewer than two references"))
      return false;
    entity1 = first->GetEntityTag();
    entity2 = second->GetEntityTag();
    sense1 = m_relation->GetReferenceSense(first);
    sense2 = m_relation->GetReferenceSense(second);
  } else if (!manager->GetEntityForFaceChange(face1, entity1) ||
             !manager->GetEntityForFaceChange(face2, entity2)) {
    return Assertions::Check(false, "offset relation: a profile edge without its face");
  }
  int code = 0;
  double computed = 0.0;
  bool orient1 = false, orient2 = false, bruteForce = false;
  ZEM::AlignmentType type = ZEM::AlignmentTypeOpposed;
  // The code is translated only after the computation has succeeded, so an unset code is never
  // converted.
  if (!Assertions::Check(Relation::ComputeKWMAlignmentAndValueForGivenEntities(
                             interaction, entity1, entity2, sense1, sense2, code, computed,
                             orient1, orient2, bruteForce) &&
                             KWMUtils::OffsetTypeFromKWMChecked(code, type),
                         "offset relation: no current alignment for the faces"))
    return false;
  alignment = type;
  // The sign follows the geometry and flips when the new value and the stored one differ in sign.
  // With a computed -3 and a stored 3, a new 8 gives -8, while a new -8 gives first -8 and then 8.
  // A stored or new value of 0 flips nothing.
  value = computed < 0 ? -std::fabs(newValue) : std::fabs(newValue);
  if (m_relation->GetValue() * newValue < 0) value = -value;
  return true;
}

// Converts from the two class heads, taken with the relation's senses for them, to the two given
// faces, taken with a sense of true. It answers false unless the relation runs between two classes
// that both have a head.
bool ConfigureConnectionOffsetRelation::ConvertOffsetToPairOfFaces(Interaction* interaction,
                                                                   int alignment, double value,
                                                                   int32_t face1, int32_t face2,
                                                                   int& alignmentOut,
                                                                   double& valueOut) const {
  std::vector<EquivalenceClass*> classes;
  if (!m_relation->IsBetweenEquivalenceClasses(&classes) || classes.size() < 2 ||
      classes[0] == nullptr || classes[1] == nullptr)
    return false;
  Reference* head1 = classes[0]->GetHeadReference();
  Reference* head2 = classes[1]->GetHeadReference();
  if (head1 == nullptr || head2 == nullptr) return false;
  ZEM::AlignmentType converted = ZEM::AlignmentTypeOpposed;
  if (!Relation::ConvertOffsetToOtherPairOfCoiFaces(
          interaction, head1->GetEntityTag(), m_relation->GetReferenceSense(head1), face1, true,
          head2->GetEntityTag(), m_relation->GetReferenceSense(head2), face2, true,
          static_cast<ZEM::AlignmentType>(alignment), value, converted, valueOut))
    return false;
  // The alignment goes through a local of the enumeration type, as the output is a plain int; it
  // is written on success only.
  alignmentOut = converted;
  return true;
}

bool ConfigureConnectionOffsetRelation::ConfigureConnectionGetNextSteps(int32_t entity,
                                                                        std::vector<int32_t>& next,
                                                                        ConfigureManager2*) const {
  // Steps go by the entity list and not by the representatives GetFaces may answer. With fewer
  // than two entities, or for an entity that is neither of the first two, nothing is added.
  if (m_entities.size() >= 2) {
    if (entity == m_entities[0])
      next.push_back(m_entities[1]);
    else if (entity == m_entities[1])
      next.push_back(m_entities[0]);
  }
  return true;
}

bool ConfigureConnectionOffsetRelation::ConfigureConnectionIsConfigured(Solver* solver) const {
  return AskConfigured(solver, m_relation);
}

bool ConfigureConnectionOffsetRelation::ConfigureConnectionIsRelaxed(Interaction* interaction) const {
  if (interaction == nullptr) return false;
  // The first record found for this relation decides, and later ones are not looked at. A relation
  // without a record counts as not relaxed.
  for (const FoundData* record : interaction->GetFoundDataRecords())
    if (record != nullptr && record->GetType() == ZEM::FoundDataTypeRelation &&
        record->GetZEMObject() == static_cast<Object*>(m_relation))
      return record->GetState() == ZEM::FoundDataStateRelax;
  return false;
}

bool ConfigureConnectionOffsetRelation::IsOperationConnection(Interaction* interaction) const {
  // A relation whose value is being edited counts as well as one being evaluated.
  return CachedOperationConnection([&] {
    OperationsManager* operations =
        interaction != nullptr ? interaction->GetOperationsManager() : nullptr;
    return operations != nullptr && (operations->IsObjectBeingEvaluated(m_relation) ||
                                     operations->IsRelationBeingEdited(m_relation));
  });
}

void ConfigureConnectionOffsetRelation::CloneInto(ConfigureConnectionArray& target) const {
  // The clone takes over the current entity list and refers to the same relation, which is also
  // its key in the target array.
  target.AddConfigureConnectionOffsetRelation(new ConfigureConnectionOffsetRelation(*this),
                                              m_relation);
}

}  // namespace ZEMUNIT015
