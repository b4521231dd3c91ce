// The contour-flange star on the box corner, an open flange of two columns (flange A, then B) and
// one row on the shared base plate: its centre and fixed base line, plate and top-row positions
// added once, column geometry tied through the column's placement, and the post-solve changes of
// positions that were not in the solve.
#include <lithocore/lx.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "../core/PassiveCallbackHandler.h"
#include "../core/SolverBlockTest.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/structure/ContourFlange.h"
#include "solver/apply/EntityChanges.h"
#include "solver/constructions/ContourFlangeStar.h"
#include "solver/constructions/Plate2.h"
#include "solver/constructions/StarElement.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/RTNode.h"
#include "solver/dimsys/Set.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace solvertest {
namespace {

class ContourFlangeStarTest : public SolverOnBlockTest {
 protected:
  void SetUp() override {
    SolverOnBlockTest::SetUp();
    m_corner = kwmtest::LabelBoxCorner();
    ASSERT_NE(m_corner.body, 0);
    Seen(m_corner.body);
    m_volume = kwmtest::Volume(m_corner.body);
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
    const kwmtest::BoxCornerFaces& f = m_corner.f;
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    m_flange = ContourFlange::Create(m_session, {{Ref(f.aInner)}, {Ref(f.bInner)}},
                                     {{Ref(f.aTop)}, {Ref(f.bTop)}}, {Ref(f.baseTop)}, true,
                                     &result);
    ASSERT_NE(m_flange, nullptr) << result;
    ASSERT_EQ(m_flange->GetNumColumns(), 2);
    ASSERT_EQ(m_flange->GetNumRows(), 1);
    ASSERT_TRUE(m_flange->CalculateColumnXform(1, m_column));
  }
  void TearDown() override {
    m_star.reset();
    EXPECT_TRUE(kwmtest::Valid(m_corner.body));
    EXPECT_NEAR(kwmtest::Volume(m_corner.body), m_volume, 1e-9 * m_volume);
    SolverOnBlockTest::TearDown();
  }
  Reference* Ref(int32_t face) {
    EXPECT_NE(face, 0);
    return Reference::TestCreate(m_session, face, nullptr);
  }
  // Both flange plates in the solver as the second kind. Without a second configure manager
  // holding their flange positions they get no contour-flange orientation lines.
  void AddPlates() {
    for (int plate : {m_corner.a, m_corner.b}) {
      m_solver->AddPlate(plate, m_session, nullptr);
      ASSERT_NE(dynamic_cast<Plate2*>(m_solver->FindPlate(plate)), nullptr);
    }
  }
  StarElement::LinePair LinesOf(int plate) {
    StarElement::LinePair lines{nullptr, nullptr};
    dynamic_cast<Plate2*>(m_solver->FindPlate(plate))->GetContourFlangeOrientationLines(m_flange,
                                                                                        lines);
    return lines;
  }
  ContourFlangeStar* MakeStar() {
    m_star = std::make_unique<ContourFlangeStar>(m_solver.get(), m_flange);
    return m_star.get();
  }
  Geometry* NodeOf(int32_t face) { return m_solver->FindGeometry(RefDefPair(face, nullptr), false); }
  // The typed bonds of the type on the node that also hold the other geometry.
  int BondsBetween(GNode* node, GeometryBase* other, DimSysDType type) {
    std::vector<Node*> bonds;
    Sys()->GetDNodesOfGNode(node, &bonds);
    int count = 0;
    for (Node* bond : bonds) {
      auto* typed = dynamic_cast<TypedBond*>(bond);
      DimSysDType found = DimSysDTypeDistance;
      std::vector<GeometryBase*> geoms;
      if (typed == nullptr || !typed->GetDType(found) || found != type) continue;
      typed->GetGeoms(&geoms);
      if (std::find(geoms.begin(), geoms.end(), other) != geoms.end()) ++count;
    }
    return count;
  }
  // C after the row's transform after the inverse of C.
  Xform Carried(const Xform& row) const {
    Xform inner, out;
    Xform::Compose(inner, row, Xform::GeneralInverse(m_column));
    Xform::Compose(out, m_column, inner);
    return out;
  }
  static Xform SolvedTransform(GNode* node) {
    bool changed = false;
    double matrix[4][4] = {};
    EXPECT_TRUE(node->GetQSMChange(changed, matrix, nullptr, nullptr));
    EXPECT_TRUE(changed);
    return Xform::FromMatrix4x4(&matrix[0][0]);
  }
  static Xform Translation(const Vec& by) {
    Xform x;
    x.t[0] = by.x;
    x.t[1] = by.y;
    x.t[2] = by.z;
    return x;
  }
  // A change recorded earlier by another source.
  void RecordMove(EntityChanges& changes, int32_t face, const Vec& by) {
    ChangedGeomData change;
    change.SetChange(ChangedGeomData::kTransform);
    change.SetTransform(Translation(by));
    changes.AddOrUpdateEntityChange(m_flange->GetBody(), face, change);
  }
  void ExpectChange(const EntityChanges& changes, int32_t face, const Xform& expected) {
    ChangedGeomData change;
    ASSERT_TRUE(changes.EntityHasAChange(m_flange->GetBody(), face, &change)) << face;
    EXPECT_EQ(change.GetChange(), ChangedGeomData::kTransform);
    double matrix[4][4];
    change.GetTransform(matrix);
    EXPECT_TRUE(Xform::IsEqualWithin(Xform::FromMatrix4x4(&matrix[0][0]), expected, 1e-9, 1e-9))
        << Xform::ToString(Xform::FromMatrix4x4(&matrix[0][0])) << " against "
        << Xform::ToString(expected);
  }

  kwmtest::LabelledBoxCorner m_corner;
  double m_volume = 0.0;
  ContourFlange* m_flange = nullptr;
  Xform m_column;
  std::unique_ptr<ContourFlangeStar> m_star;
};

TEST_F(ContourFlangeStarTest, ItStartsWithItsCentreAndAFixedLineAlongTheMasterBaseEdge) {
  ContourFlangeStar* star = MakeStar();
  StarElement* centre = star->GetStarCentre();
  ASSERT_NE(centre, nullptr);
  EXPECT_TRUE(centre->IsStarCentre());
  EXPECT_EQ(centre->GetRTNode(), nullptr);
  EXPECT_EQ(star->GetStarElement(0), centre);
  for (int column : {1, 2, -1}) EXPECT_EQ(star->GetStarElement(column), nullptr) << column;
  EXPECT_EQ(star->GetOrMakeStarElement(2), nullptr) << "no column 2";
  EXPECT_TRUE(star->GetAddedPositions().empty());
  EXPECT_EQ(star->GetMasterPlane(), nullptr);

  GLine* line = star->GetBaseLine();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->IsFixed());
  Vec start, lineAt;
  Dir along, lineAlong;
  ASSERT_TRUE(m_flange->CalculateBaseEdge(0, start, along));
  ASSERT_TRUE(line->GetLocation(lineAt, true));
  ASSERT_TRUE(line->GetDirection(lineAlong, true));
  EXPECT_LT(Vec::DistanceTo(lineAt, start), 1e-9);
  EXPECT_TRUE(Dir::IsParallel(lineAlong, along));

  // A column made on demand sits at the column's placement.
  StarElement* element = star->GetOrMakeColumnElement(1);
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(star->GetStarElement(1), element);
  ASSERT_NE(element->GetRTNode(), nullptr);
  double initial[4][4];
  element->GetRTNode()->GetInitialXform(initial);
  EXPECT_TRUE(Xform::IsEqualWithin(Xform::FromMatrix4x4(&initial[0][0]), m_column, 1e-9, 1e-9));
  EXPECT_EQ(star->GetOrMakeStarElement(1), element);
}

TEST_F(ContourFlangeStarTest, PlatePositionsAreAddedOnceAndOnlyWithTheirPlatesInTheSolver) {
  ContourFlangeStar* star = MakeStar();
  // Without a plate in the solver the position is recorded and ties nothing.
  star->AddPosition(1, 0);
  EXPECT_EQ(star->GetStarElement(1), nullptr);
  EXPECT_EQ(star->GetAddedPositions(), (std::set<ContourFlangeStar::Position>{{1, 0}}));

  AddPlates();
  const int64_t live = DimSys::TestGetLiveNodeCount();
  star->AddPosition(1, 0);
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), live) << "an added position is not added again";
  EXPECT_EQ(star->GetStarElement(1), nullptr);

  // Plates without orientation lines for the flange: column 0 ties nothing to the base line, a
  // further column gets its element and nothing more.
  star->AddPosition(0, 0);
  const StarElement::LinePair master = LinesOf(m_corner.a);
  EXPECT_EQ(master.first, nullptr);
  std::vector<Node*> bonds;
  Sys()->GetDNodesOfGNode(star->GetBaseLine(), &bonds);
  EXPECT_TRUE(bonds.empty());
  star->AddPosition(1, 1);
  star->AddPosition(0, 1);
  ASSERT_NE(star->GetStarElement(1), nullptr);
  EXPECT_EQ(star->GetAddedPositions(),
            (std::set<ContourFlangeStar::Position>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
  // Rows past the top row and columns outside the flange are not positions.
  star->AddPosition(0, 2);
  star->AddPosition(2, 0);
  star->AddPosition(-1, 1);
  EXPECT_EQ(star->GetAddedPositions().size(), 4u);
}

TEST_F(ContourFlangeStarTest, ATopPositionOfAColumnFirstMakesTheMasterTopRowGeometry) {
  ContourFlangeStar* star = MakeStar();
  star->AddPosition(1, 1);
  GeometryBase* plane = star->GetMasterPlane();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane, NodeOf(m_corner.f.aTop)) << "column 0's top face";
  EXPECT_EQ(BondsBetween(star->GetBaseLine(), plane, DimSysDTypePerpendicular), 1);
  StarElement* element = star->GetStarElement(1);
  ASSERT_NE(element, nullptr);
  ASSERT_EQ(element->GetRTCons().size(), 3u);
  std::vector<GeometryBase*> geoms;
  element->GetRTCons().back()->GetGeoms(&geoms);
  Geometry* columnTop = NodeOf(m_corner.f.bTop);
  ASSERT_NE(columnTop, nullptr);
  EXPECT_EQ(geoms, (std::vector<GeometryBase*>{plane, columnTop}));
  EXPECT_TRUE(star->AddSupports(plane));
  EXPECT_TRUE(star->AddSupports(star->GetBaseLine()));

  const int64_t live = DimSys::TestGetLiveNodeCount();
  star->AddPosition(1, 1);
  star->AddPosition(0, 1);
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), live) << "one top face in column 0: nothing to tie";
  EXPECT_EQ(star->GetAddedPositions(), (std::set<ContourFlangeStar::Position>{{0, 1}, {1, 1}}));
}

TEST_F(ContourFlangeStarTest, WithoutMasterTopFacesTheTopRowGeometryIsAPlaneCarriedBackFromAColumn) {
  // Column 0 lists no top face: the plane stands where column 1's top face lies, seen in column 0.
  const kwmtest::BoxCornerFaces& f = m_corner.f;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  m_flange = ContourFlange::Create(m_session, {{Ref(f.aInner)}, {Ref(f.bInner)}}, {{}, {Ref(f.bTop)}},
                                   {Ref(f.baseTop)}, true, &result);
  ASSERT_NE(m_flange, nullptr) << result;
  Vec point;
  Dir normal;
  ASSERT_TRUE(m_flange->GetMasterColumnTopRowThicknessPosition(point, normal));
  AddPlates();
  ContourFlangeStar* star = MakeStar();
  star->AddPosition(1, 1);
  GeometryBase* plane = star->GetMasterPlane();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->GetSet(), nullptr);
  Vec at;
  Dir planeNormal;
  ASSERT_TRUE(plane->GetLocation(at, true));
  ASSERT_TRUE(plane->GetNormal(planeNormal, true));
  EXPECT_NEAR(Vec::Dot(at - point, normal), 0.0, 1e-9);
  EXPECT_TRUE(Dir::IsParallel(planeNormal, normal));
  EXPECT_EQ(BondsBetween(star->GetBaseLine(), plane, DimSysDTypePerpendicular), 1);
  // Square to the direction of the master column's last plate, which is the bond's asymmetric one.
  GeometryBase* direction = m_solver->FindPlate(m_corner.a)->GetPlateDirectionGeometry();
  ASSERT_NE(direction, nullptr);
  EXPECT_EQ(BondsBetween(plane, direction, DimSysDTypePerpendicular), 1);
  std::vector<Node*> bonds;
  Sys()->GetDNodesOfGNode(direction, &bonds);
  bool asymmetric = false;
  for (Node* node : bonds) {
    auto* bond = dynamic_cast<TypedBond*>(node);
    GeometryBase* held = nullptr;
    std::vector<GeometryBase*> geoms;
    if (bond == nullptr || !bond->GetGeoms(&geoms) ||
        std::find(geoms.begin(), geoms.end(), plane) == geoms.end())
      continue;
    asymmetric = bond->GetAsymmetricGeom(held) && held == direction;
  }
  EXPECT_TRUE(asymmetric);
  EXPECT_TRUE(star->AddSupports(plane)) << "without a configure handler still true";
  // Column 1's top face follows the plane through the column's placement.
  ASSERT_NE(star->GetStarElement(1), nullptr);
  std::vector<GeometryBase*> geoms;
  star->GetStarElement(1)->GetRTCons().back()->GetGeoms(&geoms);
  EXPECT_EQ(geoms, (std::vector<GeometryBase*>{plane, NodeOf(f.bTop)}));
}

TEST_F(ContourFlangeStarTest, AColumnFaceFollowsItsMasterAndACylinderThroughAFittedCylinder) {
  ContourFlangeStar* star = MakeStar();
  const kwmtest::BoxCornerFaces& f = m_corner.f;
  star->AddMasterDependency({f.aOuter, nullptr}, {f.bOuter, nullptr}, 1);
  StarElement* element = star->GetStarElement(1);
  ASSERT_NE(element, nullptr);
  ASSERT_EQ(element->GetRTCons().size(), 3u);
  std::vector<GeometryBase*> geoms;
  element->GetRTCons().back()->GetGeoms(&geoms);
  EXPECT_EQ(geoms, (std::vector<GeometryBase*>{NodeOf(f.aOuter), NodeOf(f.bOuter)}));

  // A cylinder: the column's cylinder is replaced by one along the placed master axis.
  star->AddColumnGeometry({f.aBendInner, nullptr}, {f.bBendInner, nullptr}, 1);
  ASSERT_EQ(element->GetRTCons().size(), 4u);
  element->GetRTCons().back()->GetGeoms(&geoms);
  ASSERT_EQ(geoms.size(), 2u);
  Geometry* columnCylinder = NodeOf(f.bBendInner);
  ASSERT_NE(columnCylinder, nullptr);
  EXPECT_EQ(geoms[0], NodeOf(f.aBendInner));
  GeometryBase* fitted = geoms[1];
  ASSERT_NE(fitted, columnCylinder);
  EXPECT_EQ(BondsBetween(fitted, columnCylinder, DimSysDTypeCoincident), 1);
  LXUtils lx;
  Vec masterAt, columnAt, fittedAt;
  Dir masterAxis, columnAxis, fittedAxis;
  double radius = 0.0, fittedRadius = 0.0;
  lx.GetAnalyticData(f.aBendInner, nullptr, nullptr, &masterAt, &masterAxis, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
  lx.GetAnalyticData(f.bBendInner, nullptr, nullptr, &columnAt, &columnAxis, &radius, nullptr,
                     nullptr, nullptr, nullptr);
  ASSERT_TRUE(fitted->GetLocation(fittedAt, true));
  ASSERT_TRUE(fitted->GetAxis(fittedAxis, true));
  ASSERT_TRUE(fitted->GetRadius(fittedRadius));
  EXPECT_NEAR(fittedRadius, radius, 1e-9);
  EXPECT_TRUE(Dir::IsParallel(fittedAxis, columnAxis));
  EXPECT_GT(Vec::Dot(fittedAxis, Xform::RotateDir(m_column, masterAxis)), 0.5)
      << "in the sense of the placed master axis";
}

TEST_F(ContourFlangeStarTest, AMovedTopRowMovesTheTopFacesOfColumnsNotInTheSolve) {
  ContourFlangeStar* star = MakeStar();
  star->AddPosition(0, 1);
  GeometryBase* plane = star->GetMasterPlane();
  ASSERT_NE(plane, nullptr);
  const int32_t status = m_solver->TestDragByTranslation(plane, Vec(0, 0, 5));
  SCOPED_TRACE(status);
  const Xform solved = SolvedTransform(plane);
  EXPECT_TRUE(Xform::IsEqualWithin(solved, Translation(Vec(0, 0, 5)), 1e-9, 1e-9));

  // A face already taken with a change is overwritten on the top row.
  std::set<int> faces{m_corner.f.bTop};
  EntityChanges changes;
  RecordMove(changes, m_corner.f.bTop, Vec(1, 0, 0));
  star->DeterminePostSolveFacesToTransform(faces, changes);
  EXPECT_EQ(faces, (std::set<int>{m_corner.f.bTop}));
  ExpectChange(changes, m_corner.f.bTop, Carried(solved));
  EXPECT_EQ(changes.BodyNumChanges(m_flange->GetBody()), 1u) << "row 0 did not move";

  // Once column 1's top row is in the solve it moves there.
  star->AddPosition(1, 1);
  std::set<int> none;
  EntityChanges nothing;
  star->DeterminePostSolveFacesToTransform(none, nothing);
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(nothing.BodyHasChanges(m_flange->GetBody()));
}

TEST_F(ContourFlangeStarTest, AMovedMasterPlateMovesTheLayerFacesOfItsRowInOtherColumns) {
  AddPlates();
  ContourFlangeStar* star = MakeStar();
  star->AddPosition(0, 0);
  Set* set = m_solver->FindPlate(m_corner.a)->GetSet();
  ASSERT_NE(set, nullptr);
  // Along the base edge, which the plate's orientation line stays parallel to.
  Vec start;
  Dir along;
  ASSERT_TRUE(m_flange->CalculateBaseEdge(0, start, along));
  const int32_t status =
      m_solver->TestDragByTranslation(set, Vec(along.x * 4, along.y * 4, along.z * 4));
  SCOPED_TRACE(status);
  const Xform solved = SolvedTransform(set);

  // bInner is taken with a change below the top row: it keeps it; bOuter is taken without one.
  std::vector<int32_t> layers;
  KWMUtils::PlateAskLayerFaces(m_session->GetVersion(), m_corner.b, layers, nullptr);
  ASSERT_EQ(layers.size(), 2u);
  std::set<int> faces{m_corner.f.bInner, m_corner.f.bOuter};
  EntityChanges changes;
  RecordMove(changes, m_corner.f.bInner, Vec(0, 0, 1));
  star->DeterminePostSolveFacesToTransform(faces, changes);
  ExpectChange(changes, m_corner.f.bInner, Translation(Vec(0, 0, 1)));
  EXPECT_FALSE(changes.EntityHasAChange(m_flange->GetBody(), m_corner.f.bOuter, nullptr));

  // Fresh sets: both layer faces of the column's plate get the carried transform.
  std::set<int> fresh;
  EntityChanges carried;
  star->DeterminePostSolveFacesToTransform(fresh, carried);
  EXPECT_EQ(fresh, std::set<int>(layers.begin(), layers.end()));
  for (int32_t face : layers) ExpectChange(carried, face, Carried(solved));
  EXPECT_FALSE(Xform::IsEqualWithin(Carried(solved), solved, 1e-6, 1e-6))
      << "the column's placement turns the move";
}

// The flange plates with a second configure manager that places plate A at column 0 and plate B
// at column 1 of the flange: each gets a line along the flange's base edge and one along the
// base face's outward normal, B's carried by its column's placement.
class ContourFlangeOrientationLinesTest : public ContourFlangeStarTest {
 protected:
  void TearDown() override {
    m_solver->SetConfigureManager(nullptr);
    m_manager.reset();
    m_update.reset();
    ContourFlangeStarTest::TearDown();
  }
  void AddPlatesUnderManager(ZEM::ContourFlangeEditType editType) {
    m_update = std::make_unique<UpdateManager>(m_session);
    m_update->CreateSolver();
    m_manager = std::make_unique<ConfigureManager2>(m_session, m_update.get(),
                                                    m_session->GetOperationsManager(), nullptr);
    auto& positions = m_manager->GetContourFlangePlatePositions();
    positions[m_corner.a] = {{m_flange, {0, 0}}};
    positions[m_corner.b] = {{m_flange, {1, 0}}};
    m_manager->GetContourFlangeEditTypes()[m_flange] = editType;
    m_solver->SetConfigureManager(m_manager.get());
    AddPlates();
  }
  static void ExpectLine(GLine* line, const Vec& at, const Dir& along, const char* what) {
    ASSERT_NE(line, nullptr) << what;
    Vec p;
    Dir d;
    ASSERT_TRUE(line->GetLocation(p, true)) << what;
    ASSERT_TRUE(line->GetDirection(d, true)) << what;
    EXPECT_LT(Vec::DistanceTo(p, at), 1e-9) << what;
    EXPECT_LT(Vec::DistanceTo(d, along), 1e-9) << what;
  }

  std::unique_ptr<UpdateManager> m_update;
  std::unique_ptr<ConfigureManager2> m_manager;
};

TEST_F(ContourFlangeOrientationLinesTest, EachFlangePlateGetsTheBaseEdgeAndNormalOfItsColumn) {
  AddPlatesUnderManager(ZEM::ContourFlangeEditTypeNone);
  Vec start;
  Dir along;
  ASSERT_TRUE(m_flange->CalculateBaseEdge(0, start, along));
  Reference* base = m_flange->GetBaseFaceReferenceForColumn(0);
  ASSERT_NE(base, nullptr);
  LXUtils lx;
  bool sense = true;
  const int32_t surface = lx.TopolAskOrientedGeometry(base->GetEntityTag(), sense);
  Dir normal;
  ASSERT_EQ(lx.GetAnalyticData(surface, nullptr, nullptr, nullptr, &normal, nullptr, nullptr,
                               nullptr, nullptr, nullptr),
            LX_CLASS_plane);
  if (!sense) normal = Dir(-normal.x, -normal.y, -normal.z);
  EXPECT_LT(std::fabs(Vec::Dot(normal, along)), 1e-9) << "the base edge lies in the base face";

  const StarElement::LinePair a = LinesOf(m_corner.a);
  ExpectLine(a.first, start, along, "A along the base edge");
  ExpectLine(a.second, start, normal, "A along the base normal");
  const StarElement::LinePair b = LinesOf(m_corner.b);
  ExpectLine(b.first, Xform::TransformedPoint(m_column, start), Xform::RotateDir(m_column, along),
             "B along the carried edge");
  ExpectLine(b.second, Xform::TransformedPoint(m_column, start),
             Xform::RotateDir(m_column, normal), "B along the carried normal");
  EXPECT_GT(Vec::DistanceTo(Xform::TransformedPoint(m_column, start), start), 1.0)
      << "column 1 sits elsewhere";
  for (GLine* line : {a.first, a.second, b.first, b.second}) EXPECT_FALSE(line->IsFixed());
}

TEST_F(ContourFlangeOrientationLinesTest, AFlangeUnderAnEditTypeGetsNone) {
  AddPlatesUnderManager(ZEM::ContourFlangeEditType1);
  for (int plate : {m_corner.a, m_corner.b}) {
    const StarElement::LinePair lines = LinesOf(plate);
    EXPECT_EQ(lines.first, nullptr) << plate;
    EXPECT_EQ(lines.second, nullptr) << plate;
  }
}

// With the session holding a contour flange, faces with a corner label leave the list the plates
// build from; corner entries are answered only for entities that have one.
TEST_F(ContourFlangeOrientationLinesTest, CornerLabelledFacesAndCornerEntries) {
  AddPlatesUnderManager(ZEM::ContourFlangeEditTypeNone);
  const kwmtest::BoxCornerFaces& f = m_corner.f;
  m_manager->GetFaceCornerLabels()[f.aTop] = {nullptr, 1};
  std::vector<int> faces = {f.aInner, f.aTop, f.bInner, f.aTop};
  m_manager->FilterFacesInExclusionSet(faces);
  EXPECT_EQ(faces, (std::vector<int>{f.aInner, f.bInner}));

  ConfigureManagerBase::CornerEntry* entry = nullptr;
  EXPECT_FALSE(m_manager->GetCornerEntryForEntity(f.aTop, &entry));
  EXPECT_EQ(entry, nullptr) << "left as it was";
  m_manager->GetCornerEntries()[f.aTop] = {{m_flange, 1}};
  ASSERT_TRUE(m_manager->GetCornerEntryForEntity(f.aTop, &entry));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(*entry, (ConfigureManagerBase::CornerEntry{{m_flange, 1}}));
}

// Support requests from a live flange's geometry reach the configure handler with the flange the
// session holds under the tag: a plate's orientation lines with the plate, the star's master
// plane without one.
class FlangeRequests : public PassiveCallbackHandler {
 public:
  bool AddSupportsFromRefDefPair(const RefDefPair&) override { return true; }
  bool AddSupportsFromInstance(Instance*) override { return true; }
  bool AddDirectConditionsFromRefDefPair(const RefDefPair&) override { return true; }
  void RuleAssessmentBegin() override {}
  void RuleAssessmentEnd() override {}
  RuleNode* NextRule() override { return nullptr; }
  bool AddSupportsFromCFConstructionGeometry(Plate2* plate, ContourFlange* flange) override {
    asked.emplace_back(plate, flange);
    return true;
  }
  std::vector<std::pair<Plate2*, ContourFlange*>> asked;
};

TEST_F(ContourFlangeOrientationLinesTest, FlangeGeometryAsksTheHandlerAboutTheLiveFlange) {
  AddPlatesUnderManager(ZEM::ContourFlangeEditTypeNone);
  FlangeRequests handler;
  m_solver->TestSetConfigureCallbackHandler(&handler);
  for (int plate : {m_corner.a, m_corner.b}) {
    auto* plate2 = dynamic_cast<Plate2*>(m_solver->FindPlate(plate));
    const StarElement::LinePair lines = LinesOf(plate);
    for (GLine* line : {lines.first, lines.second}) {
      ASSERT_NE(line, nullptr);
      handler.asked.clear();
      plate2->AddSupports(line);
      EXPECT_EQ(handler.asked, (std::vector<std::pair<Plate2*, ContourFlange*>>{{plate2, m_flange}}))
          << plate;
    }
  }
  // Other geometry of the plate asks nothing about the flange.
  handler.asked.clear();
  dynamic_cast<Plate2*>(m_solver->FindPlate(m_corner.a))->AddSupports(NodeOf(m_corner.f.aInner));
  EXPECT_TRUE(handler.asked.empty());

  ContourFlangeStar* star = MakeStar();
  star->AddPosition(1, 1);
  ASSERT_NE(star->GetMasterPlane(), nullptr);
  handler.asked.clear();
  EXPECT_TRUE(star->AddSupports(star->GetMasterPlane()));
  EXPECT_EQ(handler.asked,
            (std::vector<std::pair<Plate2*, ContourFlange*>>{{nullptr, m_flange}}));
  m_solver->TestSetConfigureCallbackHandler(nullptr);
}

}  // namespace
}  // namespace solvertest
