// Plates in the solver: one plate construction per plate tag, its connector constructions, its
// rigid thickness faces and the offset-only tie between the two layers of a thickness edit.
#include <lithocore/lx.h>

#include <algorithm>

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureOptions.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/Plate1.h"
#include "solver/constructions/Plate2.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// Builds the plate constructions, keyed by tag in m_plates, and ties plates to connectors, faces
// and each other. AddPlate picks the construction kind from the configure algorithm; both routes
// store the plate before loading its data and then offer it the connectors already in
// m_connectors. The thickness face and symmetry routines look plates up instead of creating them,
// so the plates have to be added first. The offset-only tie works on two rigid groups and does not
// touch m_plates.
void Solver::AddPlate(int plateTag, Interaction* interaction, ConfigureFoundData* data) {
  const ConfigureOptions* options = interaction->GetConfigureOptions();
  // Missing options take the first algorithm's route, so a null here still leads to a
  // construction.
  if (options != nullptr && options->GetConfigureAlgorithm() == ZEM::ConfigureAlgorithm2)
    AddPlate2(plateTag, interaction, data);
  else
    AddPlate1(plateTag, interaction, data);
}

// Can be called repeatedly for one tag: the first call creates the construction, later ones feed
// more data into it and run the connector pass again, whatever AddData answers.
void Solver::AddPlate1(int plateTag, Interaction* interaction, ConfigureFoundData* data) {
  auto found = m_plates.find(plateTag);
  if (found == m_plates.end()) {
    Plate1* plate = Plate1::CreatePlate1(plateTag, this);
    m_plates[plateTag] = plate;
    if (plate->AddData(interaction, data)) AddConnectorConstructionsForPlate(plate, interaction);
    return;
  }
  found->second->AddData(interaction, data);
  AddConnectorConstructionsForPlate(found->second, interaction);
}

void Solver::AddPlate2(int plateTag, Interaction* interaction, ConfigureFoundData* data) {
  // One construction per plate tag: a plate already held keeps the one it has.
  if (m_plates.count(plateTag) != 0) return;
  Plate2* plate = Plate2::CreatePlate2(plateTag, this);
  // Stored before its data is loaded, so a plate whose AddData fails still occupies its tag and a
  // later call returns at the check above.
  m_plates[plateTag] = plate;
  if (!plate->AddData(interaction)) return;
  if (data != nullptr && data->IsFixedEntity() && plate->GetSet() != nullptr)
    plate->GetSet()->Fix(true);
  plate->AddHealPlaneConstraints(interaction);
  AddConnectorConstructionsForPlate(plate, interaction);
}

void Solver::AddConnectorConstructionsForPlate(Plate* plate, Interaction* interaction) {
  std::vector<int32_t> joints;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  KWMUtils::PlateAskJoints(GetInteractionVersionOrCurrent(), plate->GetPlateTag(), &joints,
                           &result);
  if (result != ZEM::ResultTypeSuccess) return;
  for (int32_t joint : joints) {
    // Joints without a held connector are passed over, so this pass covers connectors that were
    // added before the plate.
    auto found = m_connectors.find(joint);
    if (found != m_connectors.end() && found->second != nullptr)
      plate->MakeConnectorConstructionGeometry(interaction, found->second);
  }
}

void Solver::AddRigidThicknessFace(int faceTag, Interaction* interaction) {
  Plate* plate = FindPlate(interaction->FaceGetPlate(faceTag));
  if (plate != nullptr) plate->MakeRigidThicknessFaceConstraints(interaction, faceTag);
}

void Solver::AddSymmetricPlates(std::vector<int> plates, Relation* relation,
                                Interaction* interaction) {
  if (plates.size() != 2 || relation == nullptr) return;
  Plate* first = FindPlate(plates[0]);
  Plate* second = FindPlate(plates[1]);
  if (first == nullptr || second == nullptr) return;
  // The plates' direction geometries stand for their mid planes.
  GeometryBase* firstMid = first->GetOrMakePlateDirectionGeometry(interaction);
  GeometryBase* secondMid = second->GetOrMakePlateDirectionGeometry(interaction);
  // The symmetry plane is the relation's last reference to simple geometry.
  const std::vector<Reference*>& references = relation->GetReferences();
  LXUtils lx;
  // The search runs from the back and skips null references: with a face, plane A and plane B in
  // that order, plane B is taken.
  auto plane = std::find_if(references.rbegin(), references.rend(), [&lx](Reference* reference) {
    return reference != nullptr && lx.EntityIsSimpleGeom(reference->GetEntityTag(), true);
  });
  if (plane == references.rend()) return;
  GeometryBase* planeGeometry = FindGeometry((*plane)->GetRefDefPair(), false);
  if (firstMid == nullptr || secondMid == nullptr || planeGeometry == nullptr) return;
  // The two mid planes come first and the symmetry plane last; the value 0.0 carries no dimension.
  TypedBond* bond = TypedBond::Create(m_dimSys, DimSysDTypeSymmetric,
                                      {firstMid, secondMid, planeGeometry}, 0.0, nullptr, nullptr);
  if (bond == nullptr) return;
  bond->SetInfoString("Symmetric plates");
  AddBondToQSM(bond);
}

// Leaves the two groups one relative freedom, the distance along the face normal. The parallel
// bond stops them tilting, and two pairs of coincident lines along the normal stop sliding in the
// plane and turning about the normal.
void Solver::ConstrainPlanarSetsOffsetOnly(RigidGroup& first, RigidGroup& second,
                                           GeometryBase* firstPlane, GeometryBase* secondPlane,
                                           int face,
                                           std::vector<GeometryBase*>& constructionGeometries) {
  AddBondToQSM(TypedBond::Create(m_dimSys, DimSysDTypeParallel, firstPlane, secondPlane, 0.0,
                                 nullptr));
  Dir normal;
  Dir reference;
  Vec location;
  LXUtils().PlaneAskBasisOfFace(face, &normal, &reference, &location);
  // Two lines far enough apart that their coincidence pins every turn about the normal.
  const double step = LooseTolerance / (TightTolerance * 1000.0);
  // With this step, a small turn of TightTolerance * 1000 radians moves the second line by about
  // LooseTolerance, since step times that angle gives LooseTolerance back.
  const Vec further = location + reference * step;
  GLine* lines[4] = {};
  Set* sets[2] = {first.GetBodyLevelSet(nullptr), second.GetBodyLevelSet(nullptr)};
  for (int i = 0; i < 4; ++i) {
    lines[i] = GLine::Create(m_dimSys, i % 2 == 0 ? location : further, normal, nullptr, nullptr);
    if (lines[i] == nullptr) return;
    lines[i]->AddToQSM();
    constructionGeometries.push_back(lines[i]);
    if (sets[i / 2] != nullptr) sets[i / 2]->AddGeometry(lines[i]);
  }
  for (int i = 0; i < 2; ++i)
    AddBondToQSM(
        TypedBond::Create(m_dimSys, DimSysDTypeCoincident, lines[i], lines[i + 2], 0.0, nullptr));
}

bool Solver::MakeConstructionPointForFace(int face, GeometryBase*& point) {
  return ConstructConstructionPoint(face, point) && point != nullptr;
}

}  // namespace ZEMUNIT015
