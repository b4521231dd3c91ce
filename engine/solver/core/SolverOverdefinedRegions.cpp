// The over-defined regions of the last evaluation, as the found data of the session that make
// them: either traced back from the dimension system's pieces, or every usable found data whose
// solve status is over-defined.
#include <algorithm>
#include <map>
#include <vector>

#include "configure/base/OverdefinedGroupData.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverEquivalenceClass.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"

namespace ZEMUNIT015 {

namespace {

using Region = std::vector<OverdefinedGroupData>;

// Compares by pointer across all groups of the region. AddOverdefinedPieceObjects asks this first,
// because several pieces can lead to the same found data, which should appear once.
bool RegionHolds(const Region& region, const FoundData* found) {
  for (const OverdefinedGroupData& group : region) {
    const std::vector<FoundData*>& members = group.GetFoundData();
    if (std::find(members.begin(), members.end(), found) != members.end()) return true;
  }
  return false;
}

// A null key is answered with null before the search. The callers count on this, as their
// dynamic_cast gives null when a node is not of the expected kind.
template <class Key>
FoundData* Lookup(const std::map<Key*, FoundData*, NodePtrLessThan>& map, Key* key) {
  if (key == nullptr) return nullptr;
  const auto found = map.find(key);
  return found != map.end() ? found->second : nullptr;
}

// A bond already in the map is reassigned, so the last found data that claims a bond owns it.
void MapBonds(const std::list<Bond*>& bonds, FoundData* found,
              std::map<Node*, FoundData*, NodePtrLessThan>& map) {
  for (Bond* bond : bonds)
    if (bond != nullptr) map[bond] = found;
}

}  // namespace

// Appends to regions without clearing them. With the API, each region is traced back from its own
// pieces; without it, the session's found data are gathered into one region at most. Any answer
// other than the two accepted ones leaves the list as it was.
void Solver::GetOverdefinedRegions(std::vector<std::vector<OverdefinedGroupData>>& regions,
                                   ZEM::ResultType& result) {
  if (m_dimSys == nullptr) return;
  int count = 0;
  const DimSysOverdefinedRegionsReturn answer = m_dimSys->OverdefinedRegions(count);
  if (answer != DimSysOverdefinedRegionsReturnSome && answer != DimSysOverdefinedRegionsReturnListed)
    return;
  if (IsOverdefinedRegionsUsingAPI()) {
    count = 0;
    m_dimSys->OverdefinedRegions(count);
    for (int index = 0; index < count; ++index) {
      Region region;
      if (GetOverdefinedRegion(index, region)) regions.push_back(region);
    }
    return;
  }
  Region region;
  if (GetOverdefinedRegionFromFoundData(region) && !region.empty()) {
    regions.push_back(region);
    result = ZEM::ResultTypeSuccess;
  }
}

// Counts what GetOverdefinedRegions delivers, so the regions are built in full just to be counted.
// Without the API, five gathered found data still count as one, since they share a region.
int Solver::CountOverdefinedRegions(ZEM::ResultType* result) {
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  std::vector<std::vector<OverdefinedGroupData>> regions;
  GetOverdefinedRegions(regions, code);
  if (result != nullptr) *result = code;
  return static_cast<int>(regions.size());
}

// Walks the pieces of one region into a local copy, so a failure partway leaves the caller's
// region unchanged.
bool Solver::GetOverdefinedRegion(int index, std::vector<OverdefinedGroupData>& region) {
  if (m_dimSys == nullptr) return false;
  DimSysOverdefinedRegionType type = DimSysOverdefinedRegionGeneral;
  std::vector<DimSysPieceData> pieces;
  m_dimSys->GetOverdefinedRegion(index, &type, &pieces);
  Region local;
  bool ok = true;
  for (const DimSysPieceData& piece : pieces) {
    ok = AddOverdefinedPieceObjects(&piece, local);
    if (!ok) break;
  }
  // A true result with an untouched region means that the pieces were walked but none of them led
  // to found data.
  if (ok && !local.empty()) region = local;
  return ok;
}

// Adds the found data behind one piece, then goes down into its sub-pieces depth first, all into
// the same region. The first false ends the walk at every level above it.
bool Solver::AddOverdefinedPieceObjects(const DimSysPieceData* piece,
                                        std::vector<OverdefinedGroupData>& region) {
  std::map<Node*, FoundData*, NodePtrLessThan> bonds;
  std::map<GNode*, FoundData*, NodePtrLessThan> fixed;
  std::map<Set*, FoundData*, NodePtrLessThan> rigid;
  MapBondsToFoundData(bonds);
  MapFixedGeometriesToFoundData(fixed);
  MapRigidSetsToFoundData(rigid);
  if (m_dimSys == nullptr || piece == nullptr) return false;

  // The piece's own pointer is the node the solver handed over for it.
  Node* own = m_dimSys->FindLiveNode(reinterpret_cast<void*>(static_cast<intptr_t>(piece->value)));
  FoundData* found = nullptr;
  // The piece type decides which map can hold the node: bonds for the node and implied types, sets
  // for rigid, geometries for fixed. The keys must match what the three Map methods store. A type
  // not listed finds nothing itself, but its sub-pieces are still followed.
  switch (piece->type) {
    case DimSysPieceTypeDNode:
    case DimSysPieceTypeRNode:
    case DimSysPieceTypeDImpliedCoincident:
    case DimSysPieceTypeImpliedParallel:
    case DimSysPieceTypeImpliedCoincident:
      found = Lookup(bonds, own);
      break;
    case DimSysPieceTypeGNodeRigid:
      found = Lookup(rigid, dynamic_cast<Set*>(own));
      break;
    case DimSysPieceTypeGNodeFixed:
      found = Lookup(fixed, dynamic_cast<GNode*>(own));
      break;
    default:
      break;
  }
  // Each found data gets a group of its own here, whereas GetOverdefinedRegionFromFoundData puts
  // all of them into one group.
  if (found != nullptr && !RegionHolds(region, found))
    region.emplace_back(std::vector<FoundData*>{found}, -1);

  std::vector<DimSysPieceData> subPieces;
  // The sub-pieces arrive as an integer handle, which has to be turned back into a pointer before
  // the system can list them.
  m_dimSys->GetPieces(reinterpret_cast<void*>(static_cast<intptr_t>(piece->subPieces)),
                      &subPieces);
  bool flag = true;
  for (const DimSysPieceData& sub : subPieces) {
    flag = AddOverdefinedPieceObjects(&sub, region);
    if (!flag) break;
  }
  return flag;
}

// Has three outcomes: false without a session or when nothing was collected, true with the region
// untouched when the system has no listed regions, and true with one group otherwise. The caller
// therefore tests both the result and whether the region is empty.
bool Solver::GetOverdefinedRegionFromFoundData(std::vector<OverdefinedGroupData>& region) {
  if (m_interaction == nullptr) return false;
  if (m_dimSys == nullptr) return true;
  int count = 0;
  if (m_dimSys->OverdefinedRegions(count) != DimSysOverdefinedRegionsReturnListed || count < 1)
    return true;
  std::vector<FoundData*> collected;
  const std::vector<FoundData*> records = m_interaction->GetFoundDataRecords();
  for (FoundData* found : records) {
    // Found data that belong to a callback feature are left out, as are the types not listed
    // below.
    if (found == nullptr || found->GetCallbackFeature() != 0) continue;
    switch (found->GetType()) {
      case ZEM::FoundDataTypeRelation:
      case ZEM::FoundDataTypeShell:
      case ZEM::FoundDataTypeEquivalenceClass:
      case ZEM::FoundDataTypeOffset:
      case ZEM::FoundDataTypeChamferChain:
      case ZEM::FoundDataTypeVirtualVertex:
        break;
      default:
        continue;
    }
    // Relations have this extra condition; the other five types go straight on to the state check.
    if (found->GetType() == ZEM::FoundDataTypeRelation && !found->HasUsableObject()) continue;
    if (found->GetStoredState() == ZEM::FoundDataStateRelax) continue;
    if (found->GetZEMObject() == nullptr) continue;
    ZEM::SolveStatus status = ZEM::SolveStatusChanged;
    if (m_interaction->OperationGetSolveInformation(found->GetZEMObject()->GetTag(), status) ==
            ZEM::ResultTypeSuccess &&
        status == ZEM::SolveStatusChanged)
      collected.push_back(found);
  }
  if (collected.empty()) return false;
  // Replaces whatever the region held with a single group of all collected found data.
  region.assign(1, OverdefinedGroupData(collected, -1));
  return true;
}

// Records which found data is behind each bond, for the lookup in AddOverdefinedPieceObjects.
// Records are taken in session order and later ones overwrite, so a bond claimed by two found data
// ends up with the later one.
void Solver::MapBondsToFoundData(std::map<Node*, FoundData*, NodePtrLessThan>& map) {
  if (m_interaction == nullptr) return;
  const std::vector<FoundData*> records = m_interaction->GetFoundDataRecords();
  for (FoundData* found : records) {
    if (found == nullptr || found->GetZEMObject() == nullptr) continue;
    if (found->GetType() == ZEM::FoundDataTypeEquivalenceClass) {
      auto* equivalenceClass = dynamic_cast<EquivalenceClass*>(found->GetZEMObject());
      if (SolverEquivalenceClass* held = FindSolverEquivalenceClass(equivalenceClass))
        MapBonds(held->GetBonds(), found, map);
    } else if (found->GetType() == ZEM::FoundDataTypeRelation) {
      auto* relation = dynamic_cast<Relation*>(found->GetZEMObject());
      if (relation == nullptr) continue;
      std::vector<EquivalenceClass*> classes;
      // For a relation between exactly two classes, the bonds of a class with a single member are
      // credited to the relation. A class with more members keeps its bonds out of this step.
      if (relation->IsBetweenEquivalenceClasses(&classes) && classes.size() == 2)
        for (EquivalenceClass* equivalenceClass : classes)
          if (equivalenceClass != nullptr && equivalenceClass->GetMemberCount() == 1)
            if (SolverEquivalenceClass* held = FindSolverEquivalenceClass(equivalenceClass))
              MapBonds(held->GetBonds(), found, map);
      // The relation's own bonds come last, after those of its classes.
      if (SolverRelation* held = GetSolverRelation(relation)) MapBonds(held->GetBonds(), found, map);
    }
  }
}

namespace {

// The geometry nodes of the references of every found relation of the type, in list order.
template <class Visit>
void ForEachRelationGeometry(Solver& solver, Interaction* session, ZEM::RelationType type,
                             Visit visit) {
  // Without a session nothing is visited, so the maps of both callers stay empty.
  if (session == nullptr) return;
  const std::vector<FoundData*> records = session->GetFoundDataRecords();
  for (FoundData* found : records) {
    if (found == nullptr || found->GetType() != ZEM::FoundDataTypeRelation) continue;
    auto* relation = dynamic_cast<Relation*>(found->GetZEMObject());
    if (relation == nullptr || relation->GetType() != type) continue;
    for (Reference* reference : relation->GetReferences()) {
      if (reference == nullptr) continue;
      // Another entity's node only for a vertex.
      if (Geometry* geometry = solver.FindGeometry(reference->GetRefDefPair(), false))
        visit(geometry, found);
    }
  }
}

}  // namespace

// Keyed by the geometry itself, which is what a fixed piece is looked up by. If two fixed
// relations refer to one geometry, the later one is kept.
void Solver::MapFixedGeometriesToFoundData(std::map<GNode*, FoundData*, NodePtrLessThan>& map) {
  ForEachRelationGeometry(*this, m_interaction, ZEM::RelationTypeFixed,
                          [&](Geometry* geometry, FoundData* found) { map[geometry] = found; });
}

// Keyed by the set of the geometry and not by the geometry, because a rigid piece is looked up as
// a set. Three references whose geometries share one set give one entry.
void Solver::MapRigidSetsToFoundData(std::map<Set*, FoundData*, NodePtrLessThan>& map) {
  ForEachRelationGeometry(*this, m_interaction, ZEM::RelationTypeRigid,
                          [&](Geometry* geometry, FoundData* found) {
                            // A geometry that is in no set has no key to offer and is passed over.
                            if (geometry->GetSet() != nullptr) map[geometry->GetSet()] = found;
                          });
}

}  // namespace ZEMUNIT015
