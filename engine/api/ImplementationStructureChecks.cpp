// Table-A checks of the calls that make or change references, patterns, mirrors, sections,
// rigid groups and other structure objects. Each finds the session of its interface object
// (none: 1 and nothing else) and stores a verdict in its form: preset to 1 and cleared on
// acceptance, or cleared first and set by each refusal. Only the occurrence-reference check
// writes into its arguments.
#include <lithocore/lx.h>
#include <zem/Interface.h>

#include <set>
#include <vector>

#include "api/Implementation.h"
#include "api/TableAForms.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/base/ZEMPart.h"
#include "edits/Section.h"
#include "edits/SectionGenerateGeometryOptions.h"
#include "model/objects/Instance.h"
#include "model/objects/Pattern.h"
#include "model/objects/StructureObject.h"
#include "model/structure/ReferenceAnalyser.h"
#include "model/structure/ReferenceGeometry.h"
#include "model/structure/StructureAnalyser.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

using tablea::Cleared;
using tablea::Find;
using tablea::kAccepted;
using tablea::kRefused;
using tablea::Preset;

uint32_t KindOf(const Interaction& session, int tag) {
  const Object* object = Find<Object>(session, tag);
  return object != nullptr ? object->GetObjectType() : 0;
}

bool IsOneOf(uint32_t kind, std::initializer_list<ZEM::ObjectType> kinds) {
  for (ZEM::ObjectType k : kinds)
    if (kind == static_cast<uint32_t>(k)) return true;
  return false;
}

// The kernel class of the geometry under an entity (the entity's own for a geometry).
int32_t GeometryClassOf(LXUtils& lx, int32_t entity) {
  return lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr);
}

bool IsPlaneGeometry(LXUtils& lx, int32_t entity) {
  return lx.EntityIsGeom(entity) && lx.EntityAskClass(entity) == LX_CLASS_plane;
}

}  // namespace

void ImplementationObjectCreation::ValidateFacePattern(ZEM::Interface* iface, int tag,
                                                       ZEM::ResultType* result) {
  Guarded<int>("ValidateFacePattern", result, 0, [&] {
    Preset(iface, result, [&](Interaction& session) {
      const Pattern* pattern = Find<Pattern>(session, tag);
      if (pattern == nullptr) return false;
      return IsOneOf(pattern->GetObjectType(), {ZEM::ObjectTypeUserDefinedPattern}) ||
             pattern->GetMemberObjectType() == 0;
    });
    return 0;
  });
}

void ImplementationObjectCreation::ValidateInstanceFlag(ZEM::Interface* iface, int reference,
                                                        bool flag, ZEM::ResultType* result) {
  Guarded<int>("ValidateInstanceFlag", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      const Reference* found = Find<Reference>(session, reference);
      if (found == nullptr || (found->GetInstance() != nullptr) == flag) code = kRefused;
    });
    return 0;
  });
}

void ImplementationObjectCreation::ValidateModelObject(ZEM::Interface* iface, int tag,
                                                       ZEM::ResultType* result) {
  Guarded<int>("ValidateModelObject", result, 0, [&] {
    Preset(iface, result, [&](Interaction& session) {
      return IsOneOf(KindOf(session, tag),
                     {ZEM::ObjectTypeReference, ZEM::ObjectTypeUserDefinedPattern,
                      ZEM::ObjectTypeRectangularPattern, ZEM::ObjectTypeCircularPattern,
                      ZEM::ObjectTypeMirror});
    });
    return 0;
  });
}

namespace {

// Whether a later body of an occurrence may join the running one: both sheet-like (type 5604)
// in one profile, or both solids in one part.
bool BodiesAgree(Interaction& session, const ZEMBody& running, const ZEMBody& body) {
  if (running.IsOfType5604() != body.IsOfType5604()) return false;
  const ZEMPart first = ZEMPart::EntityGetZEMPart(&session, running.GetTag());
  const ZEMPart second = ZEMPart::EntityGetZEMPart(&session, body.GetTag());
  if (body.IsOfType5604())
    return first.GetProfile() != nullptr && first.GetProfile() == second.GetProfile();
  return first.GetPart() != nullptr && second.GetPart() != nullptr && first == second;
}

}  // namespace

void ImplementationObjectCreation::ValidateOccurrenceReferences(ZEM::Interface* iface,
                                                                const ZEM::Array<int>& tags,
                                                                int& body, ZEM::Array<int>& classes,
                                                                bool acceptAllGaps, bool acceptGap,
                                                                ZEM::ResultType* result) {
  Guarded<int>("ValidateOccurrenceReferences", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      LXUtils& lx = session.GetLXUtils();
      ZEMBody running(body);
      std::set<int32_t> entities;
      bool anyTag = false;
      for (int i = 0; i < tags.GetSize() && code == kAccepted; ++i) {
        if (tags[i] == 0) {
          if (!acceptGap) code = kRefused;
          continue;
        }
        anyTag = true;
        const Reference* reference = Find<Reference>(session, tags[i]);
        if (reference == nullptr || reference->GetInstance() != nullptr) {
          code = kRefused;
          break;
        }
        const int32_t entity = reference->GetEntityTag();
        const ZEMBody owner = ZEMBody::FromEntity(entity);
        const bool sheet = owner.GetTag() != 0 && owner.IsOfType5604();
        if (owner.GetTag() == 0 ||
            !(lx.EntityIsFace(entity) || (lx.EntityIsEdge(entity) && sheet)) ||
            (running.GetTag() != 0 && running != owner && !BodiesAgree(session, running, owner)) ||
            !entities.insert(entity).second) {
          code = kRefused;
          break;
        }
        const int32_t kind = GeometryClassOf(lx, entity);
        if (i < classes.GetSize()) {
          if (classes[i] != 0 && classes[i] != kind) {
            code = kRefused;
            break;
          }
          classes[i] = kind;
        } else {
          while (classes.GetSize() < i) classes.Add(0);
          classes.Add(kind);
        }
        if (sheet && kind != LX_CLASS_line && kind != LX_CLASS_circle) {
          code = kRefused;
          break;
        }
        running = owner;
      }
      if (code == kAccepted && !anyTag && !acceptAllGaps) code = kRefused;
      body = running.GetTag();
    });
    return 0;
  });
}

void ImplementationObjectCreation::ValidateOccurrenceTags(
    ZEM::Interface* iface, const ZEM::Array<ZEM::Array<int>>& occurrences,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateOccurrenceTags", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      std::set<int> seen;
      for (int i = 0; i < occurrences.GetSize() && code == kAccepted; ++i)
        for (int j = 0; j < occurrences[i].GetSize() && code == kAccepted; ++j)
          if (occurrences[i][j] != 0 && !seen.insert(occurrences[i][j]).second) code = kRefused;
    });
    return 0;
  });
}

void ImplementationObjectCreation::ValidateRigidGroups(ZEM::Interface* iface,
                                                       const ZEM::Array<ZEM::Array<int>>& groups,
                                                       ZEM::ResultType* result) {
  Guarded<int>("ValidateRigidGroups", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      LXUtils& lx = session.GetLXUtils();
      for (int i = 0; i < groups.GetSize() && code == kAccepted; ++i) {
        const ZEM::Array<int>& group = groups[i];
        if (group.GetSize() < 2 || group[0] != 0) {
          code = kRefused;
          break;
        }
        for (int j = 1; j < group.GetSize() && code == kAccepted; ++j) {
          const int32_t entity = group[j];
          const bool fits =
              lx.EntityIsBody(entity)
                  ? !ZEMBody(entity).IsConstruction(session.GetVersion())
                  : lx.EntityIsVertexEdgeOrFace(entity) || lx.EntityIsSimpleGeom(entity, true);
          if (!fits) code = kRefused;
        }
      }
    });
    return 0;
  });
}

void ImplementationObjectCreation::ValidateRowDirectionReference(ZEM::Interface* iface, int count,
                                                                 int reference, int body,
                                                                 ZEM::ResultType* result) {
  Guarded<int>("ValidateRowDirectionReference", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (count <= 1) {
        if (reference != 0) code = kRefused;
        return;
      }
      const Reference* found = Find<Reference>(session, reference);
      if (found == nullptr) {
        code = kRefused;
        return;
      }
      const int32_t entity = found->GetEntityTag();
      if (found->GetInstance() == nullptr && session.EntityGetParentBody(entity).GetTag() == body) {
        if (session.GetLXUtils().EntityAskClass(entity) != LX_CLASS_line) code = kRefused;
        return;
      }
      if (ZEMPart(&session, ZEMBody(body), false) != ZEMPart::EntityGetZEMPart(&session, entity))
        code = kRefused;
    });
    return 0;
  });
}

void ImplementationObjectCreation::ValidateSectionPlanarReferences(
    ZEM::Interface* iface, const ZEM::Array<int>& references, ZEM::ResultType* result) {
  Guarded<int>("ValidateSectionPlanarReferences", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      LXUtils& lx = session.GetLXUtils();
      for (int i = 0; i < references.GetSize() && code == kAccepted; ++i) {
        const Reference* found = Find<Reference>(session, references[i]);
        if (found == nullptr)
          code = kRefused;
        else if (!IsPlaneGeometry(lx, found->GetEntityTag()) &&
                 !lx.EntityIsPlanarFace(found->GetEntityTag()))
          code = ZEM::ResultTypeReferenceNotInRelation;
      }
    });
    return 0;
  });
}

void ImplementationObjectCreation::ValidateSectionPlaneReferences(ZEM::Interface* iface,
                                                                  const ZEM::Array<int>& references,
                                                                  ZEM::ResultType* result) {
  Guarded<int>("ValidateSectionPlaneReferences", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      for (int i = 0; i < references.GetSize() && code == kAccepted; ++i) {
        const Reference* found = Find<Reference>(session, references[i]);
        if (found == nullptr || !IsPlaneGeometry(session.GetLXUtils(), found->GetEntityTag()))
          code = kRefused;
      }
    });
    return 0;
  });
}

void ImplementationObjectCreation::ValidateSituatedReference(ZEM::Interface* iface, int reference,
                                                             int mode, ZEM::ResultType* result) {
  Guarded<int>("ValidateSituatedReference", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (mode == 1) return;
      Reference* found = Find<Reference>(session, reference);
      if (found == nullptr) {
        code = kRefused;
        return;
      }
      // A reference of its own to a live entity that no body holds stands nowhere.
      if (found->GetInstance() == nullptr && session.GetLXUtils().EntityIs(found->GetEntityTag()) &&
          ReferenceIsOnBody(found, ZEMBody()))
        code = ZEM::ResultTypeEntityHasNoBody;
    });
    return 0;
  });
}

void ImplementationObjectCreation::ValidateSplitSectionGeometry(
    ZEM::Interface* iface, int section, int first, int second,
    const ZEM::Array<int>& firstEntities, const ZEM::Array<int>& secondEntities, int options,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateSplitSectionGeometry", result, 0, [&] {
    Preset(iface, result, [&](Interaction& session) {
      const Instance* one = Find<Instance>(session, first);
      const Instance* two = Find<Instance>(session, second);
      const auto* addOptions = options != 0 ? Find<SectionGenerateGeometryOptions>(session, options)
                                            : nullptr;
      if (Find<Section>(session, section) == nullptr || one == nullptr || two == nullptr ||
          (options != 0 &&
           (addOptions == nullptr ||
            addOptions->GetObjectType() != ZEM::ObjectTypeSectionAddGeometryOptions)))
        return false;
      const int n = firstEntities.GetSize();
      if (n == 0 || n != secondEntities.GetSize()) return false;
      LXUtils& lx = session.GetLXUtils();
      for (const ZEM::Array<int>* entities : {&firstEntities, &secondEntities})
        for (int i = 0; i < n; ++i)
          if (!lx.EntityIsVertexEdgeOrFace((*entities)[i])) return false;
      auto bodiesOf = [](const Instance& instance) {
        std::set<int32_t> tags;
        for (const ZEMBody& body : instance.GetZEMPart().GetParentBodies())
          tags.insert(body.GetTag());
        return tags;
      };
      const std::set<int32_t> firstBodies = bodiesOf(*one), secondBodies = bodiesOf(*two);
      auto parentOf = [&](int32_t entity) { return ZEMBody::FromEntity(entity).GetTag(); };
      std::set<int32_t> allowed = firstBodies, optionFaces;
      if (addOptions != nullptr) {
        for (int32_t face : addOptions->GetFaces()) {
          if (firstBodies.count(parentOf(face)) == 0) return false;
          optionFaces.insert(face);
        }
        std::set<int32_t> partBodies;
        for (const ZEMBody& body : addOptions->GetPartBodies()) {
          if (firstBodies.count(body.GetTag()) == 0) return false;
          partBodies.insert(body.GetTag());
        }
        if (!addOptions->GetFaces().empty() || !partBodies.empty()) allowed = partBodies;
      }
      for (int i = 0; i < n; ++i) {
        const int32_t entity = firstEntities[i];
        if (optionFaces.count(entity) == 0 && allowed.count(parentOf(entity)) == 0) return false;
      }
      for (int i = 0; i < n; ++i)
        if (secondBodies.count(parentOf(secondEntities[i])) == 0) return false;
      return true;
    });
    return 0;
  });
}

void ImplementationObjectCreation::ValidateSpreadInstances(ZEM::Interface* iface, int first,
                                                           int second, ZEM::ResultType* result) {
  Guarded<int>("ValidateSpreadInstances", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      const Instance* one = Find<Instance>(session, first);
      const Instance* two = Find<Instance>(session, second);
      if (one == nullptr || two == nullptr) {
        code = kRefused;
        return;
      }
      for (const ZEMBody& body : two->GetZEMPart().GetParentBodies())
        if (ZEMPart(&session, body, true) != one->GetZEMPart()) {
          code = ZEM::ResultTypeBodyOutsideInstancePart;
          return;
        }
    });
    return 0;
  });
}

void ImplementationObjectCreation::ValidateStandardPlaneReference(ZEM::Interface* iface,
                                                                  int reference,
                                                                  ZEM::ResultType* result) {
  Guarded<int>("ValidateStandardPlaneReference", result, 0, [&] {
    Preset(iface, result, [&](Interaction& session) {
      Reference* found = Find<Reference>(session, reference);
      return found != nullptr && ReferenceGetTopologyFromGeometry(found) != 0 &&
             GeometryClassOf(session.GetLXUtils(), found->GetEntityTag()) == LX_CLASS_plane;
    });
    return 0;
  });
}

void ImplementationObjectCreation::ValidateSubObjectOrNone(ZEM::Interface* iface, int tag,
                                                           int trailing, ZEM::ResultType* result) {
  Guarded<int>("ValidateSubObjectOrNone", result, 0, [&] {
    Preset(iface, result, [&](Interaction& session) {
      if (tag != 0)
        return IsOneOf(KindOf(session, tag),
                       {ZEM::ObjectTypeRelation, ZEM::ObjectTypeUserDefinedPattern,
                        ZEM::ObjectTypeRectangularPattern, ZEM::ObjectTypeCircularPattern,
                        ZEM::ObjectTypeRule, ZEM::ObjectTypeEquivalenceClass});
      return trailing == 0;
    });
    return 0;
  });
}

void ImplementationObjectCreation::ValidateSymmetryObject(ZEM::Interface* iface, int tag,
                                                          ZEM::ResultType* result) {
  Guarded<int>("ValidateSymmetryObject", result, 0, [&] {
    Preset(iface, result, [&](Interaction& session) {
      return IsOneOf(KindOf(session, tag),
                     {ZEM::ObjectTypeUserDefinedPattern, ZEM::ObjectTypeRectangularPattern,
                      ZEM::ObjectTypeCircularPattern, ZEM::ObjectTypeMirror});
    });
    return 0;
  });
}

void ImplementationObjectCreation::ValidateSymmetryOccurrenceKinds(
    ZEM::Interface* iface, const ZEM::Array<ZEM::Array<int>>& occurrences, ZEM::ObjectType& kind,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateSymmetryOccurrenceKinds", result, 0, [&] {
    Interaction* session = ImplementationBase::InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    kind = ZEM::ObjectType();
    bool anyTag = false;
    for (int i = 0; i < occurrences.GetSize() && *result == kAccepted; ++i)
      for (int j = 0; j < occurrences[i].GetSize() && *result == kAccepted; ++j) {
        const int tag = occurrences[i][j];
        if (tag == 0) continue;
        const uint32_t own = KindOf(*session, tag);
        if (!IsOneOf(own, {ZEM::ObjectTypeReference, ZEM::ObjectTypeRectangularPattern,
                           ZEM::ObjectTypeCircularPattern}) ||
            (anyTag && own != static_cast<uint32_t>(kind))) {
          *result = kRefused;
          break;
        }
        kind = static_cast<ZEM::ObjectType>(own);
        anyTag = true;
      }
    if (*result == kAccepted && !anyTag) *result = kRefused;
    return 0;
  });
}

void ImplementationObjectCreation::ValidateSymmetryStructureBehaviour(
    ZEM::Interface* iface, int structure, int reference,
    ZEM::StructureObjectBehaviourType behaviour, ZEM::ResultType* result) {
  Guarded<int>("ValidateSymmetryStructureBehaviour", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      const StructureObject* object = Find<StructureObject>(session, structure);
      if (object == nullptr) {
        code = kRefused;
        return;
      }
      const bool changeSpacing = behaviour == ZEM::StructureObjectBehaviourTypeChangeSpacing;
      const int members = object->GetMemberObjectType();
      if (members == 2) {
        code = ZEM::ResultTypeNotApplicable;
        return;
      }
      if (members == 0 && object->GetStructureObjectParents().empty()) {
        if (changeSpacing ? reference != structure : reference != 0) code = kRefused;
        return;
      }
      if (!changeSpacing) {
        if (reference != 0) code = kRefused;
        return;
      }
      // The structure itself leads, or the one object of one of its member groups.
      bool leads = reference != 0 && reference == structure;
      for (const std::vector<Object*>& group : object->GetStructureMembers())
        if (reference != 0 && group.size() == 1 && group.front() != nullptr &&
            static_cast<int>(group.front()->GetTag()) == reference)
          leads = true;
      if (!leads) code = kRefused;
    });
    return 0;
  });
}

void ImplementationObjectCreation::ValidateSymmetryStructureMembers(
    ZEM::Interface* iface, const ZEM::Array<ZEM::Array<int>>& members, ZEM::ResultType* result) {
  Guarded<int>("ValidateSymmetryStructureMembers", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      std::set<int> seen;
      for (int i = 0; i < members.GetSize(); ++i)
        for (int j = 0; j < members[i].GetSize(); ++j) {
          const int tag = members[i][j];
          if (!seen.insert(tag).second ||
              !IsOneOf(KindOf(session, tag), {ZEM::ObjectTypeReference, ZEM::ObjectTypeMirror})) {
            code = kRefused;
            return;
          }
        }
      if (members.GetSize() == 0 || members[0].GetSize() == 0) return;
      const StructureAnalyser analyser(Find<Object>(session, members[0][0]));
      std::set<int> structure;
      for (const Object* member : analyser.GetAllMembersOfStructure())
        if (member != nullptr) structure.insert(static_cast<int>(member->GetTag()));
      for (int tag : seen)
        if (structure.count(tag) == 0) {
          code = kRefused;
          return;
        }
    });
    return 0;
  });
}

void ImplementationObjectCreation::ValidateUnusedGeometryReferences(
    ZEM::Interface* iface, const ZEM::Array<int>& references, ZEM::ResultType* result) {
  Guarded<int>("ValidateUnusedGeometryReferences", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      for (int i = 0; i < references.GetSize() && code == kAccepted; ++i) {
        const Reference* found = Find<Reference>(session, references[i]);
        if (found == nullptr ||
            !session.GetLXUtils().EntityIsSimpleGeom(found->GetEntityTag(), true))
          code = kRefused;
      }
    });
    return 0;
  });
}

}  // namespace ZEMUNIT015
