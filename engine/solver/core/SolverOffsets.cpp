// Offsets in the dimension system: an offset found by configure held by bonds (or rigid when its
// faces cannot be bonded), the offset bond shared with offset relations, and the offset
// constructions of offset edits, looked up by face.
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include "configure/base/OffsetData.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/OffsetConstruction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/EqualDistanceValue.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {
// The torus branches of SetupOffsetBond pass this dimension target for both geometries of a
// coincident bond; the other bond kinds never use it.
constexpr DimSysDimensionTo kToSpine = static_cast<DimSysDimensionTo>(5);

// Turns a flip flag into a half-space: true gives 1 and false gives 2. Inverting both flags of a
// pair therefore swaps each geometry to its other side.
DimSysHalfSpace SideOf(bool flag) { return static_cast<DimSysHalfSpace>(flag ? 1 : 2); }

// One above 0 and the other below it; a zero is neither.
bool OppositeSigns(double a, double b) { return (a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0); }

}  // namespace

// Runs the construction registered for the face, at most once per face: the construction's own set
// of added faces is the record of what was done. A face that no construction covers is no error
// and reports success.
void Solver::AddOffsetConstruction(int32_t face, ZEM::ResultType* result) {
  OffsetConstruction* construction = GetOffsetConstruction(face);
  if (construction == nullptr) {
    if (result != nullptr) *result = ZEM::ResultTypeSuccess;
    return;
  }
  if (construction->GetAddedFaces().count(face) != 0) return;
  ZEM::ResultType local = ZEM::ResultTypeSuccess;
  construction->AddOffsetConstructionForFace(face, local);
  if (result != nullptr) *result = local;
}

OffsetConstruction* Solver::GetOffsetConstruction(int32_t face) const {
  auto found = m_offsetConstructions.find(face);
  return found != m_offsetConstructions.end() ? found->second : nullptr;
}

// Takes the construction into the owned list and indexes it by face, so that GetOffsetConstruction
// can find it from any face it covers. The map holds plain pointers to the owned object, and a
// face registered again points to the latest construction.
void Solver::RegisterOffsetConstruction(OffsetConstruction* construction,
                                        const std::map<int, int>* dominantPlateSides) {
  if (construction == nullptr) return;
  m_ownedOffsetConstructions.push_back(construction);
  // This type lists its faces directly and leaves before m_offsetFaces and the plate layers are
  // touched. The other types take their faces from the offset data and record them in
  // m_offsetFaces too.
  if (construction->GetOffsetType() == OffsetFacesOp::OffsetTypeFaces) {
    for (int face : construction->GetFacesToOffset()) m_offsetConstructions[face] = construction;
    return;
  }
  std::vector<int32_t> faces;
  construction->GetOffsetDataArray().GetAllOffsetFaces(faces);
  for (int32_t face : faces) {
    m_offsetConstructions[face] = construction;
    m_offsetFaces.insert(face);
  }
  // The plate map is replaced as a whole, not merged, so plates from an earlier registration are
  // dropped.
  if (construction->GetOffsetType() == OffsetFacesOp::OffsetTypeSheetMetalThickness &&
      dominantPlateSides != nullptr)
    m_plateDominantLayers = *dominantPlateSides;
}

// Reads the layer code stored for a plate. A stored 1 gives notSecond true and first true, 2 gives
// both false, and another code such as 0 gives notSecond true and first false. The return value
// tells whether the plate has an entry.
bool Solver::plateHasDominantLayer1(int plate, bool& notSecond, bool& first) {
  first = true;
  auto found = m_plateDominantLayers.find(plate);
  if (found == m_plateDominantLayers.end()) return false;
  notSecond = found->second != 2;
  first = found->second == 1;
  return true;
}

// Holds one offset in one of two ways. Either the faces go into rigid groups and the method ends
// there, or the nodes of each side are made coincident and a single thickness bond joins the first
// node of side 1 to the first node of side 2.
void Solver::AddOffset(OffsetData& offset, Interaction* interaction) {
  // Both sides' faces.
  const std::vector<int32_t> side1 = offset.GetSide1Faces();
  const std::vector<int32_t> side2 = offset.GetSide2Faces();
  LXUtils local;
  LXUtils& lx = interaction != nullptr ? interaction->GetLXUtils() : local;
  // A side that cannot be bonded holds the offset rigid.
  bool analytic = true;
  for (int32_t face : side2)
    if (!lx.FaceIsAnalytic(face)) {
      analytic = false;
      break;
    }
  if (!analytic) {
    // With a thin-wall face on either side, each side becomes a rigid group of its own, so no
    // group ties the two sides together. Otherwise all faces share one group, which freezes the
    // distance between the sides as well.
    bool thinWall = false;
    for (const std::vector<int32_t>* side : {&side1, &side2})
      for (int32_t face : *side) thinWall = thinWall || IsThinWallFace(face);
    if (thinWall) {
      MakeRigidGroup(interaction, side1, nullptr);
      MakeRigidGroup(interaction, side2, nullptr);
    } else {
      std::vector<int> all(side1.begin(), side1.end());
      all.insert(all.end(), side2.begin(), side2.end());
      MakeRigidGroup(interaction, all, nullptr);
    }
    return;
  }
  // A face without a node is passed over: the first node of a side stands for it.
  std::vector<Geometry*> geometries[2];
  const std::vector<int32_t>* sides[2] = {&side1, &side2};
  for (int s = 0; s < 2; ++s)
    for (int32_t face : *sides[s]) {
      // The face's body is entered in the star map before the face's node is looked up.
      if (ZEMBody::FromEntity(face).IsValid()) AddToBodyStarMap(interaction, face);
      if (Geometry* node = FindGeometry(RefDefPair(face, nullptr), false))
        geometries[s].push_back(node);
    }
  // Faces of one side stay coincident.
  for (const std::vector<Geometry*>& side : geometries)
    for (size_t i = 1; i < side.size(); ++i) AddSameSideCoincidentBond(side.front(), side[i]);
  // The thickness bond between the sides.
  if (geometries[0].empty() || geometries[1].empty()) return;
  // SetupOffsetBond adds nothing to the system itself; it hands back the thickness bond and puts
  // the orientation bonds in this list. For a thin wall it returns null yet may still fill the
  // list, so the list must be added even when there is no thickness bond.
  std::list<Bond*> extra;
  Bond* thickness =
      SetupOffsetBond(geometries[0].front(), geometries[1].front(), offset.GetThickness(),
                      offset.GetAlignment(), true, false, &extra, nullptr);
  if (thickness != nullptr) AddBondToQSM(thickness);
  for (Bond* bond : extra) AddBondToQSM(bond);
}

// AddOffset calls this with the side's first node as the common partner: nodes A, B and C give the
// bonds A-B and A-C. That is why one thickness bond on A is enough to place the whole side.
bool Solver::AddSameSideCoincidentBond(GeometryBase* first, GeometryBase* other) {
  TypedBond* bond = TypedBond::Create(m_dimSys, DimSysDTypeCoincident, first, other, 0.0, nullptr);
  if (bond != nullptr) {
    AddBondToQSM(bond);
    bond->SetInfoString("same side coincident");
  }
  return true;
}

// Creates the bond that keeps two geometries at an offset, and leaves adding it to the caller. The
// result is null when a geometry is missing, when no bond could be created, or for a thin wall
// without a relation, where only an orientation bond goes to extraBonds.
Bond* Solver::SetupOffsetBond(Geometry* first, Geometry* second, double thickness, int alignment,
                              bool setSides, bool forRelation, std::list<Bond*>* extraBonds,
                              Relation* relation) {
  // Both geometries, and the kernel at hand.
  ZEM::StaticData::ReportInfoTrueInTest(
      static_cast<ZEM::TestDataCallbackHandler::TestInfoType>(19));
  if (first == nullptr || second == nullptr) return nullptr;
  LXUtils local;
  LXUtils& lx = m_interaction != nullptr ? m_interaction->GetLXUtils() : local;
  // Only the class is asked for, and only of the first geometry; the choice of bonds below rests
  // on it for both.
  const int32_t c = lx.GetAnalyticData(first->GetEntityTag(), nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr);
  const bool thinWall = IsThinWallFace(first->GetEntityTag()) || IsThinWallFace(second->GetEntityTag());
  EqualDistanceValue* equalDistance = nullptr;
  // A relation without an entry in the map leaves equalDistance null and so gets the plain
  // distance bond.
  if (relation != nullptr) {
    auto found = m_relationToEDVMap.find(relation);
    if (found != m_relationToEDVMap.end()) equalDistance = found->second;
  }
  const auto orientationBond = [&](DimSysDType type, const char* info) {
    TypedBond* bond = TypedBond::Create(m_dimSys, type, first, second, 0.0, nullptr);
    if (bond == nullptr) return;
    if (type == DimSysDTypeCoincident) {
      bond->SetDimToComponentForGeom(0, kToSpine);
      bond->SetDimToComponentForGeom(1, kToSpine);
    }
    bond->SetInfoString(info);
    if (extraBonds != nullptr) extraBonds->push_back(bond);
  };
  // A thin wall keeps only its orientation.
  if (thinWall && relation == nullptr) {
    // The range test relies on the class constants from cyl to sphere being consecutive in value.
    // A class outside these branches gets no bond at all.
    if (c == LX_CLASS_plane)
      orientationBond(DimSysDTypeParallel, "thinwall info");
    else if (c >= LX_CLASS_cyl && c <= LX_CLASS_sphere)
      orientationBond(DimSysDTypeConcentric, "thinwall info");
    else if (c == LX_CLASS_torus)
      orientationBond(DimSysDTypeCoincident, "thinwall info");
    return nullptr;
  }
  // An equal-distance constraint on a shared node, else a plain offset bond.
  Bond* bond = nullptr;
  // On this path the shared node stands for the distance, and the thickness argument is not used.
  if (equalDistance != nullptr && equalDistance->GetEqualDistanceNode() != nullptr) {
    bond = CreateEqualDistanceConstraint(first, second, c, alignment,
                                         equalDistance->GetEqualDistanceNode(), setSides, relation);
  } else {
    TypedBond* distance =
        TypedBond::Create(m_dimSys, DimSysDTypeDistance, first, second, thickness, nullptr);
    if (distance != nullptr && setSides) {
      bool flip1 = false;
      bool flip2 = false;
      bool decided = false;
      if (!forRelation) {
        decided = ComputeHalfSpacesForOffset(first, second, c, alignment, thickness, flip1, flip2);
      } else {
        int used = alignment;
        bool invert = false;
        int code = 0;
        double measured = 0.0;
        // For the current alignment, the measured code replaces the one passed in; if measuring
        // fails, the passed alignment stays. A measured value of -5 against a relation value of 3
        // has the opposite sign, so both flips are inverted: false and true (sides 2 and 1) become
        // true and false (sides 1 and 2).
        if (relation != nullptr && relation->GetAlignment() == ZEM::AlignmentTypeCurrent &&
            relation->ComputeKWMAlignmentAndValue(code, measured)) {
          used = code;
          invert = OppositeSigns(measured, relation->GetValue());
        }
        decided = ComputeHalfSpaces(first, second, c, used, flip1, flip2, relation);
        if (invert) {
          flip1 = !flip1;
          flip2 = !flip2;
        }
      }
      // When the sides could not be decided, the flips mean nothing, so neither half-space is set.
      if (decided) {
        distance->SetHalfSpaceForGeom(0, SideOf(flip1));
        distance->SetHalfSpaceForGeom(1, SideOf(flip2));
      }
    }
    bond = distance;
  }
  if (bond == nullptr) return nullptr;
  // Described by the geometry's class.
  if (c == LX_CLASS_plane || c == LX_CLASS_line) {
    bond->SetInfoString("thinwall thickness");
    // A plain distance bond between planes or lines gets no parallel bond beside it; one is added
    // only if the relation has an equal-distance entry.
    if (equalDistance != nullptr) orientationBond(DimSysDTypeParallel, "thinwall info");
  } else if ((c >= LX_CLASS_cyl && c <= LX_CLASS_sphere) || c == LX_CLASS_circle) {
    bond->SetInfoString("thinwall thickness");
    orientationBond(DimSysDTypeConcentric, "thinwall concentric");
  } else if (c == LX_CLASS_torus) {
    bond->SetInfoString("thinwall thickness");
    orientationBond(DimSysDTypeCoincident, "thinwall coi (dim to spine)");
  }
  return bond;
}

}  // namespace ZEMUNIT015
