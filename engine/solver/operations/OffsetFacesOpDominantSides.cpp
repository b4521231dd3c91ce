// The dominant side of each sheet-metal plate whose thickness changes: the side that keeps its
// place, from the contour flanges the plate sits in, symmetric neighbours, fixed distances to
// other plates, the purity of its two sides and finally its layer geometry. The offset records
// of a plate decided for side 2 hold that side as their side 1.
#include <lithocore/lx.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/OffsetData.h"
#include "foundation/Dir.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/OffsetFacesOp.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// A flange row; -1 stands for the flange's base row.
using FlangeNode = std::pair<ContourFlange*, int>;
// Orders by flange tag and then row, with a null flange as tag 0, so two nodes are the same when
// tag and row agree, whatever the pointers.
struct FlangeNodeLessThan {
  bool operator()(const FlangeNode& a, const FlangeNode& b) const {
    const int32_t ta = a.first != nullptr ? a.first->GetTag() : 0;
    const int32_t tb = b.first != nullptr ? b.first->GetTag() : 0;
    return ta != tb ? ta < tb : a.second < b.second;
  }
};
using FlangeNodeSet = std::set<FlangeNode, FlangeNodeLessThan>;

// The plate and face of a node's column.
void NodeColumn(const FlangeNode& node, int column, int32_t& plate, int32_t& face) {
  // A negative row reads the flange's base plates and faces. For other rows the face is 0 when the
  // column has no reference.
  if (node.second < 0) {
    plate = node.first->GetColumnBasePlate(column);
    face = node.first->GetBaseFaceForColumn(column);
    return;
  }
  plate = node.first->GetPlate(column, node.second);
  const Reference* reference = node.first->GetReference(column, node.second);
  face = reference != nullptr ? reference->GetEntityTag() : 0;
}

bool IsSide1LayerFace(Interaction* session, int32_t face, int32_t plate) {
  return KWMUtils::PlateAskLayerFaceSide(session->GetVersion(), face, plate);
}

Dir SurfaceDirection(LXUtils& lx, int32_t face) {
  Dir direction;
  lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &direction, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
  return direction;
}

}  // namespace

// Tells whether the faces named by this node lie on the dominant side of their plates. Plates that
// already have a side decide first, and only when there are none are the stored flange positions
// asked. In both passes a later column overrides an earlier one, and true is the answer when
// nothing is known.
bool GetContourFlangeNodeDominance(ConfigureManagerBase& manager, const FlangeNode& node,
                                   std::map<int, bool>& sides) {
  Interaction* session = manager.GetInteraction();
  const int columns = node.first->GetNumColumns();
  bool found = false;
  bool flag = true;
  for (int column = 0; column < columns; ++column) {
    int32_t plate = 0, face = 0;
    NodeColumn(node, column, plate, face);
    const auto entry = sides.find(plate);
    if (entry == sides.end()) continue;
    // The entry speaks of the plate's side 1, the flag of the node's face. If side 1 dominates and
    // the face lies on side 2, the flag is false.
    flag = IsSide1LayerFace(session, face, plate) ? entry->second : !entry->second;
    found = true;
  }
  if (found) return flag;
  for (int column = 0; column < columns; ++column) {
    int32_t plate = 0, face = 0;
    NodeColumn(node, column, plate, face);
    ConfigureManagerBase::ContourFlangePositions* positions = nullptr;
    if (!manager.GetContourFlangePlatePosition(plate, &positions) || positions == nullptr ||
        positions->empty())
      continue;
    // Only the first position of the plate is asked whether dominance should be swapped.
    const ContourFlangeDataCache::Position& first = positions->front();
    const bool swap = first.first->ShouldSwapDominanceForEditThickness(first);
    flag = IsSide1LayerFace(session, face, plate) ? !swap : swap;
    found = true;
  }
  return found ? flag : true;
}

// Spreads a side breadth first from one flange row through the plates it shares with other
// flanges. The visited set lets each node be handled once, which ends the walk even when flanges
// form a ring.
void PropagateContourFlangePlateSides(ConfigureManagerBase& manager, const FlangeNode& start,
                                      FlangeNodeSet& visited, std::map<int, bool>& sides) {
  Interaction* session = manager.GetInteraction();
  std::vector<FlangeNode> queue{start};
  while (!queue.empty()) {
    std::vector<FlangeNode> next;
    for (const FlangeNode& node : queue) {
      if (!visited.insert(node).second) continue;
      const bool flag = GetContourFlangeNodeDominance(manager, node, sides);
      for (int column = 0; column < node.first->GetNumColumns(); ++column) {
        int32_t plate = 0, face = 0;
        NodeColumn(node, column, plate, face);
        // The first decision for a plate stands, and the walk does not spread again from a plate
        // that already has a side.
        if (sides.count(plate) != 0) continue;
        // Turns the flag for the face back into one for the plate: a true flag with a face on side
        // 2 stores false, so side 2 dominates.
        sides[plate] = IsSide1LayerFace(session, face, plate) ? flag : !flag;
        // The walk goes on to flanges that use this plate as a base, through their base row, and
        // then to the rows of other flanges in which the plate sits.
        const auto bases = manager.GetBasePlateForColumnsMap().find(plate);
        if (bases != manager.GetBasePlateForColumnsMap().end())
          for (const auto& [flange, unused] : bases->second)
            if (!flange->IsSingleBasePlateContourFlange() && visited.count({flange, -1}) == 0)
              next.emplace_back(flange, -1);
        ConfigureManagerBase::ContourFlangePositions* positions = nullptr;
        if (manager.GetContourFlangePlatePosition(plate, &positions) && positions != nullptr)
          for (const ContourFlangeDataCache::Position& position : *positions)
            if (position.first != node.first) next.emplace_back(position.first, position.second.second);
      }
    }
    queue.swap(next);
  }
}

// Looks for a directed distance from a vertex of these faces to a vertex of another plate. It
// counts only if its direction is fixed and parallel to the first face's direction, and if the
// face found at the far end is on side 2 of its plate.
bool IsPlateSideDimensionedToOtherPlate(Interaction* session, int32_t plate,
                                        const std::vector<int>& faces) {
  if (faces.empty()) return false;
  LXUtils& lx = session->GetLXUtils();
  std::vector<int32_t> vertices;
  for (int32_t face : faces) lx.FaceAskVertices(face, vertices);
  const Dir sideDirection = SurfaceDirection(lx, faces.front());
  for (int32_t vertex : vertices) {
    std::vector<Reference*> references;
    Reference::FindInteractionReferences(session, vertex, references, false);
    for (Reference* reference : references) {
      if (reference == nullptr || reference->GetInstance() != nullptr) continue;
      std::vector<Relation*> distances;
      reference->GetRelationsOfType(ZEM::RelationTypeDirectedDistance, distances);
      for (Relation* relation : distances) {
        Reference* direction = relation->GetReference(2);
        std::vector<Relation*> fixed;
        if (direction == nullptr ||
            direction->GetRelationsOfType(ZEM::RelationTypeFixed, fixed) == 0)
          continue;
        Dir directionOfD;
        if (lx.GetAnalyticData(direction->GetEntityTag(), nullptr, nullptr, nullptr, &directionOfD,
                               nullptr, nullptr, nullptr, nullptr, nullptr) == 0 ||
            !Dir::IsParallel(directionOfD, sideDirection))
          continue;
        // References 0 and 1 are the two ends of the distance and 2 is its direction, so the far
        // end is whichever of the first two is not this reference.
        Reference* other =
            relation->GetReference(relation->GetReference(0) == reference ? 1 : 0);
        if (other == nullptr || !lx.EntityIsVertex(other->GetEntityTag())) continue;
        std::vector<int32_t> around;
        lx.VertexAskFaces(other->GetEntityTag(), around);
        int32_t otherFace = 0, otherPlate = 0;
        // The first face around the far vertex that is parallel to the direction and belongs to a
        // plate is taken; later ones are not tried.
        for (int32_t candidate : around) {
          if (!Dir::IsParallel(SurfaceDirection(lx, candidate), directionOfD)) continue;
          const int32_t candidatePlate = session->FaceGetPlate(candidate);
          if (candidatePlate == 0) continue;
          otherFace = candidate;
          otherPlate = candidatePlate;
          break;
        }
        if (otherFace == 0 || otherPlate == plate) continue;
        std::vector<int32_t> side2;
        KWMUtils::PlateAskLayerFacesBySide(session->GetVersion(), otherPlate, nullptr, &side2,
                                           nullptr);
        if (std::find(side2.begin(), side2.end(), otherFace) != side2.end()) return true;
      }
    }
  }
  return false;
}

// Base rows of all flanges go first, then the numbered rows. Both passes share the visited nodes
// and the sides, so what the base rows settled is not overruled. Flanges with a single base plate
// are entered only through their numbered rows.
void OffsetFacesOp::CalculateContourFlangePlateDominantSide(ConfigureManagerBase& manager,
                                                            std::map<int, bool>& sides) {
  FlangeNodeSet visited;
  const std::vector<ContourFlange*>& flanges = m_interaction->GetContourFlanges();
  for (ContourFlange* flange : flanges)
    if (!flange->IsSingleBasePlateContourFlange() && visited.count({flange, -1}) == 0)
      PropagateContourFlangePlateSides(manager, {flange, -1}, visited, sides);
  for (ContourFlange* flange : flanges)
    for (int row = 0; row < flange->GetNumRows(); ++row)
      PropagateContourFlangePlateSides(manager, {flange, row}, visited, sides);
}

// Returns 1 or 2 for the side that stays, or 0 for undecided. The tests run in order of
// precedence: a plate network goes straight to the layer geometry, a pure side gives 2, and
// otherwise the symmetric neighbours vote.
int OffsetFacesOp::CalculateDominantPlateSide(ConfigureManagerBase& manager, int plate, int) {
  const ZEM::Version version = m_interaction->GetVersion();
  // The last resort: a cylindrical layer gives side 1, any other leaves the plate undecided.
  auto byGeometry = [&] {
    return KWMUtils::PlateAskLayerGeometryClass(version, plate) == LX_CLASS_cyl ? 1 : 0;
  };
  std::vector<int32_t> side1, side2;
  KWMUtils::PlateAskLayerFacesBySide(version, plate, &side1, &side2, nullptr);
  if (KWMUtils::PlateNetwork(version, plate, nullptr)) return byGeometry();
  if (manager.IsPlateSidePure(plate, side1, side2)) return 2;
  std::map<int, std::vector<int>> neighbours;
  manager.CollectSymmetricPlateNeighbours(plate, neighbours);
  LXUtils& lx = m_interaction->GetLXUtils();
  int votesFor1 = 0, votesFor2 = 0;
  for (const auto& [neighbour, faces] : neighbours) {
    std::vector<int32_t> near1, near2;
    KWMUtils::PlateAskLayerFacesBySide(version, neighbour, &near1, &near2, nullptr);
    // A neighbour with no shared face, or whose first one is not on its own side 1, votes for side
    // 2 without any measuring.
    if (faces.empty() || std::find(near1.begin(), near1.end(), faces.front()) == near1.end()) {
      ++votesFor2;
      continue;
    }
    double d1 = 0.0, d2 = 0.0;
    int32_t ends[2];
    lx.TopolRangeArray(side2, near1, d1, ends);
    lx.TopolRangeArray(side1, near2, d2, ends);
    // Compares the gap from side 2 to the neighbour's side 1 (d1) with the gap from side 1 to its
    // side 2 (d2). With d1 = 1 and d2 = 4 the vote goes to side 2, and a tie goes to side 1.
    if (d2 > d1)
      ++votesFor2;
    else
      ++votesFor1;
  }
  // No votes for side 2, which includes having no neighbours, gives side 1 unless side 2 is
  // dimensioned to another plate. A unanimous vote for side 2 holds only if side 1 is not so
  // dimensioned. Mixed votes fall through to the geometry.
  if (votesFor2 == 0) return IsPlateSideDimensionedToOtherPlate(m_interaction, plate, side2) ? 2 : 1;
  if (votesFor1 == 0 && !IsPlateSideDimensionedToOtherPlate(m_interaction, plate, side1)) return 2;
  return byGeometry();
}

void OffsetFacesOp::CalculateDominantPlateSides(ConfigureManagerBase& manager) {
  const ZEM::Version version = m_interaction->GetVersion();
  std::vector<int32_t> plates;
  for (int32_t entity : m_entities) {
    if (!m_interaction->GetLXUtils().EntityIsBody(entity)) continue;
    ZEMBody(entity).FindPlatesById(version, 0, &plates);
  }
  // Flange sides are worked out once for the whole session before the loop, and they take
  // precedence over the test of a single plate.
  std::map<int, bool> flangeSides;
  CalculateContourFlangePlateDominantSide(manager, flangeSides);
  for (int32_t plate : plates) {
    std::vector<int32_t> side1, side2;
    KWMUtils::PlateAskLayerFacesBySide(version, plate, &side1, &side2, nullptr);
    // Every plate is expected to have a side-1 layer face; one without has no record to order.
    if (side1.empty()) continue;
    std::vector<OffsetData*> records;
    m_offsetData.GetOffsetDataPointers(side1.front(), &records);
    for (OffsetData* record : records) {
      const auto entry = m_dominantPlateSides.find(plate);
      const bool wasTwo = entry != m_dominantPlateSides.end() && entry->second == 2;
      const auto flange = flangeSides.find(plate);
      const int side = flange != flangeSides.end() ? (flange->second ? 1 : 2)
                                                   : CalculateDominantPlateSide(manager, plate, 0);
      m_dominantPlateSides[plate] = side;
      // SwapSides is a toggle, so it may run only when the decision changes. For a plate with one
      // record, a first result of 2 swaps, a second run giving 2 again does not, and a later 1
      // swaps back.
      if ((side == 2) != wasTwo) record->SwapSides();
      // With the flag cleared, GetRefDefPairsToFix holds no face of this record, so neither side
      // is pinned.
      if (side == 0) record->ClearFixDominantSide();
    }
  }
}

}  // namespace ZEMUNIT015
