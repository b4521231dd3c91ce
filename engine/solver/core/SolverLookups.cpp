// The solver's lookups that decide something on the way: which node stands for a reference,
// when a bond gets a value node, whether two geometries are already bonded.
#include <lithocore/lx.h>

#include <algorithm>

#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/DimSysUtils.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/VNode.h"
#include "solver/operations/BendRadiusChangeData.h"
#include "solver/operations/BendRadiusChangeDataLessThan.h"

namespace ZEMUNIT015 {

// An entry can lead to a node that carries a different entity tag from the one in its key. Such a
// node is returned only if the caller accepts another tag or the entity is a vertex; otherwise the
// result is null, as for an unknown pair.
Geometry* Solver::FindGeometry(const RefDefPair& pair, bool acceptOtherTag) {
  // A vertex is found through the node it was attached to.
  if (!acceptOtherTag && LXUtils().EntityIsVertex(pair.first)) acceptOtherTag = true;
  if (m_refDefPairToGeometry.empty()) return nullptr;
  auto found = m_refDefPairToGeometry.find(pair);
  if (found == m_refDefPairToGeometry.end() || found->second == nullptr) return nullptr;
  Geometry* geometry = found->second;
  if (geometry->GetEntityTag() == pair.first || acceptOtherTag) return geometry;
  return nullptr;
}

// Collects the nodes of one entity over all its instances. Nodes attached under this tag but
// carrying another are left out, and no exception is made for vertices here.
bool Solver::FindGeometry(Interaction*, int32_t tag, std::vector<Geometry*>& out) {
  out.clear();
  // With the keys (12, null), (12, A) and (15, null), a search for 12 starts at the first, visits
  // two entries and stops at 15.
  for (auto it = m_refDefPairToGeometry.lower_bound(RefDefPair(tag, nullptr));
       it != m_refDefPairToGeometry.end() && it->first.first == tag; ++it)
    if (it->second != nullptr && it->second->GetEntityTag() == tag) out.push_back(it->second);
  return !out.empty();
}

// A null instance counts as known even if the tag itself is not listed. Otherwise the pointer is
// compared by address and not followed, so it may be asked about an instance that no longer
// exists.
bool Solver::IsKnownLibraryPair(int32_t tag, const void* instance) const {
  if (instance == nullptr) return true;
  // The entries of one tag are adjacent and start at (tag, null), which orders without
  // reading any instance.
  for (auto it = m_refDefPairToGeometry.lower_bound(RefDefPair(tag, nullptr));
       it != m_refDefPairToGeometry.end() && it->first.first == tag; ++it)
    if (it->first.second == instance) return true;
  return false;
}

Geometry* Solver::FindGeometry(Reference* reference, bool acceptOtherTag) {
  return reference != nullptr ? FindGeometry(reference->GetRefDefPair(), acceptOtherTag) : nullptr;
}

// Topology is answered through the geometry beneath it, and simple geometry answers for itself.
// Anything else gives zero for class and geometry and returns false. Both outputs are optional
// and, when given, are written on failure too.
bool Solver::FindConstrainableGeomClassFromEntity(Interaction* interaction, int32_t entity,
                                                  int32_t* geometryClass, int32_t* geometry) {
  LXUtils lx;
  const int32_t entityClass = lx.EntityAskClass(entity);
  int32_t foundClass = 0;
  int32_t found = 0;
  if (entityClass == LX_CLASS_vertex || entityClass == LX_CLASS_edge ||
      entityClass == LX_CLASS_face) {
    const int32_t g = lx.TopolAskGeometry(entity);
    const int32_t gc = g != 0 ? lx.EntityAskClass(g) : 0;
    // The listed classes pass for vertices, edges and faces alike. A class outside them, such as
    // 4006, passes just for a face that the interaction confirms as a B-surface blend face.
    const bool simple = gc == 2501 || gc == 3001 || gc == 3002 || (gc >= 4001 && gc <= 4005);
    if (simple || (entityClass == LX_CLASS_face && interaction != nullptr &&
                   interaction->IsBsurfaceBlendFace(entity, nullptr, nullptr))) {
      foundClass = gc;
      found = g;
    }
  } else if (LXUtils::ClassIsSimpleGeometry(entityClass)) {
    foundClass = entityClass;
    found = entity;
  }
  if (geometryClass != nullptr) *geometryClass = foundClass;
  if (geometry != nullptr) *geometry = found;
  return foundClass != 0 && found != 0;
}

// A pure lookup: null means that no line was registered for the edge, and none is made here.
GeometryBase* Solver::FindConstructionLineForBendEndCapIntersectionEdge(int32_t edge) {
  auto found = m_bendEndCapIntersectionEdgeConstructionLines.find(edge);
  return found != m_bendEndCapIntersectionEdgeConstructionLines.end() ? found->second : nullptr;
}

GeometryBase* Solver::FindPlaneForGeneralCornerRowConnectors(const std::pair<int, int>& joints) {
  auto found = m_generalCornerRowConnectorPlanes.find(joints);
  return found != m_generalCornerRowConnectorPlanes.end() ? found->second : nullptr;
}

// Normally a bond has one value node, remembered in m_bondVNodes and returned again on the next
// call. With alwaysNew the map is neither read nor written, so the extra node does not displace
// the remembered one.
VNode* Solver::FindOrMakeVnodeForBond(Bond* bond, int* counter, bool alwaysNew) {
  if (bond == nullptr) return nullptr;
  if (!alwaysNew) {
    auto found = m_bondVNodes.find(bond);
    if (found != m_bondVNodes.end()) return found->second;
  }
  DimSysDType type;
  // A bond whose kind carries no value gets no value node. Null is then a regular answer, unlike
  // the failed creation below, which goes through the assertion.
  if (!bond->GetDType(type) || !DimSysUtils::DimSysDTypeIsValueType(type, nullptr)) return nullptr;
  // Counts new nodes; a node found in the map returns earlier and leaves the counter alone.
  if (counter != nullptr) ++*counter;
  VNode* value = VNode::Create(m_dimSys, bond);
  if (!Assertions::Check(value != nullptr, "no value node made for a bond")) return nullptr;
  value->AddToQSM();
  m_vNodes.push_back(value);
  // From here on the bond has a value node of its own, so it is no longer marked rigid.
  bond->SetRigid(false);
  if (!alwaysNew) m_bondVNodes[bond] = value;
  return value;
}

// Starts from the dimension nodes attached to the first geometry, so a itself is known to take
// part, and it suffices to find b on either side of a bond. Bonds of other kinds are skipped.
bool Solver::AlreadyHasBondBetween(GNode* a, GNode* b, DimSysDType type) {
  std::vector<Node*> dNodes;
  if (a == nullptr || m_dimSys->GetDNodesOfGNode(a, &dNodes) < 1) return false;
  for (Node* node : dNodes) {
    auto* bond = dynamic_cast<Bond*>(node);
    DimSysDType own;
    if (bond == nullptr || !bond->GetDType(own) || own != type) continue;
    std::vector<GeometryBase*> geometries;
    // The search stops at the first bond of the kind that is not between two geometries.
    if (bond->GetGeoms(&geometries) != 2) return false;
    if (geometries[0] == b || geometries[1] == b) return true;
  }
  return false;
}

// The outputs are written only when the bend is found. They come back in the order
// AddBendRadiusChanges stored them: first is the record's inner flag and second its primary flag.
bool Solver::BendRadiusIsPartOfOperation(int32_t bend, Relation*& relation, bool& first,
                                         bool& second) {
  auto found = m_bendRadiusOperationData.find(bend);
  if (found == m_bendRadiusOperationData.end()) return false;
  std::tie(relation, first, second) = found->second;
  return true;
}

// Records are stored under their connector, the key BendRadiusIsPartOfOperation searches by. An
// entry already present is not overwritten by a later record.
void Solver::AddBendRadiusChanges(
    const std::set<BendRadiusChangeData, BendRadiusChangeDataLessThan>& records) {
  for (const BendRadiusChangeData& record : records)
    m_bendRadiusOperationData.emplace(
        record.connector, std::make_tuple(record.relation, record.inner, record.primary));
}

// Counts geometries that lie on a profile edge or are registered as profile auxiliaries. For a
// list of profile edge, unrelated face and auxiliary line the result is 2 and the indices are 0
// and 2, positions in the caller's list.
int Solver::CountProfileGeometries(const std::vector<GeometryBase*>& geometries,
                                   std::vector<int>* indices) {
  if (indices != nullptr) indices->clear();
  int count = 0;
  for (size_t i = 0; i < geometries.size(); ++i) {
    auto* geometry = dynamic_cast<Geometry*>(geometries[i]);
    // Without an interaction no entity can be recognised as a profile edge, and the auxiliary set
    // decides alone.
    const bool profileEdge = geometry != nullptr && m_interaction != nullptr &&
                             m_interaction->EntityIsProfileEdge(geometry->GetEntityTag());
    if (!profileEdge && m_profileAuxiliaryGeometries.count(geometries[i]) == 0) continue;
    ++count;
    if (indices != nullptr) indices->push_back(static_cast<int>(i));
  }
  return count;
}

}  // namespace ZEMUNIT015
