// Comparison of references (by identity, or across two sessions by what they refer to), their
// validity checks, and the test hooks that build references broken in known ways.
#include <algorithm>

#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/TagComparison.h"
#include "model/base/TagManager.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Must stay the same text as the constant in ReferenceAttributes.cpp, since test mode 7 overwrites
// the field that SetAttributePointers fills.
constexpr const char* kPointerField = "ZEMObject";

// Used when exactly one side has a trait: the side that has it sorts after the other.
int Sign(bool first, bool second) { return first ? 1 : (second ? -1 : 0); }

// Free simple geometry: no instance and no owning body; it carries no anchoring.
bool IsFreeSimpleGeometry(LXUtils& lx, const Reference& reference) {
  return reference.GetInstance() == nullptr && lx.EntityIsSimpleGeom(reference.GetEntityTag(), true) &&
         !ZEMBody::FromEntity(reference.GetEntityTag()).IsValid();
}

// The toolkit identifiers of the features owning the entity, in the toolkit's order.
std::vector<int32_t> FeatureIdentifiers(Interaction* session, int32_t entity) {
  std::vector<int32_t> identifiers;
  if (session == nullptr) return identifiers;
  FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(entity);
  // No parameters means an empty list, which Compare treats as no evidence, not as a match.
  if (params == nullptr) return identifiers;
  std::vector<int32_t> features;
  KWMUtils::TopolAskFeats(session->GetInterfaceVersion(), entity, *params, features);
  for (int32_t feature : features) identifiers.push_back(KWMUtils::FeatAskIdentifier(feature));
  return identifiers;
}

}  // namespace

// Goes from cheap differences to costly ones and returns at the first that decides. The order also
// gives later steps their preconditions: past the instance checks, either both references have an
// instance or neither has.
int Reference::Compare(TaggedEntity* other, CompareMode mode) {
  if (other == this) return 0;
  const int base = TaggedEntity::Compare(other, mode);
  auto* reference = dynamic_cast<Reference*>(other);
  // Both the C++ type and the stored type code must fit, since the code can be changed separately.
  // A base result of 0 becomes 1, so something that is not a reference never compares equal.
  if (reference == nullptr || other->GetObjectType() != kObjectType) return base != 0 ? base : 1;
  if (base != 0) return base;
  if (m_behaviour != reference->m_behaviour) return m_behaviour - reference->m_behaviour;
  if (GetUsingFeaturesKWMIdentifiers() != reference->GetUsingFeaturesKWMIdentifiers()) return 1;
  Instance* mine = GetInstance();
  Instance* theirs = reference->GetInstance();
  // A reference without an instance sorts before one with an instance.
  if (mine == nullptr && theirs != nullptr) return -1;
  if (mine != nullptr && theirs == nullptr) return 1;
  if (mine != nullptr) {
    if (const int byInstance = mine->Compare(theirs, mode)) return byInstance;
  }
  Interaction* session = GetInteraction();
  Interaction* otherSession = reference->GetInteraction();
  LXUtils lx;
  const int classes = lx.EntityAskClass(m_entity) - lx.EntityAskClass(reference->m_entity);
  if (classes != 0) return classes;
  const bool sameSession = session != nullptr && session == otherSession;
  int cached = 0;
  // Results are cached only within one session, and only the tag comparison below is stored; a
  // content decision returns without being cached.
  if (sameSession && GetCachedCompareResult(reference, cached)) return cached;
  if (mode != CompareModeById) {
    int decided = 0;
    if (CompareByContent(reference, sameSession, decided)) return decided;
  }
  int result = CompareEntityTags(m_entity, reference->m_entity, mode, sameSession);
  if (sameSession) {
    SetCachedCompareResult(reference, result);
    return result;
  }
  if (session == nullptr || result == 0) return result;
  const std::vector<int32_t> first = FeatureIdentifiers(session, m_entity);
  // Tags of two sessions may differ for the same thing, so equal feature identifiers override the
  // difference. Lists {7, 9} and {7, 9} give 0; {7, 9} and {9, 7}, or two empty lists, keep the
  // tag result.
  if (!first.empty() && first == FeatureIdentifiers(otherSession, reference->m_entity)) result = 0;
  return result;
}

// Returns true when a special role of either reference settled the comparison, with the answer in
// decided; false leaves it to the tags. Roles are tried in a fixed order, so a virtual vertex
// point against a plane gives 1 before planes are considered.
bool Reference::CompareByContent(Reference* other, bool, int& decided) {
  Reference* first = this;
  Reference* second = other;
  if (GetInstance() != nullptr) {
    Interaction* mine = GetInteraction();
    Interaction* theirs = other->GetInteraction();
    // Roles are looked up on the reference filed for the same entity without an instance, so each
    // side is replaced by that one in its own session.
    first = mine != nullptr && m_entity != 0 ? mine->FindInReferenceMap(m_entity, nullptr) : nullptr;
    second = theirs != nullptr && other->m_entity != 0
                 ? theirs->FindInReferenceMap(other->m_entity, nullptr)
                 : nullptr;
    if (first == nullptr && second == nullptr) return false;
    // Only one side has such a reference: the side lacking it sorts first. When both lack it,
    // nothing is decided.
    if (first == nullptr || second == nullptr) {
      decided = first == nullptr ? -1 : 1;
      return true;
    }
  }
  std::vector<VirtualVertex*> firstVertices;
  std::vector<VirtualVertex*> secondVertices;
  const bool vertexA = first->IsVirtualVertexPointReference(firstVertices);
  const bool vertexB = second->IsVirtualVertexPointReference(secondVertices);
  if (vertexA || vertexB) {
    decided = vertexA && vertexB
                  ? firstVertices.front()->Compare(secondVertices.front(), CompareModeByContent)
                  : Sign(vertexA, vertexB);
    return true;
  }
  CoplaxisPlane* planeA = nullptr;
  CoplaxisPlane* planeB = nullptr;
  const bool isPlaneA = first->IsCoplaxisPlaneReference(&planeA);
  const bool isPlaneB = second->IsCoplaxisPlaneReference(&planeB);
  if (isPlaneA || isPlaneB) {
    decided = isPlaneA && isPlaneB ? planeA->Compare(planeB, CompareModeByContent)
                                   : Sign(isPlaneA, isPlaneB);
    return true;
  }
  EquivalenceClass* classA = nullptr;
  EquivalenceClass* classB = nullptr;
  const bool isHeadA = first->IsEquivalenceClassHeadReference(&classA);
  const bool isHeadB = second->IsEquivalenceClassHeadReference(&classB);
  if (isHeadA || isHeadB) {
    decided = isHeadA && isHeadB ? classA->Compare(classB, CompareModeByContent)
                                 : Sign(isHeadA, isHeadB);
    return true;
  }
  Relation* relationA = nullptr;
  Relation* relationB = nullptr;
  int indexA = 0;
  int indexB = 0;
  const bool isLineA = first->IsMirrorLineReference(&relationA, &indexA);
  const bool isLineB = second->IsMirrorLineReference(&relationB, &indexB);
  if (isLineA || isLineB) {
    if (isLineA && isLineB) {
      decided = relationA->Compare(relationB, CompareModeByContent);
      // Lines of equal relations are told apart by position: index 0 against index 1 gives -1.
      if (decided == 0) decided = indexA - indexB;
    } else {
      decided = Sign(isLineA, isLineB);
    }
    return true;
  }
  return false;
}

// Runs all checks without stopping at the first failure, and appends this object once per failure,
// so one reference can appear several times. The two lists grow together, and entry i of one
// belongs to entry i of the other.
bool Reference::CheckValidity(std::vector<TaggedEntity*>& objects,
                              std::vector<ZEM::InvalidityType>& kinds) {
  auto add = [&](int code) {
    objects.push_back(this);
    kinds.push_back(static_cast<ZEM::InvalidityType>(code));
  };
  TaggedEntity::CheckValidity(objects, kinds);
  if (GetObjectType() != kObjectType) add(2);
  LXUtils lx;
  // Whether the tag is alive is asked first, so the class queries run only on an existing entity.
  if (!lx.EntityIs(m_entity) ||
      (!lx.EntityIsVertexEdgeOrFace(m_entity) && !lx.EntityIsSimpleGeom(m_entity, true)))
    add(5);
  Interaction* session = GetInteraction();
  if (Instance* instance = GetInstance()) {
    const TaggedEntity* tagged = instance;
    // The session is asked about the bare address before the type is read, because the instance
    // may already be gone. The order of these conditions must stay.
    if (session == nullptr || !session->CheckIsKnownObject(static_cast<const void*>(tagged)) ||
        tagged->GetObjectType() != ZEM::ObjectTypeInstance)
      add(1);
  }
  for (Object* entry : GetBoundObjects()) {
    auto* tagged = static_cast<TaggedEntity*>(entry);
    // A null entry is reported here although AddObject accepts one. Each bad entry adds its own
    // failure, and the dynamic_cast runs only on an address the session knows.
    if (entry == nullptr || session == nullptr ||
        !session->CheckIsKnownObject(static_cast<const void*>(tagged)) ||
        dynamic_cast<Object*>(tagged) == nullptr)
      add(1);
  }
  if (session != nullptr) {
    std::vector<Reference*> filed;
    session->FindInReferenceMap(m_entity, GetInstance(), filed);
    // More than one reference filed under the same entity and instance breaks the map's
    // uniqueness, whichever of them is being checked.
    if (filed.size() > 1) add(6);
  }

  const bool exempt = IsFreeSimpleGeometry(lx, *this);
  const int32_t attDef = session != nullptr ? session->GetReferenceAttDefTag() : 0;
  bool attributeGood = false;
  if (exempt) {
    // Exempt geometry must have no attribute. The group check below uses the same test, so a stray
    // attribute here is reported under both codes.
    attributeGood = m_attribute == 0;
  } else if (m_attribute != 0 && lx.EntityIs(m_attribute) &&
             lx.EntityAskClass(m_attribute) == LX_CLASS_attrib &&
             lx.AttribAskAttdef(m_attribute) == attDef) {
    std::vector<void*> pointers;
    // ReadZEMPointers must succeed before front() is read. The expected key is the address as a
    // TaggedEntity, which can differ from that of the full object.
    attributeGood = ReadZEMPointers(pointers) &&
                    pointers.front() == static_cast<void*>(static_cast<TaggedEntity*>(this));
  }
  if (!attributeGood) add(3);

  bool groupGood = false;
  if (exempt) {
    groupGood = m_attribute == 0;
  } else if (const int32_t group = OwnGroup()) {
    std::vector<int32_t> members;
    lx.GroupAskEntities(group, members);
    std::vector<int32_t> attributes;
    lx.EntityAskAttribs(group, attDef, attributes);
    // The group must hold this entity and nothing else, with a single attribute of the definition;
    // a missing group leaves the flag false.
    groupGood = members == std::vector<int32_t>{m_entity} && attributes.size() == 1;
    if (groupGood) {
      // No group of a reference on another entity may hold the entity.
      std::vector<int32_t> owning;
      lx.EntityAskOwningGroups(m_entity, owning);
      for (int32_t other : owning) {
        if (other == group) continue;
        Reference* holder = GetReferenceFromGroup(session, other);
        // Groups of other references on the same entity are allowed; only a holder for a different
        // entity fails the check.
        if (holder != nullptr && holder->m_entity != m_entity) groupGood = false;
      }
    }
  }
  if (!groupGood) add(4);
  // Judges the whole list, including entries from the base check and any the caller passed in, so
  // pass empty lists to get an answer for this reference alone.
  return objects.empty();
}

Reference* Reference::TestCreateInvalid(int mode, Interaction* session, int32_t entity,
                                        int32_t second, Instance* instance) {
  if (session == nullptr) return nullptr;
  auto* reference = new Reference(session, entity, instance, ZEM::ReferenceBehaviourModelling);
  reference->ObjectCreated();
  // The kernel data is written while the reference is still sound, and the damage is done
  // afterwards. In modes 2 and 3 the entity is therefore switched after the write, without writing
  // the data again.
  reference->WriteLithocoreData();
  LXUtils lx;
  switch (mode) {
    case 1: reference->SetObjectType(0); break;
    case 2:
    case 3: reference->m_entity = second; break;
    case 5: reference->AppendBoundObjectUnrecorded(nullptr); break;
    case 6:
      // The session is no Object: bound as one only to be caught by the checks.
      reference->AppendBoundObjectUnrecorded(
          static_cast<Object*>(static_cast<void*>(static_cast<TaggedEntity*>(session))));
      break;
    case 7:
      if (reference->m_attribute != 0)
        lx.AttribSetNamedPointers(reference->m_attribute, kPointerField, {nullptr, nullptr});
      break;
    case 8:
      // An empty member list no longer equals the single expected entity, so the group check
      // fails; the next mode breaks the same check by adding a member.
      if (const int32_t group = reference->OwnGroup()) lx.GroupEmpty(group);
      break;
    case 9:
      if (const int32_t group = reference->OwnGroup()) lx.GroupAddEntities(group, {second});
      break;
    case 10: reference->SetEntityId(session->GetEntityIdCounter() + 1); break;
    // Other modes return the reference as it was built.
    default: break;
  }
  return reference;
}

void Reference::TestDestroyInvalid(int) {
  // Every mode drops the kernel group: a broken reference leaves nothing on the body.
  if (const int32_t group = OwnGroup()) {
    LXUtils lx;
    lx.EntityDelete(group);
  }
  // The stored tag is dropped along with the group, so this object no longer names an attribute
  // there. The base Destroy is then called directly, which bypasses the unlinking in
  // ReferenceBase::Destroy.
  m_attribute = 0;
  TaggedEntity::Destroy();
}

}  // namespace ZEMUNIT015
