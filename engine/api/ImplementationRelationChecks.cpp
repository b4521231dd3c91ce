// Table-A checks of the calls that change the engine's own model objects: relations and their
// references and help data, rules, equivalence classes and their members, found data and the
// records of found relationships. Each looks the tags up in the session, runs its tests (some
// through an engine analysis made for the call and thrown away) and stores a verdict; none
// changes a model object.
#include <lithocore/lx.h>
#include <zem/Interface.h>
#include <zem/ReferenceHelpData.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <vector>

#include "api/Implementation.h"
#include "configure/base/ConfigureOptions.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipInformation.h"
#include "finders/relationships/FoundRelationshipMember.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundData.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

using Code = ZEM::ResultType;

template <class T>
T* Find(Interaction& session, int tag) {
  const TagManager* tags = session.GetTagManager();
  return tags != nullptr ? dynamic_cast<T*>(tags->FindTaggedEntityFromTag(tag)) : nullptr;
}

// The kernel class of the geometry under an entity: the entity's own class when it is a
// geometry, else the class of the geometry it lies on.
int32_t GeometryClassOf(LXUtils& lx, int32_t entity) {
  return lx.EntityIsGeom(entity) ? lx.EntityAskClass(entity) : lx.EntityAskGeometryClass(entity);
}

// The member an equivalence class is asked about: a reference without instance, or a class used
// as a member, seen through the instance by its one class reference. 0 when it resolves.
Code ResolveMember(Interaction& session, int memberTag, int instanceTag, Object*& member) {
  member = nullptr;
  Instance* instance = nullptr;
  if (instanceTag != 0) {
    instance = Find<Instance>(session, instanceTag);
    if (instance == nullptr) return ZEM::ResultTypeObjectNotFound;
  }
  Object* object = Find<Object>(session, memberTag);
  if (object == nullptr) return ZEM::ResultTypeObjectNotFound;
  switch (object->GetObjectType()) {
    case ZEM::ObjectTypeReference:
      if (instance != nullptr) return ZEM::ResultTypeMemberInstanceRepeated;
      member = object;
      return ZEM::ResultTypeSuccess;
    case ZEM::ObjectTypeEquivalenceClass: {
      if (instance == nullptr) {
        member = object;
        return ZEM::ResultTypeSuccess;
      }
      std::vector<EquivalenceClassReference*> seen;
      session.FindInEquivalenceClassReferenceMap(static_cast<EquivalenceClass*>(object), instance,
                                                 seen);
      if (seen.size() != 1) return ZEM::ResultTypeNotAMember;
      member = seen.front();
      return ZEM::ResultTypeSuccess;
    }
    default:
      return ZEM::ResultTypeObjectNotFound;
  }
}

Code MembershipOf(Interaction& session, EquivalenceClass& equivalenceClass, int memberTag,
                  int instanceTag) {
  Object* member = nullptr;
  const Code code = ResolveMember(session, memberTag, instanceTag, member);
  if (code != ZEM::ResultTypeSuccess) return code;
  return equivalenceClass.HasMember(member) ? ZEM::ResultTypeSuccess : ZEM::ResultTypeNotAMember;
}

// The finder whose found relationships the indices of the checks address: that of the current
// found-relationship information, else the session relationship finder's.
GeometricFinder* CurrentFinder(Interaction& session) {
  const FoundRelationshipInformation* information = session.GetFoundRelationshipInformation();
  if (information != nullptr) return information->GetGeometricFinder();
  return session.GetRelationshipFinder().GetGeometricFinder();
}

// The breadth-first walk of a relation change from the reference's entity: which of the named
// faces and relations the model ties to it, and whether a relation outside them does.
class RelationChangeWalk {
 public:
  RelationChangeWalk(Interaction& session, const Relation& relation,
                     const std::set<const Object*>& relations, const std::set<int32_t>& faces)
      : m_session(session), m_relation(relation), m_relations(relations), m_faces(faces) {}

  Code Run(int32_t start) {
    std::deque<int32_t> ring{start};
    std::set<int32_t> visited;
    while (!ring.empty()) {
      const int32_t entity = ring.front();
      ring.pop_front();
      if (!visited.insert(entity).second) continue;
      if (m_faces.count(entity) != 0) m_reachedFaces.insert(entity);
      bool joined = false;
      std::vector<Reference*> references;
      Reference::FindInteractionReferences(&m_session, entity, references, false);
      for (const Reference* reference : references) {
        std::vector<Object*> users;
        reference->GetObjects(users);
        for (Object* user : users) {
          if (const auto* bend = dynamic_cast<const BendConstruction*>(user)) {
            joined |= JoinBendLayerFaces(*bend, ring);
            continue;
          }
          auto* bound = dynamic_cast<Relation*>(user);
          if (bound == nullptr || bound == &m_relation) continue;
          if (m_relations.count(bound) != 0) {
            if (m_reachedRelations.insert(bound).second) {
              joined = true;
              for (const Reference* other : bound->GetReferences())
                if (other != nullptr) ring.push_back(other->GetEntityTag());
            }
            continue;
          }
          if (entity != start && m_faces.count(entity) != 0) continue;
          if (bound->GetType() == ZEM::RelationTypeFixed) break;
          return ZEM::ResultTypeRelationOutsideSet;
        }
      }
      std::vector<int32_t> faces;
      m_session.GetLXUtils().TopolAskFaces(entity, faces);
      for (int32_t face : faces) ring.push_back(face);
      if (!joined && faces.empty())
        return m_reachedRelations.size() < m_relations.size() ? ZEM::ResultTypeRelationsNotReached
                                                              : ZEM::ResultTypeFacesNotReached;
    }
    if (m_reachedFaces.size() < m_faces.size()) return ZEM::ResultTypeFacesNotReached;
    if (m_reachedRelations.size() < m_relations.size()) return ZEM::ResultTypeRelationsNotReached;
    return ZEM::ResultTypeSuccess;
  }

 private:
  // A bend carries the walk through the plates of its joint to their layer faces next to the
  // bend (sharing an edge with its inner or outer face, which its geometry is made from).
  bool JoinBendLayerFaces(const BendConstruction& bend, std::deque<int32_t>& ring) {
    const ZEM::Version version = m_session.GetVersion();
    int32_t first = 0, second = 0, inner = 0, outer = 0;
    ZEM::ResultType asked = ZEM::ResultTypeSuccess;
    KWMUtils::JointAskPlates(version, bend.GetConnector(), first, &second, &asked);
    if (asked != ZEM::ResultTypeSuccess) return false;
    std::vector<int32_t> edges;
    KWMUtils::JointAskInnerAndOuterFaces(version, bend.GetConnector(), inner, outer, edges);
    std::set<int32_t> nextToBend;
    LXUtils& lx = m_session.GetLXUtils();
    for (int32_t face : {inner, outer}) {
      if (face == 0) continue;
      std::vector<int32_t> adjacent;
      lx.FaceAskAdjacentFaces(face, adjacent);
      nextToBend.insert(adjacent.begin(), adjacent.end());
    }
    bool joined = false;
    for (int32_t plate : {first, second}) {
      if (plate == 0) continue;
      std::vector<int32_t> layers;
      ZEM::ResultType read = ZEM::ResultTypeSuccess;
      KWMUtils::PlateAskLayerFaces(version, plate, layers, &read);
      if (read != ZEM::ResultTypeSuccess) continue;
      for (int32_t layer : layers)
        if (nextToBend.count(layer) != 0) {
          ring.push_back(layer);
          joined = true;
        }
    }
    return joined;
  }

  Interaction& m_session;
  const Relation& m_relation;
  const std::set<const Object*>& m_relations;
  const std::set<int32_t>& m_faces;
  std::set<int32_t> m_reachedFaces;
  std::set<const Object*> m_reachedRelations;
};

}  // namespace

void ImplementationSessionQueries::ValidateEqualOffsetRelations(ZEM::Interface* iface,
                                                                const ZEM::Array<int>& relations,
                                                                ZEM::ResultType* result) {
  Guarded<int>("ValidateEqualOffsetRelations", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    std::vector<Relation*> found;
    for (int i = 0; i < relations.GetSize(); ++i) {
      Relation* relation = Find<Relation>(*session, relations[i]);
      if (relation == nullptr) break;
      found.push_back(relation);
    }
    if (relations.GetSize() == 0 || found.size() != static_cast<std::size_t>(relations.GetSize())) {
      *result = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    const double value = std::fabs(found.front()->GetValue());
    for (Relation* relation : found)
      if (relation->GetIsDangling() || !relation->IsReferenceCombinationValid() ||
          session->IsOperationEntity(relation) || relation->GetType() != ZEM::RelationTypeOffset ||
          !DoubleEqual(std::fabs(relation->GetValue()), value)) {
        *result = ZEM::ResultTypeObjectNotFound;
        return 0;
      }
    return 0;
  });
}

void ImplementationSessionQueries::ValidateEquivalenceClassHasMember(ZEM::Interface* iface,
                                                                     int equivalenceClass,
                                                                     int member, int instance,
                                                                     ZEM::ResultType* result) {
  Guarded<int>("ValidateEquivalenceClassHasMember", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    auto* found = Find<EquivalenceClass>(*session, equivalenceClass);
    *result = found != nullptr ? MembershipOf(*session, *found, member, instance)
                               : ZEM::ResultTypeObjectNotFound;
    return 0;
  });
}

void ImplementationSessionQueries::ValidateEquivalenceClassMemberAdd(ZEM::Interface* iface,
                                                                     int equivalenceClass,
                                                                     int member, int instance,
                                                                     ZEM::ResultType* result) {
  Guarded<int>("ValidateEquivalenceClassMemberAdd", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    auto* found = Find<EquivalenceClass>(*session, equivalenceClass);
    auto* object = Find<Object>(*session, member);
    Instance* through = instance != 0 ? Find<Instance>(*session, instance) : nullptr;
    if (found == nullptr || object == nullptr || (instance != 0 && through == nullptr)) {
      *result = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    EquivalenceClassMemberAnalyser analyser(*found);
    analyser.SetIgnoreSameTypeParent(false);
    analyser.AddMember(object, through, result);
    return 0;
  });
}

void ImplementationSessionQueries::ValidateEquivalenceClassMembers(ZEM::Interface* iface,
                                                                   int equivalenceClass,
                                                                   const ZEM::Array<int>& members,
                                                                   const ZEM::Array<int>& instances,
                                                                   ZEM::ResultType* result) {
  Guarded<int>("ValidateEquivalenceClassMembers", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    auto* found = Find<EquivalenceClass>(*session, equivalenceClass);
    if (found == nullptr || members.GetSize() == 0 || members.GetSize() != instances.GetSize()) {
      *result = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    *result = ZEM::ResultTypeSuccess;
    for (int i = 0; i < members.GetSize() && *result == ZEM::ResultTypeSuccess; ++i)
      *result = MembershipOf(*session, *found, members[i], instances[i]);
    return 0;
  });
}

void ImplementationSessionQueries::ValidateEquivalenceClassMerge(ZEM::Interface* iface, int first,
                                                                 int second, int trailing,
                                                                 ZEM::ResultType* result) {
  Guarded<int>("ValidateEquivalenceClassMerge", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    auto* into = Find<EquivalenceClass>(*session, first);
    auto* from = Find<EquivalenceClass>(*session, second);
    if (trailing != 0 || first == second || into == nullptr || from == nullptr || into == from) {
      *result = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    if (into->GetType() != from->GetType()) {
      *result = ZEM::ResultTypeClassTypesDiffer;
      return 0;
    }
    EquivalenceClassMemberAnalyser analyser(*into);
    analyser.SetIgnoreSameTypeParent(true);
    for (Object* member : from->GetMembers())
      if (!analyser.AddMember(member, nullptr, result)) break;
    return 0;
  });
}

void ImplementationSessionQueries::ValidateFoundDataClassType(ZEM::Interface* iface, int foundData,
                                                              ZEM::EquivalenceClassType type,
                                                              int trailing,
                                                              ZEM::ResultType* result) {
  Guarded<int>("ValidateFoundDataClassType", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    auto* found = Find<FoundData>(*session, foundData);
    auto* equivalenceClass =
        found != nullptr && found->GetType() == ZEM::FoundDataTypeEquivalenceClass
            ? dynamic_cast<EquivalenceClass*>(found->GetZEMObject())
            : nullptr;
    if (trailing != 0 || equivalenceClass == nullptr ||
        equivalenceClass->GetType() == ZEM::EquivalenceClassTypeSameShape ||
        equivalenceClass->GetType() == ZEM::EquivalenceClassTypeSameDirection) {
      *result = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    const int32_t geometry = equivalenceClass->GetGeometryDefinition(
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!EquivalenceClass::IsTypeChangeAllowed(type, equivalenceClass->GetType(), geometry))
      *result = ZEM::ResultTypeClassTypeChangeNotAllowed;
    return 0;
  });
}

void ImplementationSessionQueries::ValidateFoundDataMemberState(ZEM::Interface* iface,
                                                                int foundData, int member,
                                                                int instance,
                                                                ZEM::ResultType* result) {
  Guarded<int>("ValidateFoundDataMemberState", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    auto* found = Find<FoundData>(*session, foundData);
    Object* object = EquivalenceClassMemberAnalyser::FindMemberObject(session, member, instance);
    if (found == nullptr || object == nullptr) {
      *result = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    found->HasSettableMember(object, result);
    return 0;
  });
}

void ImplementationSessionQueries::ValidateFoundRelationshipIndex(ZEM::Interface* iface, int index,
                                                                  ZEM::ResultType* result) {
  Guarded<int>("ValidateFoundRelationshipIndex", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    if (index < 0) {
      *result = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    const GeometricFinder* finder = CurrentFinder(*session);
    if (finder == nullptr) {
      *result = ZEM::ResultTypeFailure;
      return 0;
    }
    if (index >= static_cast<int>(finder->GetFoundRelationships().size()))
      *result = ZEM::ResultTypeObjectNotFound;
    return 0;
  });
}

void ImplementationSessionQueries::ValidateFoundRelationshipMembers(
    ZEM::Interface* iface, int information,
    const ZEM::Array<ZEM::Array<ZEM::RelationshipMemberData>>& groupings, ZEM::ResultType* result) {
  Guarded<int>("ValidateFoundRelationshipMembers", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    auto* found = Find<FoundRelationshipInformation>(*session, information);
    if (found == nullptr) {
      *result = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    const bool selfSymmetric = found->GetIsSelfSymmetry();
    RelationshipMemberDataUnitSet units;
    int count = 0;
    for (int g = 0; g < groupings.GetSize() && *result == ZEM::ResultTypeSuccess; ++g) {
      const ZEM::Array<ZEM::RelationshipMemberData>& group = groupings[g];
      if (group.GetSize() == 0) {
        *result = ZEM::ResultTypeObjectNotFound;
        break;
      }
      for (int m = 0; m < group.GetSize() && *result == ZEM::ResultTypeSuccess; ++m)
        if (!units.insert(RelationshipMemberDataUnit(group[m])).second && !selfSymmetric)
          *result = ZEM::ResultTypeMemberDataRepeated;
      if (*result == ZEM::ResultTypeSuccess) count += group.GetSize();
    }
    if (!selfSymmetric && *result == ZEM::ResultTypeSuccess && count >= 1) {
      if (count > found->GetNumberOfMemberData()) *result = ZEM::ResultTypeTooManyMemberData;
      if (count < found->GetNumberOfMemberData()) *result = ZEM::ResultTypeTooFewMemberData;
    }
    if (selfSymmetric && *result == ZEM::ResultTypeSuccess && count != 0 && count != 2)
      *result = ZEM::ResultTypeObjectNotFound;
    if (*result == ZEM::ResultTypeSuccess && !units.empty())
      found->AreMemberDataIdenticalWith(units, result);
    const GeometricFinder* finder = found->GetGeometricFinder();
    const ZEM::GeometricFindRelationshipType type = found->GetFoundRelationshipType();
    if (*result != ZEM::ResultTypeSuccess || units.empty() || finder == nullptr || selfSymmetric ||
        type == ZEM::GeometricFindRelationshipTypeCoplaxis ||
        type == ZEM::GeometricFindRelationshipTypeSymmetric)
      return 0;
    // A member seen through one instance twice in a group is refused.
    const std::vector<FoundRelationship*>& relationships = finder->GetFoundRelationships();
    for (int g = 0; g < groupings.GetSize() && *result == ZEM::ResultTypeSuccess; ++g) {
      std::set<Instance*, TaggedEntityPtrLessThan> seen;
      const ZEM::Array<ZEM::RelationshipMemberData>& group = groupings[g];
      for (int m = 0; m < group.GetSize() && *result == ZEM::ResultTypeSuccess; ++m) {
        if (group[m].GetType() != ZEM::RelationshipMemberTypeFoundRelationship) continue;
        const int index = group[m].GetIndex();
        if (index < 0 || index >= static_cast<int>(relationships.size())) continue;
        const FoundRelationshipMember member(relationships[index],
                                             Find<Instance>(*session, group[m].GetInstance()));
        std::vector<Instance*> instances;
        member.CollectMemberInstances(instances);
        for (Instance* through : instances)
          if (through != nullptr && !seen.insert(through).second)
            *result = ZEM::ResultTypeMemberInstanceRepeated;
      }
    }
    return 0;
  });
}

void ImplementationSessionQueries::ValidateGeometricFindData(ZEM::Interface* iface,
                                                             const ZEM::GeometricFindData& data,
                                                             ZEM::ResultType* result) {
  Guarded<int>("ValidateGeometricFindData", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    const GeometricFindOptions* options = session->GetGeometricFindOptions();
    if (options == nullptr) return 0;
    for (int r = 0; r < 15 && *result == ZEM::ResultTypeSuccess; ++r)
      for (int g = 0; g < 10 && *result == ZEM::ResultTypeSuccess; ++g) {
        const auto relationship = static_cast<ZEM::GeometricFindRelationshipType>(r);
        const auto geometry = static_cast<ZEM::GeometricFindGeometryType>(g);
        if (data.GetFindLevel(relationship, geometry) == ZEM::GeometricFindLevelNotSupported &&
            options->GetFindLevel(relationship, geometry) != ZEM::GeometricFindLevelNotSupported)
          *result = ZEM::ResultTypeFindLevelNotSupported;
      }
    return 0;
  });
}

void ImplementationSessionQueries::ValidateGroupObject(ZEM::Interface* iface, int tag,
                                                       ZEM::ResultType* result) {
  Guarded<int>("ValidateGroupObject", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeObjectNotFound;
    if (Find<Relation>(*session, tag) != nullptr ||
        Find<EquivalenceClass>(*session, tag) != nullptr)
      *result = ZEM::ResultTypeSuccess;
    return 0;
  });
}

void ImplementationSessionQueries::ValidateOtherFoundData(ZEM::Interface* iface,
                                                          const ZEM::Array<int>& tags, int trailing,
                                                          ZEM::ResultType* result) {
  Guarded<int>("ValidateOtherFoundData", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    bool accepted = tags.GetSize() > 0;
    for (int i = 0; i < tags.GetSize() && accepted; ++i) {
      const auto* found = Find<FoundData>(*session, tags[i]);
      accepted = found != nullptr && found->GetType() != ZEM::FoundDataTypeEquivalenceClass;
    }
    if (!accepted || trailing != 0) *result = ZEM::ResultTypeObjectNotFound;
    return 0;
  });
}

void ImplementationSessionQueries::ValidateSketchReferenceHelp(ZEM::Interface* iface, int relation,
                                                               int reference,
                                                               const ZEM::ReferenceHelpData& data,
                                                               ZEM::ResultType* result) {
  Guarded<int>("ValidateSketchReferenceHelp", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    const auto* found = Find<Relation>(*session, relation);
    auto* at = Find<Reference>(*session, reference);
    if (found == nullptr || at == nullptr) {
      *result = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    LXUtils& lx = session->GetLXUtils();
    const int32_t entity = at->GetEntityTag();
    if (!lx.EntityIsCurve(entity) && lx.EntityAskClass(entity) != LX_CLASS_edge) {
      *result = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    const int32_t geometryClass = GeometryClassOf(lx, entity);
    const ZEM::Array<double>& values = data.GetValue();
    bool accepted = true;
    switch (data.GetReferenceHelpDataType()) {
      case ZEM::ReferenceHelpDataTypePosition:
        accepted = (geometryClass == LX_CLASS_circle || geometryClass == LX_CLASS_ellipse) &&
                   found->GetRelationSubtype(at) == static_cast<ZEM::RelationSubtype>(0) &&
                   values.GetSize() == 3;
        break;
      case ZEM::ReferenceHelpDataTypeParameter: {
        double interval[2] = {0.0, 0.0};
        const int32_t curve = lx.EntityIsGeom(entity) ? entity : lx.EntityAskGeometry(entity);
        accepted = geometryClass != LX_CLASS_line && geometryClass != LX_CLASS_circle &&
                   values.GetSize() == 1 && lx.CurveAskInterval(curve, interval) &&
                   values[0] >= interval[0] && values[0] <= interval[1];
        break;
      }
      default:
        break;
    }
    if (!accepted) *result = ZEM::ResultTypeObjectNotFound;
    return 0;
  });
}

void ImplementationSessionQueries::ValidateSlotRuleReference(ZEM::Interface* iface, int reference,
                                                             int kind, int rule,
                                                             ZEM::ResultType* result) {
  Guarded<int>("ValidateSlotRuleReference", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    const auto* at = Find<Reference>(*session, reference);
    const auto* found = Find<Rule>(*session, rule);
    const std::vector<Reference*>* held = found != nullptr ? &found->GetReferences() : nullptr;
    if (at == nullptr || held == nullptr ||
        std::find(held->begin(), held->end(), at) == held->end()) {
      *result = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    if (kind != 1 && kind != 2) return 0;
    const int32_t c = GeometryClassOf(session->GetLXUtils(), at->GetEntityTag());
    const bool round = c == LX_CLASS_sphere || c == LX_CLASS_torus || c == LX_CLASS_circle;
    const bool fits = kind == 1 ? round : round || c == LX_CLASS_cyl || c == LX_CLASS_cone;
    if (!fits) *result = ZEM::ResultTypeObjectNotFound;
    return 0;
  });
}

void ImplementationSessionQueries::ValidateSmoothRelationChange(
    ZEM::Interface* iface, int relation, int reference, const ZEM::Array<int>& relations,
    const ZEM::Array<int>& faces, const void* unread, ZEM::ResultType* result) {
  (void)unread;
  Guarded<int>("ValidateSmoothRelationChange", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    const auto* found = Find<Relation>(*session, relation);
    const auto* at = Find<Reference>(*session, reference);
    if (found == nullptr || !found->GetBoundRelations().empty()) {
      *result = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    const std::vector<Reference*>& held = found->GetReferences();
    if (at == nullptr || std::find(held.begin(), held.end(), at) == held.end()) {
      *result = ZEM::ResultTypeReferenceNotInRelation;
      return 0;
    }
    std::set<const Object*> targetRelations;
    for (int i = 0; i < relations.GetSize(); ++i) {
      const auto* bindable = Find<RelationBindableObject>(*session, relations[i]);
      const auto* asRelation = dynamic_cast<const Relation*>(bindable);
      bool holdsEndData = false;
      if (asRelation != nullptr)
        for (const Reference* r : asRelation->GetReferences())
          holdsEndData |= asRelation->HasEndData(r);
      if (bindable == nullptr || holdsEndData) {
        *result = ZEM::ResultTypeNotApplicable;
        return 0;
      }
      if (!targetRelations.insert(bindable).second) {
        *result = ZEM::ResultTypeAlreadyMapped;
        return 0;
      }
    }
    std::set<int32_t> targetFaces;
    LXUtils& lx = session->GetLXUtils();
    for (int i = 0; i < faces.GetSize(); ++i) {
      const auto* face = Find<Reference>(*session, faces[i]);
      if (face == nullptr || face->GetInstance() != nullptr ||
          lx.EntityAskClass(face->GetEntityTag()) != LX_CLASS_face) {
        *result = ZEM::ResultTypeNotApplicable;
        return 0;
      }
      if (!targetFaces.insert(face->GetEntityTag()).second) {
        *result = ZEM::ResultTypeAlreadyMapped;
        return 0;
      }
    }
    const ConfigureOptions* options = session->GetConfigureOptions();
    if ((targetRelations.empty() && targetFaces.empty()) || options == nullptr ||
        options->GetConfigureAlgorithm() != ZEM::ConfigureAlgorithm1)
      return 0;
    RelationChangeWalk walk(*session, *found, targetRelations, targetFaces);
    *result = walk.Run(at->GetEntityTag());
    return 0;
  });
}

void ImplementationSessionQueries::ValidateSourceRelationReference(ZEM::Interface* iface,
                                                                   int relation, int reference,
                                                                   ZEM::ResultType* result) {
  Guarded<int>("ValidateSourceRelationReference", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    const auto* at = Find<Reference>(*session, reference);
    const auto* found = Find<Relation>(*session, relation);
    const std::vector<Reference*>* held = found != nullptr ? &found->GetReferences() : nullptr;
    if (at == nullptr || held == nullptr ||
        std::find(held->begin(), held->end(), at) == held->end())
      *result = ZEM::ResultTypeObjectNotFound;
    return 0;
  });
}

void ImplementationSessionQueries::ValidateStructureProfileRelations(
    ZEM::Interface* iface, const ZEM::Array<ZEM::Array<int>>& groups, int trailing,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateStructureProfileRelations", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    if (trailing != 0 || groups.GetSize() == 0) {
      *result = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    std::vector<int32_t> starts;
    std::vector<int32_t> avoided;
    session->OperationGetSelectionEntities(starts, avoided, *result);
    if (*result != ZEM::ResultTypeSuccess) return 0;
    const std::set<int32_t> startSet(starts.begin(), starts.end());
    const std::set<int32_t> avoidSet(avoided.begin(), avoided.end());
    const auto otherEnd = [&](const Reference* r) {
      return r != nullptr && avoidSet.count(r->GetEntityTag()) == 0 &&
             session->IsProfileWireEntity(r->GetEntityTag(), nullptr);
    };
    for (int g = 0; g < groups.GetSize() && *result == ZEM::ResultTypeSuccess; ++g) {
      const Relation* found =
          groups[g].GetSize() == 1 ? Find<Relation>(*session, groups[g][0]) : nullptr;
      bool accepted = found != nullptr &&
                      Interaction::IsSupportedProfileRelationType(found->GetType()) &&
                      found->GetNumReferences() >= 2;
      if (accepted) {
        const Reference* first = found->GetReference(0);
        accepted = first != nullptr && startSet.count(first->GetEntityTag()) != 0 &&
                   otherEnd(found->GetReference(1)) &&
                   (found->GetNumReferences() != 3 || otherEnd(found->GetReference(2)));
      }
      if (!accepted) *result = ZEM::ResultTypeObjectNotFound;
    }
    return 0;
  });
}

void ImplementationSessionQueries::ValidateStructureRigidRelation(ZEM::Interface* iface, int tag,
                                                                  ZEM::ResultType* result) {
  Guarded<int>("ValidateStructureRigidRelation", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    LXUtils& lx = session->GetLXUtils();
    const int32_t kernelClass = lx.EntityIs(tag) ? lx.EntityAskClass(tag) : 0;
    if (kernelClass == LX_CLASS_vertex || kernelClass == LX_CLASS_edge ||
        kernelClass == LX_CLASS_face)
      return 0;
    if (lx.EntityIs(tag) && lx.EntityIsSimpleGeom(tag, true)) return 0;
    const Relation* found = Find<Relation>(*session, tag);
    if (found == nullptr || found->GetType() != ZEM::RelationTypeRigid)
      *result = ZEM::ResultTypeObjectNotFound;
    return 0;
  });
}

}  // namespace ZEMUNIT015
