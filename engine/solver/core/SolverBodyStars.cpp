// Body stars for the instances of an edit, references added through them, and references and
// entities fixed in place.
#include <set>

#include <lithocore/lx.h>

#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/BodyStar.h"
#include "solver/constructions/RigidFeatureCSys.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GCylinder.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

void Solver::CreateBodyStars(const std::vector<Instance*>& instances) {
  // Stars left from an earlier call are not expected.
  if (!m_bodyStars.empty()) DeleteBodyStars();
  // Section instances wait for the instances they cut.
  std::vector<Instance*> sectionInstances;
  for (Instance* instance : instances) {
    if (instance == nullptr) continue;
    Interaction* interaction = m_interaction != nullptr ? m_interaction : instance->GetInteraction();
    if (IsASectionInstance(interaction, instance)) {
      sectionInstances.push_back(instance);
      continue;
    }
    const ZEMPart& part = instance->GetZEMPart();
    const std::vector<ZEMBody>& bodies = part.GetParentBodies();
    // A part without bodies has nothing to place, and a star mapped under no body has no owner.
    if (bodies.empty()) continue;
    BodyStar* star = nullptr;
    for (const ZEMBody& body : bodies) {
      BodyStar* mapped = GetBodyStar(body);
      if (mapped == nullptr) continue;
      if (star == nullptr)
        star = mapped;
      else
        Assertions::Check(mapped == star, "two stars for the bodies of one part");
    }
    if (star == nullptr) {
      star = new BodyStar(this, part);
      for (const ZEMBody& body : bodies) m_bodyStars[body.GetTag()] = star;
    }
    star->GetOrMakeRTNode(instance, nullptr);
  }
  for (Instance* instance : sectionInstances) CreateStarForSectionInstance(instance);
}

void Solver::CreateStarForSectionInstance(Instance* instance) {
  // The section instance moves with the instance it cuts.
  Instance* cut = GetCutInstance(instance);
  RTNode* rtNode = nullptr;
  if (cut != nullptr)
    if (BodyStar* cutStar = GetBodyStar(cut->GetZEMPart())) rtNode = cutStar->GetOrMakeRTNode(cut, nullptr);
  // The star of the instance's first parent body, made when missing.
  const std::vector<ZEMBody>& bodies = instance->GetZEMPart().GetParentBodies();
  if (bodies.empty()) return;
  BodyStar* star = GetBodyStar(bodies.front());
  if (star == nullptr) {
    star = new BodyStar(this, instance->GetZEMPart());
    m_bodyStars[bodies.front().GetTag()] = star;
  }
  // The instance's rigid-transform node in it.
  star->GetOrMakeRTNode(instance, rtNode);
}

BodyStar* Solver::GetBodyStar(const ZEMPart& part) const {
  const std::vector<ZEMBody>& bodies = part.GetParentBodies();
  return bodies.empty() ? nullptr : GetBodyStar(bodies.front());
}

void Solver::DeleteBodyStars() {
  std::set<BodyStar*> distinct;
  for (const auto& entry : m_bodyStars) distinct.insert(entry.second);
  m_bodyStars.clear();
  for (BodyStar* star : distinct) delete star;
}

void Solver::FixReferences(const std::vector<Reference*>& references, Relation* relation) {
  for (Reference* reference : references) FixReference(reference, relation);
}

void Solver::FixReference(Reference* reference, Relation* relation) {
  if (reference == nullptr) return;
  // 1, 2.
  const auto subtype = static_cast<GeometrySubtype>(
      relation != nullptr ? static_cast<int32_t>(relation->GetRelationSubtype(reference)) : 0);
  AddToBodyStarMap(reference, subtype);
  // The construction geometry of the subtype stands for the reference when there is one.
  const RefDefPair pair = reference->GetRefDefPair();
  GeometryBase* fixed = GetConstructionGeometry(pair, subtype);
  if (fixed == nullptr) fixed = FindGeometry(pair, false);
  if (fixed != nullptr) fixed->Fix(true);
}

bool Solver::EffectivelyFixEntity(int32_t entity) {
  if (m_effectivelyFixedEntities.count(entity) != 0) return true;
  LXUtils lx;
  const int32_t surfaceClass = lx.EntityAskGeometryClass(entity);
  const bool plane = surfaceClass == LX_CLASS_plane;
  const bool cylinder = surfaceClass == LX_CLASS_cyl;
  if (!plane && !cylinder && !RigidFeatureCSys::IsGeneralSurfaceUnderType(surfaceClass))
    return true;
  Vec position;
  Dir direction;
  double radius = 0.0;
  lx.GetAnalyticData(entity, nullptr, nullptr, &position, &direction, &radius, nullptr, nullptr,
                     nullptr, nullptr);
  Geometry* node = GetOrMakeGeometry(RefDefPair(entity, nullptr), true, true);
  // A general surface is held through its own node; planes and cylinders through a copy.
  GeometryBase* copy = node;
  if (plane)
    copy = GPlane::Create(GetDimSys(), position, direction, nullptr, nullptr);
  else if (cylinder)
    copy = GCylinder::Create(GetDimSys(), position, direction, radius, nullptr, nullptr);
  if (node == nullptr || copy == nullptr) return false;
  node->AddToQSM();
  copy->AddToQSM();
  copy->Fix(true);
  if (copy == node) return true;
  TypedBond* bond = TypedBond::Create(GetDimSys(), DimSysDTypeCoincident, node, copy, 0.0, nullptr);
  if (bond != nullptr) AddBondToQSM(bond);
  m_effectivelyFixedEntities[entity] = copy;
  return true;
}

bool Solver::AddToBodyStarMap(Interaction* interaction, const std::pair<int, Instance*>& reference,
                              ZEM::ReferenceBehaviour behaviour, GeometrySubtype subtype) {
  Geometry* geometry = GetOrMakeGeometry(reference, true, false);
  if (geometry == nullptr) return false;
  // The star of the reference's part takes it.
  const ZEMPart part(interaction, reference.first);
  const std::vector<ZEMBody>& bodies = part.GetParentBodies();
  if (!bodies.empty())
    if (BodyStar* star = GetBodyStar(bodies.front()))
      if (star->AddReference(reference, behaviour, subtype)) return true;
  // The geometry goes in on its own.
  geometry->AddToQSM();
  std::vector<GeometryBase*> construction;
  GetOrMakeConstructionGeometry(subtype, reference, construction);
  return false;
}

bool Solver::AddToBodyStarMap(Interaction* interaction, int32_t entity) {
  if (!ZEMBody::FromEntity(entity).IsValid()) return false;
  ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
  if (!Reference::FindBehaviourForEntity(interaction, entity, behaviour))
    behaviour = ZEM::ReferenceBehaviourModelling;
  return AddToBodyStarMap(interaction, RefDefPair(entity, nullptr), behaviour, GeometrySubtypeNone);
}

bool Solver::AddToBodyStarMap(Reference* reference, GeometrySubtype subtype) {
  return AddToBodyStarMap(reference->GetInteraction(), reference->GetRefDefPair(),
                          reference->GetBehaviour(), subtype);
}

}  // namespace ZEMUNIT015
