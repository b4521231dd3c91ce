#include "solver/constructions/ContourFlangeStar.h"

#include <lithocore/lx.h>

#include "foundation/Assertions.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "solver/constructions/Plate2.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/RTNode.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The references of a column's top-row thickness faces; empty outside the columns.
const std::vector<Reference*>& TopRowReferences(const ContourFlange& flange, int column) {
  static const std::vector<Reference*> none;
  const auto& lists = flange.GetTopRowThicknessFaces();
  if (column < 0 || column >= static_cast<int>(lists.size())) return none;
  return lists[column];
}

}  // namespace

ContourFlangeStar::ContourFlangeStar(Solver* solver, ContourFlange* flange)
    : Star(solver), SolverConstruction(solver), m_contourFlange(flange) {
  Initialise();
}

ContourFlangeStar::~ContourFlangeStar() {
  // The geometry and bonds stay with the dimension system.
  for (StarElement* element : m_elements) delete element;
  m_elements.clear();
}

void ContourFlangeStar::Initialise() {
  m_elements.push_back(new StarElement(this, nullptr, nullptr, nullptr, nullptr, nullptr, -1));
  for (int column = 1; column < m_contourFlange->GetNumColumns(); ++column)
    m_elements.push_back(nullptr);
  // Both zero when the base edge is not found; the dimension system refuses such a line.
  Vec point(0, 0, 0);
  Dir direction;
  direction.x = direction.y = direction.z = 0.0;
  if (!m_contourFlange->CalculateBaseEdge(0, point, direction)) {
    point = Vec(0, 0, 0);
    direction.x = direction.y = direction.z = 0.0;
  }
  m_baseLine = GLine::Create(Star::m_solver->GetDimSys(), point, direction, nullptr, nullptr);
  if (m_baseLine == nullptr) return;
  m_baseLine->AddUser(static_cast<SolverConstruction*>(this));
  m_baseLine->AddToQSM();
  m_baseLine->Fix(true);
}

StarElement* ContourFlangeStar::GetStarElement(int column) const {
  if (column < 0 || column >= static_cast<int>(m_elements.size())) return nullptr;
  return m_elements[column];
}

StarElement* ContourFlangeStar::GetOrMakeStarElement(int column) {
  if (!Assertions::Check(column >= 0 && column < static_cast<int>(m_elements.size()),
                         "contour-flange column outside the flange"))
    return nullptr;
  if (m_elements[column] == nullptr) {
    Xform placement;
    m_contourFlange->CalculateColumnXform(column, placement);
    m_elements[column] =
        new StarElement(this, &placement, nullptr, nullptr, nullptr, nullptr, -1);
  }
  return m_elements[column];
}

void ContourFlangeStar::AddPosition(int column, int row) {
  if (column < 0 || column >= static_cast<int>(m_elements.size()) || row < 0) return;
  const int rows = m_contourFlange->GetNumRows();
  if (row < rows) {
    const int plate = m_contourFlange->GetPlate(column, row);
    if (plate == 0) return;
    if (m_addedPositions.insert({column, row}).second) AddPlatePosition(column, row, plate);
  } else if (row == rows) {
    if (m_addedPositions.insert({column, row}).second) AddTopPosition(column);
  }
}

Plate2* ContourFlangeStar::FindPlate2(int plate) const {
  return dynamic_cast<Plate2*>(Star::m_solver->FindPlate(plate));
}

void ContourFlangeStar::AddTypedBond(DimSysDType type, GeometryBase* first, GeometryBase* second,
                                     GeometryBase* asymmetric) const {
  if (first == nullptr || second == nullptr) return;
  TypedBond* bond =
      TypedBond::Create(Star::m_solver->GetDimSys(), type, first, second, 0.0, nullptr);
  if (bond == nullptr) return;
  if (asymmetric != nullptr) bond->SetAsymmetricGeom(asymmetric);
  Star::m_solver->AddBondToQSM(bond);
}

void ContourFlangeStar::AddPlatePosition(int column, int row, int plate) {
  Plate2* solverPlate = FindPlate2(plate);
  if (!Assertions::Check(solverPlate != nullptr, "contour-flange plate without a Plate2")) return;
  StarElement::LinePair lines{nullptr, nullptr};
  solverPlate->GetContourFlangeOrientationLines(m_contourFlange, lines);
  if (column == 0) {
    AddTypedBond(DimSysDTypeParallel, lines.first, m_baseLine, nullptr);
    return;
  }
  StarElement* element = GetOrMakeStarElement(column);
  Plate2* master = FindPlate2(m_contourFlange->GetPlate(0, row));
  if (element == nullptr ||
      !Assertions::Check(master != nullptr, "contour-flange master plate without a Plate2"))
    return;
  StarElement::LinePair masterLines{nullptr, nullptr};
  master->GetContourFlangeOrientationLines(m_contourFlange, masterLines);
  if (masterLines.first == nullptr || masterLines.second == nullptr || lines.first == nullptr ||
      lines.second == nullptr)
    return;
  element->AddRTConstraints(masterLines, lines);
}

Geometry* ContourFlangeStar::TopRowNode(const Reference* reference) const {
  if (reference == nullptr) return nullptr;
  Geometry* node = Star::m_solver->GetOrMakeGeometry(reference->GetRefDefPair(), true, false);
  if (node != nullptr) node->AddToQSM();
  return node;
}

void ContourFlangeStar::MakeMasterPlane() {
  if (m_masterPlane != nullptr) return;
  const std::vector<Reference*>& masterFaces = TopRowReferences(*m_contourFlange, 0);
  if (masterFaces.empty()) {
    Vec point;
    Dir normal;
    if (m_contourFlange->GetMasterColumnTopRowThicknessPosition(point, normal))
      m_masterPlane = Star::m_solver->MakeConstructionGeometryFromDefinition(
          nullptr, LX_CLASS_plane, point, normal, 0.0, 0.0, 0.0, true, nullptr);
    if (!Assertions::Check(m_masterPlane != nullptr, "contour flange without a top-row plane"))
      return;
    m_masterPlane->AddUser(static_cast<SolverConstruction*>(this));
    const int rows = m_contourFlange->GetNumRows();
    Plate* lastPlate = rows > 0 ? Star::m_solver->FindPlate(m_contourFlange->GetPlate(0, rows - 1))
                                : nullptr;
    if (Assertions::Check(lastPlate != nullptr, "contour flange without its last master plate")) {
      GeometryBase* direction = lastPlate->GetPlateDirectionGeometry();
      AddTypedBond(DimSysDTypePerpendicular, m_masterPlane, direction, direction);
    }
  } else {
    m_masterPlane = TopRowNode(masterFaces.front());
    if (m_masterPlane == nullptr) return;
  }
  AddTypedBond(DimSysDTypePerpendicular, m_masterPlane, m_baseLine, nullptr);
}

void ContourFlangeStar::AddTopPosition(int column) {
  MakeMasterPlane();
  if (m_masterPlane == nullptr) return;
  const std::vector<Reference*>& faces = TopRowReferences(*m_contourFlange, column);
  if (column == 0) {
    if (faces.size() < 2) return;
    for (const Reference* face : faces) {
      Geometry* node = TopRowNode(face);
      if (node == nullptr || node == m_masterPlane) continue;
      AddTypedBond(DimSysDTypeCoincident, node, m_masterPlane, nullptr);
    }
    return;
  }
  StarElement* element = GetOrMakeStarElement(column);
  if (element == nullptr) return;
  Geometry* first = nullptr;
  for (const Reference* face : faces) {
    Geometry* node = TopRowNode(face);
    if (node == nullptr) continue;
    if (first == nullptr) {
      first = node;
      element->AddGeometry(first, ZEM::ReferenceBehaviourModelling, m_masterPlane);
    } else {
      AddTypedBond(DimSysDTypeCoincident, node, first, nullptr);
    }
  }
}

void ContourFlangeStar::AddMasterDependency(const RefDefPair& master, const RefDefPair& nonMaster,
                                            int column) {
  Geometry* masterNode = Star::m_solver->GetOrMakeGeometry(master, true, false);
  Geometry* nonMasterNode = Star::m_solver->GetOrMakeGeometry(nonMaster, true, false);
  if (masterNode == nullptr || nonMasterNode == nullptr) return;
  StarElement* element = GetOrMakeStarElement(column);
  if (element == nullptr) return;
  GeometryBase* follower = nonMasterNode;
  FitCylinder(element, master.first, nonMaster.first, follower);
  element->AddGeometry(follower, ZEM::ReferenceBehaviourModelling, masterNode);
}

void ContourFlangeStar::FitCylinder(StarElement* element, int master, int nonMaster,
                                    GeometryBase*& nonMasterNode) {
  LXUtils& lx = Star::m_solver->GetInteraction()->GetLXUtils();
  if (element->GetRTNode() == nullptr) return;
  // A face answers its own class; whether it is a cylinder is its surface's class.
  Vec masterPoint;
  Dir masterAxis;
  if (lx.GetAnalyticData(master, nullptr, nullptr, &masterPoint, &masterAxis, nullptr, nullptr,
                         nullptr, nullptr, nullptr) != LX_CLASS_cyl)
    return;
  double initial[4][4];
  element->GetRTNode()->GetInitialXform(initial);
  const Xform placement = Xform::FromMatrix4x4(&initial[0][0]);
  const Dir placedAxis = Xform::RotateDir(placement, masterAxis);
  Vec point;
  Dir axis;
  double radius = 0.0;
  if (lx.GetAnalyticData(nonMaster, nullptr, nullptr, &point, &axis, &radius, nullptr, nullptr,
                         nullptr, nullptr) != LX_CLASS_cyl)
    return;
  if (!Dir::IsSameSense(axis, placedAxis)) axis = -axis;
  GeometryBase* cylinder = Star::m_solver->MakeConstructionGeometryFromDefinition(
      nullptr, LX_CLASS_cyl, point, axis, radius, 0.0, 0.0, true, nullptr);
  if (cylinder == nullptr) return;
  cylinder->AddToQSM();
  AddTypedBond(DimSysDTypeCoincident, nonMasterNode, cylinder, nullptr);
  nonMasterNode = cylinder;
}

bool ContourFlangeStar::AddSupports(GNode* node) {
  if (Assertions::Check(node != nullptr && node == m_masterPlane,
                        "contour-flange star asked for a node it does not hold"))
    Star::m_solver->AddSupportsFromCFConstructionGeometry(nullptr, m_contourFlange->GetTag(),
                                                          false);
  return true;
}

void ContourFlangeStar::DeterminePostSolveFacesToTransform(std::set<int>& faces,
                                                           EntityChanges& changes) {
  const int rows = m_contourFlange->GetNumRows();
  const int columns = m_contourFlange->GetNumColumns();
  if (rows < 0) return;
  // The solved transform of each master row; the top row is the last.
  std::vector<bool> moved(rows + 1, false);
  std::vector<Xform> rowTransforms(rows + 1, Xform::Identity());
  for (int row = 0; row <= rows; ++row) {
    GNode* node = nullptr;
    if (row < rows) {
      Plate* plate = Star::m_solver->FindPlate(m_contourFlange->GetPlate(0, row));
      if (plate != nullptr) node = plate->GetSet();
    } else if (m_masterPlane != nullptr) {
      node = m_masterPlane;
    } else {
      const std::vector<Reference*>& masterFaces = TopRowReferences(*m_contourFlange, 0);
      if (!masterFaces.empty() && masterFaces.front() != nullptr)
        node = Star::m_solver->FindGeometry(masterFaces.front()->GetRefDefPair(), false);
    }
    bool changed = false;
    double matrix[4][4] = {};
    if (node != nullptr && node->GetQSMChange(changed, matrix, nullptr, nullptr) && changed) {
      moved[row] = true;
      rowTransforms[row] = Xform::FromMatrix4x4(&matrix[0][0]);
    }
  }
  if (columns < 2) return;
  const ZEMBody body = m_contourFlange->GetBody();
  const ZEM::Version version = Star::m_solver->GetInteraction()->GetVersion();
  for (int column = 1; column < columns; ++column) {
    Xform placement;
    m_contourFlange->CalculateColumnXform(column, placement);
    const Xform inverse = Xform::GeneralInverse(placement);
    for (int row = 0; row <= rows; ++row) {
      if (!moved[row] || m_addedPositions.count({column, row}) != 0) continue;
      std::vector<int32_t> positionFaces;
      if (row == rows) {
        m_contourFlange->GetTopRowThicknessFaceTagsForColumn(column, positionFaces);
      } else {
        const int plate = m_contourFlange->GetPlate(column, row);
        if (plate != 0) KWMUtils::PlateAskLayerFaces(version, plate, positionFaces, nullptr);
      }
      Xform carried, transform;
      Xform::Compose(carried, rowTransforms[row], inverse);
      Xform::Compose(transform, placement, carried);
      ChangedGeomData change;
      change.SetChange(ChangedGeomData::kTransform);
      change.SetTransform(transform);
      for (int32_t face : positionFaces) {
        if (faces.insert(face).second) {
          changes.AddOrUpdateEntityChange(body, face, change);
          continue;
        }
        // A face already taken keeps its change, save a top-row face that has one.
        if (!changes.EntityHasAChange(body, face, nullptr)) continue;
        if (Assertions::Check(row == rows, "contour-flange face transformed twice"))
          changes.AddOrUpdateEntityChange(body, face, change);
      }
    }
  }
}

}  // namespace ZEMUNIT015
