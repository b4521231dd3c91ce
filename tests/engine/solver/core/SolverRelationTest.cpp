// Model relations on the faces of real bodies entering a real solver: each relation type becomes
// the bonds it stands for (or a queued relationship, rigid groups, fixed geometry), a distance
// relation drives the block's height through a solve that the body takes, and the relation's
// status and configured state are read back afterwards.
#include <cmath>
#include <string>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "SolverBlockTest.h"
#include "configure/base/ConfigureFoundData.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/structure/Relation.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/DirectedDistanceBond.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/PlanarAngleBond.h"
#include "solver/dimsys/TypedBond.h"

namespace {

using namespace solvertest;

constexpr double kHalfPi = 1.57079632679489661923;

// Face and Make build the model side, references and registered relations on the block's faces
// named by direction, while Held, TypesOf and NodeOf read back what the solver made of them. Make
// does not touch the solver, so a test decides itself when a relation is added, and with which
// options.
class SolverRelationTest : public SolverOnBlockTest {
 protected:
  void SetUp() override {
    SolverOnBlockTest::SetUp();
    m_volume = kwmtest::Volume(m_block);
  }
  // The reference to the block's face facing the direction.
  Reference* Face(const Vec& direction) {
    const LX_TAG_t face = FaceFacing(m_block, direction);
    // Reported without stopping, because a function that returns a value cannot hold a fatal
    // assertion; a test may therefore go on with a bad reference after the failure is logged.
    EXPECT_NE(face, 0);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Reference* reference = Reference::Create(m_session, face, nullptr, &result, nullptr);
    EXPECT_NE(reference, nullptr) << result;
    return reference;
  }
  // A direction may be listed more than once; Face then runs again for it, as in the distance from
  // top to bottom measured along the top.
  Relation* Make(ZEM::RelationType type, const std::vector<Vec>& faces, double value) {
    std::vector<Reference*> references;
    for (const Vec& direction : faces) references.push_back(Face(direction));
    auto* relation = new Relation(m_session, type, references);
    relation->RegisterWithInteraction();
    relation->SetValue(value);
    return relation;
  }
  // An empty result has two meanings: the relation is not in the solver, or it is held there
  // without bonds. Where the difference matters, check Held as well.
  std::vector<DimSysDType> TypesOf(Relation* relation) {
    std::vector<DimSysDType> types;
    if (SolverRelation* held = Held(relation))
      for (Bond* bond : held->GetBonds()) types.push_back(TypeOf(bond));
    return types;
  }
  // Null for a relation that was not added, whose adding failed, or that has been removed.
  SolverRelation* Held(Relation* relation) { return m_solver->GetSolverRelation(relation); }
  // If the bond gives no type, the check fails and the preset distance type is returned, so a
  // distance seen after such a failure means nothing.
  static DimSysDType TypeOf(Bond* bond) {
    DimSysDType type = DimSysDTypeDistance;
    EXPECT_TRUE(bond->GetDType(type));
    return type;
  }
  // Looks the node up where the measurement tests get or make it, so call it once a relation has
  // brought the face into the solver.
  Geometry* NodeOf(const Vec& direction) {
    return m_solver->FindGeometry(RefDefPair(FaceFacing(m_block, direction), nullptr), true);
  }

  double m_volume = 0.0;
};

TEST_F(SolverRelationTest, EachRelationTypeBecomesItsBonds) {
  // The expected bonds are listed in the order the solver makes them, since they are compared by
  // index. A fixed relation has an empty list because it marks the geometry itself as fixed and
  // bonds nothing.
  struct Case {
    const char* name;
    ZEM::RelationType type;
    std::vector<Vec> faces;
    double value;
    std::vector<DimSysDType> bonds;
  } cases[] = {
      {"distance", ZEM::RelationTypeDistance, {kTop, kBottom}, 40, {DimSysDTypeDistance}},
      {"parallel", ZEM::RelationTypeParallel, {kTop, kBottom}, 0, {DimSysDTypeParallel}},
      {"perpendicular",
       ZEM::RelationTypePerpendicular,
       {kTop, kRight},
       0,
       {DimSysDTypePerpendicular}},
      // The angle first, then its perpendiculars to the third geometry: (0, 2), (1, 2).
      {"planar angle",
       ZEM::RelationTypePlanarAngle,
       {kRight, kBack, kTop},
       kHalfPi,
       {DimSysDTypeAngle, DimSysDTypePerpendicular, DimSysDTypePerpendicular}},
      {"fixed", ZEM::RelationTypeFixed, {kBottom}, 0, {}},
  };
  // The cases share one solver, so the relations of earlier rows are still in it; each row looks
  // at the bonds of its own relation.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relation* relation = Make(c.type, c.faces, c.value);
    // Help data of the first reference goes onto the first bond only.
    const std::vector<double> where = {100, 30, 20};
    relation->SetReferenceHelpData(relation->GetReferences().front(),
                                   ZEM::ReferenceHelpDataTypePosition, &where);
    // Preset to failure so that success has to be written by the call.
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    ASSERT_TRUE(m_solver->AddRelation(relation, false, nullptr, &result));
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    SolverRelation* held = Held(relation);
    ASSERT_NE(held, nullptr);
    const std::vector<Bond*> bonds(held->GetBonds().begin(), held->GetBonds().end());
    ASSERT_EQ(bonds.size(), c.bonds.size());
    GeometryBase* first = NodeOf(c.faces.front());
    for (size_t i = 0; i < bonds.size(); ++i) {
      EXPECT_EQ(TypeOf(bonds[i]), c.bonds[i]) << i;
      EXPECT_TRUE(bonds[i]->DoesQSMNodeExist()) << i;
      auto* typed = dynamic_cast<TypedBond*>(bonds[i]);
      ASSERT_NE(typed, nullptr);
      // The planar angle is the telling row: the right face is in the angle bond and again in the
      // first perpendicular, yet just the angle bond may carry its help data.
      EXPECT_EQ(typed->DoesGeometryHaveHelpData(first), i == 0) << i;
    }
    EXPECT_TRUE(held->GetRigidGroups().empty());
    // The fixed relation has no bond to read a value from.
    if (!bonds.empty()) { EXPECT_NEAR(held->GetValue(), c.value, 1e-12); }
    if (c.type == ZEM::RelationTypePlanarAngle) {
      auto* angle = dynamic_cast<PlanarAngleBond*>(bonds[0]);
      ASSERT_NE(angle, nullptr);
      // Hides the node of the same name above; from here to the end of the block it is the
      // geometry list of the first perpendicular, the pair (0, 2).
      std::vector<GeometryBase*> first;
      std::vector<GeometryBase*> second;
      bonds[1]->GetGeoms(&first);
      bonds[2]->GetGeoms(&second);
      EXPECT_EQ(first, (std::vector<GeometryBase*>{NodeOf(kRight), NodeOf(kTop)}));
      EXPECT_EQ(second, (std::vector<GeometryBase*>{NodeOf(kBack), NodeOf(kTop)}));
      // A new value reaches the angle itself.
      EXPECT_TRUE(held->SetValue(1.0));
      EXPECT_NEAR(held->GetValue(), 1.0, 1e-12);
    }
    if (c.type == ZEM::RelationTypeFixed) { EXPECT_TRUE(NodeOf(kBottom)->IsFixed()); }
    // Added once: a second call changes nothing, whatever it asks.
    const size_t count = held->GetBonds().size();
    // The flag now asks for rigid groups where the first call asked for bonds. The relation keeps
    // its bonds and gains no groups, so changing the form means removing the relation first.
    ASSERT_TRUE(m_solver->AddRelation(relation, true, nullptr, &result));
    EXPECT_EQ(Held(relation), held);
    EXPECT_EQ(held->GetBonds().size(), count);
    EXPECT_TRUE(held->GetRigidGroups().empty());
  }
  // A distance between three geometries is measured along the third.
  Relation* directed = Make(ZEM::RelationTypeDistance, {kTop, kBottom, kTop}, 40);
  ASSERT_TRUE(m_solver->AddRelation(directed, false, nullptr, nullptr));
  ASSERT_EQ(Held(directed)->GetBonds().size(), 1u);
  EXPECT_NE(dynamic_cast<DirectedDistanceBond*>(Held(directed)->GetBonds().front()), nullptr);
  // The operation's new value and freedom reach the bond through the relation.
  ASSERT_TRUE(m_solver->SetRelationValue(directed, 30));
  EXPECT_NEAR(Held(directed)->GetValue(), 30, 1e-12);
  // Starts as true so that the false checked below has to come from the bond.
  bool rigid = true;
  ASSERT_TRUE(m_solver->SetRelationNonRigid(directed));
  ASSERT_TRUE(Held(directed)->GetBonds().front()->GetRigid(rigid));
  EXPECT_FALSE(rigid);
  // Nothing to bond: held with empty lists.
  auto* bare = new Relation(m_session, ZEM::RelationTypeDistance, 5.0);
  // The third constructor argument is a value here and not a list, so the relation has no
  // references. Adding it succeeds, although measuring a relation without references fails.
  bare->RegisterWithInteraction();
  ASSERT_TRUE(m_solver->AddRelation(bare, false, nullptr, nullptr));
  ASSERT_NE(Held(bare), nullptr);
  EXPECT_TRUE(Held(bare)->GetBonds().empty());
  EXPECT_FALSE(m_solver->SetRelationNonRigid(bare)) << "no bond to free";
  auto* unknown = new Relation(m_session, ZEM::RelationTypeDistance, 5.0);
  unknown->RegisterWithInteraction();
  EXPECT_FALSE(m_solver->SetRelationValue(unknown, 6.0)) << "not in the solver";
  EXPECT_FALSE(m_solver->SetRelationNonRigid(unknown));
  // Asking about a relation the solver does not hold returns false but leaves no error code,
  // unlike a bond that cannot be made, which sets one.
  EXPECT_EQ(m_solver->TestGetSolverResult(), 0);
  EXPECT_FALSE(m_solver->AddRelation(nullptr, false, nullptr, nullptr));
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), m_volume, 1e-6);
}

// The whole round for a driven dimension: announce the new value, add the relations, solve, apply
// the resulting transform to the body, then read the status back. A contradicting height is added
// at the end to see how a failed bond is reported.
TEST_F(SolverRelationTest, DistanceRelationDrivesTheHeightAndReportsItsStatus) {
  Relation* fixed = Make(ZEM::RelationTypeFixed, {kBottom}, 0);
  Relation* height = Make(ZEM::RelationTypeDistance, {kTop, kBottom}, 40);
  // Same faces and value as the height but kept out of the solver, to show what the status calls
  // answer for a relation they do not hold.
  Relation* never = Make(ZEM::RelationTypeDistance, {kTop, kBottom}, 40);
  // A relation measures itself in the model through the solver.
  double measured = 0.0;
  bool valid = false;
  EXPECT_TRUE(never->MeasureRelationValueAndValidate(measured, valid));
  EXPECT_TRUE(valid);
  EXPECT_NEAR(measured, 40, 1e-9);
  ZEM::SolveStatus status = ZEM::SolveStatusNone;
  // The call returns false and still writes a status, 1, so the output is meaningful even when the
  // relation is not in the solver.
  EXPECT_FALSE(m_solver->ComputeSolveStatus(never, status));
  EXPECT_EQ(status, 1);
  bool configured = true;
  // Here the call itself succeeds for a relation not in the solver, and the answer no is in the
  // output. The return value alone must not be read as configured.
  EXPECT_TRUE(m_solver->IsConfigured(never, configured));
  EXPECT_FALSE(configured);

  // The operation's new value makes the bond a driven, non-rigid dimension.
  height->SetValue(55);
  const double value = 55;
  // Done before the relation is added, because AddRelation makes the bond and the bond is expected
  // to be non-rigid from the start.
  m_solver->SetRelationEvaluated(height, &value);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  // Without the fixed bottom the new height could be met by moving either face, and the transform
  // expected of the top would not be determined.
  ASSERT_TRUE(m_solver->AddRelation(fixed, false, nullptr, &result));
  ASSERT_TRUE(m_solver->AddRelation(height, false, nullptr, &result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_EQ(Held(height)->GetBonds().size(), 1u);
  bool rigid = true;
  ASSERT_TRUE(Held(height)->GetBonds().front()->GetRigid(rigid));
  EXPECT_FALSE(rigid);
  ASSERT_EQ(m_solver->SolveSystem(nullptr), 1);

  Geometry* top = NodeOf(kTop);
  double m[4][4] = {};
  double v1 = 0.0;
  double v2 = 0.0;
  ASSERT_NE(Sys()->GetTransform(top, m, v1, v2), 0);
  // Element [2][3] is the shift along z: the height asked is 55 and the block is 40 high, which
  // leaves 15 for the top.
  EXPECT_NEAR(m[2][3], 15.0, 1e-9);
  // A return of 0 means that the geometry has no movement, so the matrix is of no use in that
  // case.
  EXPECT_EQ(Sys()->GetTransform(NodeOf(kBottom), m, v1, v2), 0) << "the fixed bottom stays";
  kwmtest::ChangeCall call;
  // Solving works out the movement but does not change the body; the top face is moved here by a
  // separate kernel call. The volume then grows from 240000 to 100 * 60 * 55 = 330000.
  call.Add(top->GetEntityTag(), kwmtest::Transform(kwmtest::Translation(0, 0, 15)));
  ASSERT_EQ(call.Run(), 0);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100 * 60 * 55, 1e-6);

  EXPECT_TRUE(m_solver->ComputeSolveStatus(height, status));
  EXPECT_EQ(status, 0) << "solved as asked";
  EXPECT_TRUE(m_solver->ComputeSolveStatus(fixed, status));
  EXPECT_TRUE(m_solver->IsConfigured(height, configured));

  // A second height the first contradicts: the status follows the solver's verdict on its bond.
  Relation* clash = Make(ZEM::RelationTypeDistance, {kTop, kBottom}, 70);
  ASSERT_TRUE(m_solver->AddRelation(clash, false, nullptr, nullptr));
  // The result is not checked, since 55 and 70 between the same two faces cannot both be met.
  m_solver->SolveSystem(nullptr);
  const int verdict = Sys()->GetStatus(Held(clash)->GetBonds().front());
  EXPECT_NE(verdict, 10) << "the two heights cannot both hold";
  m_solver->ComputeSolveStatus(clash, status);
  // The expected status is derived from the code the solver gave this bond, as the test does not
  // settle which code that is: 7 and 8 map to status 2, the rest to 1. A code of 10 was ruled out
  // above.
  EXPECT_EQ(status, verdict == 7 || verdict == 8 ? 2 : 1) << verdict;
}

// Asks the relation itself, without adding it to the fixture's solver. The block is 40 high, so a
// distance of 40 holds and one of 50 does not, and the unchanged volume shows that the question
// does not push the body towards the value.
TEST_F(SolverRelationTest, ARelationSolvedAloneTellsWhetherTheModelHoldsIt) {
  struct Case {
    const char* name;
    ZEM::RelationType type;
    std::vector<Vec> faces;
    double value;
    bool holds;
  } cases[] = {
      {"height as it is", ZEM::RelationTypeDistance, {kTop, kBottom}, 40, true},
      {"another height", ZEM::RelationTypeDistance, {kTop, kBottom}, 50, false},
      {"perpendicular sides", ZEM::RelationTypePerpendicular, {kTop, kRight}, 0, true},
      {"parallel sides", ZEM::RelationTypeParallel, {kTop, kRight}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relation* relation = Make(c.type, c.faces, c.value);
    // Starts as the opposite of the expected answer, so an output that is not written fails the
    // row.
    bool satisfied = !c.holds;
    ASSERT_TRUE(relation->IsSatisfied(satisfied));
    EXPECT_EQ(satisfied, c.holds);
  }
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), m_volume, 1e-6);
}

// Follows a coplanar relation through its two stages: AddRelation queues a relationship with the
// relation as owner, and ProcessListsForAddBonds later turns it into bonds that appear on that
// relation. The support check is made at both stages, on the queued relationship and on the
// finished bond.
TEST_F(SolverRelationTest, ModelCoplanarityIsQueuedAndItsBondsComeBackToTheRelation) {
  Relation* coplanar = Make(ZEM::RelationTypeCoPlanar, {kTop, kBottom}, 0);
  ASSERT_TRUE(m_solver->AddRelation(coplanar, false, nullptr, nullptr));
  EXPECT_TRUE(Held(coplanar)->GetBonds().empty()) << "the bonds come later";
  const std::vector<BRLRelationship>& queued = m_solver->TestGetRelationshipsToAdd();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].GetType(), BRLRelationshipTypeCoplanar);
  // The owner is an untyped pointer to the Object part. The cast must go through Object*, because
  // converting a Relation* straight to void* can give a different address when the base part does
  // not lie at the start.
  EXPECT_EQ(queued[0].GetOwner(), static_cast<void*>(static_cast<Object*>(coplanar)));
  EXPECT_EQ(queued[0].GetGeometries(),
            (std::vector<GeometryBase*>{NodeOf(kTop), NodeOf(kBottom)}));

  // Nothing collected its supports yet; once a geometry has, both tests name it alone.
  std::vector<GeometryBase*> flagged = {nullptr};
  EXPECT_FALSE(m_solver->AddingRelationshipBreaksAddSupports(queued, &flagged));
  EXPECT_EQ(flagged.size(), 1u) << "left alone";
  // Marks one of the two geometries, so that the checks below can show that the top is not named
  // along with it.
  NodeOf(kBottom)->SetSupportsAdded();
  // The list still holds the null from before. That it ends with the bottom alone shows that the
  // call empties the list when it has something to report.
  EXPECT_TRUE(m_solver->AddingRelationshipBreaksAddSupports(queued, &flagged));
  EXPECT_EQ(flagged, std::vector<GeometryBase*>{NodeOf(kBottom)});

  // Has to run before the relation's bonds are read; until then the relation is held with an empty
  // bond list.
  ASSERT_TRUE(m_solver->ProcessListsForAddBonds());
  EXPECT_TRUE(m_solver->TestGetRelationshipsToAdd().empty());
  ASSERT_FALSE(Held(coplanar)->GetBonds().empty());
  flagged.clear();
  EXPECT_TRUE(m_solver->AddingBondBreaksAddSupports(Held(coplanar)->GetBonds().front(), &flagged));
  EXPECT_EQ(flagged, std::vector<GeometryBase*>{NodeOf(kBottom)});
  EXPECT_TRUE(kwmtest::Valid(m_block));
}

TEST_F(SolverRelationTest, SymmetricRelationKeepsItsExtraPairsSymmetric) {
  // The pair naming one face twice keeps it on the plane.
  Relation* symmetric = Make(ZEM::RelationTypeSymmetric, {kRight, Vec(-1, 0, 0), kBack}, 0);
  const LX_TAG_t top = FaceFacing(m_block, kTop);
  // A face that mirrors onto itself must lie in the mirror plane, so this pair becomes a
  // coincidence between the top and the third reference, the back face, and not a second symmetric
  // bond. The faces stand at right angles in the block, which does no harm as nothing is solved
  // here.
  const SolverRelation::SymmetricPairs pairs = {{{top, nullptr}, {top, nullptr}}};
  ASSERT_TRUE(m_solver->AddRelation(symmetric, false, &pairs, nullptr));
  SolverRelation* held = Held(symmetric);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetAdditionalSymmetricEntityPairs(), pairs);
  const std::vector<Bond*> bonds(held->GetBonds().begin(), held->GetBonds().end());
  ASSERT_EQ(bonds.size(), 2u);
  EXPECT_EQ(TypeOf(bonds[0]), DimSysDTypeSymmetric);
  EXPECT_EQ(TypeOf(bonds[1]), DimSysDTypeCoincident);
  std::vector<GeometryBase*> geometries;
  bonds[1]->GetGeoms(&geometries);
  EXPECT_EQ(geometries, (std::vector<GeometryBase*>{NodeOf(kTop), NodeOf(kBack)}));
  EXPECT_TRUE(kwmtest::Valid(m_block));
}

TEST_F(SolverRelationTest, RadiusAndCoincidenceOfATorusTakeTheirOwnKinds) {
  const LX_TAG_t torus = Seen(fx::Torus(10, 2));
  const LX_TAG_t holed = Seen(fx::BlockWithHole(40, 40, 10, 3));
  const LX_TAG_t ring = fx::FaceOfClass(torus, LX_CLASS_torus);
  ASSERT_NE(ring, 0);
  LX_TAG_t circle = 0;
  // Keeps the last match; the circles at the two ends of the hole share one axis, so either will
  // serve.
  for (LX_TAG_t edge : fx::Edges(holed))
    if (LXUtils().EntityAskGeometryClass(edge) == 3002) circle = edge;
  ASSERT_NE(circle, 0);
  Relation* radius = MakeOn(ZEM::RelationTypeRadius, {ring});
  ASSERT_TRUE(m_solver->AddRelation(radius, false, nullptr, nullptr));
  // A torus has two radii, and a radius relation takes the major one, 10 here, not the minor 2.
  EXPECT_EQ(TypesOf(radius), std::vector<DimSysDType>{DimSysDTypeMajorRadius});
  // Both axes along z: a plain coincidence, in either order.
  for (const std::vector<LX_TAG_t>& order :
       {std::vector<LX_TAG_t>{ring, circle}, std::vector<LX_TAG_t>{circle, ring}}) {
    Relation* coincident = MakeOn(ZEM::RelationTypeCoincident, order);
    ASSERT_TRUE(m_solver->AddRelation(coincident, false, nullptr, nullptr));
    EXPECT_EQ(TypesOf(coincident), std::vector<DimSysDType>{DimSysDTypeCoincident});
  }
  EXPECT_TRUE(kwmtest::Valid(torus));
  EXPECT_TRUE(kwmtest::Valid(holed));
}

TEST_F(SolverRelationTest, TorusAndCircleCoincideAroundTheSpineOnlyPastFortyFiveDegrees) {
  const LX_TAG_t torus = Seen(fx::Torus(10, 2));
  const LX_TAG_t ring = fx::FaceOfClass(torus, LX_CLASS_torus);
  const struct {
    double degrees;
    DimSysDType expected;
  } rows[] = {{30, DimSysDTypeCoincident}, {60, DimSysDTypeCoincidentAroundSpine}};
  // A block turned by 30 degrees stays under the 45 degree limit and keeps the plain coincidence;
  // one turned by 60 is past it and gets the bond around the spine.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.degrees);
    // The holed block turned about x: its circles' axes leave the torus's by the angle.
    const LX_TAG_t holed = fx::BlockWithHole(40, 40, 10, 3);
    TurnAboutX(holed, row.degrees);
    Seen(holed);
    LX_TAG_t circle = 0;
    for (LX_TAG_t edge : fx::Edges(holed))
      if (LXUtils().EntityAskGeometryClass(edge) == 3002) circle = edge;
    ASSERT_NE(circle, 0);
    for (const std::vector<LX_TAG_t>& order :
         {std::vector<LX_TAG_t>{ring, circle}, std::vector<LX_TAG_t>{circle, ring}}) {
      Relation* coincident = MakeOn(ZEM::RelationTypeCoincident, order);
      ASSERT_TRUE(m_solver->AddRelation(coincident, false, nullptr, nullptr));
      EXPECT_EQ(TypesOf(coincident), std::vector<DimSysDType>{row.expected});
      std::vector<GeometryBase*> geometries;
      for (LX_TAG_t entity : order)
        geometries.push_back(m_solver->FindGeometry({entity, nullptr}, true));
      // The type is also worked out from the nodes alone, in the same order, and has to agree with
      // the bond just made. The preset distance is neither expected answer, so it must be
      // overwritten.
      DimSysDType type = DimSysDTypeDistance;
      EXPECT_TRUE(
          Solver::GetDimSysDTypeForRelationType(ZEM::RelationTypeCoincident, type, geometries));
      EXPECT_EQ(type, row.expected);
    }
    EXPECT_TRUE(kwmtest::Valid(holed));
  }
  EXPECT_TRUE(kwmtest::Valid(torus));
}

// A relation reads an axis against the plane itself (a parallel hole runs along a side face,
// a perpendicular one crosses the top), a bond against the plane's normal: the bond takes the
// other kind, and the relations, which the block satisfies, solve as a well-defined system.
TEST_F(SolverRelationTest, AnAxisAgainstAPlaneKeepsTheRelationsMeaning) {
  const LX_TAG_t holed = Seen(fx::BlockWithHole(40, 40, 10, 3));
  const LX_TAG_t hole = fx::FaceOfClass(holed, LX_CLASS_cyl);
  ASSERT_NE(hole, 0);
  LXUtils lx;
  std::vector<LX_TAG_t> sides, caps;
  // Sorts the flat faces by their normals: those along z, which the hole crosses, are the caps,
  // and the others, which it runs beside, are the sides. The cylinder is skipped by its class.
  for (LX_TAG_t face : fx::Faces(holed)) {
    Vec point;
    Dir normal;
    if (lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                           nullptr, nullptr) != LX_CLASS_plane)
      continue;
    (Dir::IsParallel(normal, Dir::ZAxis()) ? caps : sides).push_back(face);
  }
  ASSERT_TRUE(sides.size() >= 2 && caps.size() == 2);
  // The hole's axis is (0, 0, 1). A side face has a level normal such as (1, 0, 0), so a hole
  // parallel to that face is perpendicular to its normal; a cap's normal lies along the axis, so a
  // perpendicular hole gives a parallel bond. Between two planes both readings agree and the type
  // stays, as the last row shows.
  struct Case {
    ZEM::RelationType type;
    std::vector<LX_TAG_t> entities;
    DimSysDType bond;
  } cases[] = {
      {ZEM::RelationTypeParallel, {hole, sides[0]}, DimSysDTypePerpendicular},
      {ZEM::RelationTypeParallel, {sides[1], hole}, DimSysDTypePerpendicular},
      {ZEM::RelationTypePerpendicular, {hole, caps[0]}, DimSysDTypeParallel},
      {ZEM::RelationTypeParallel, {caps[1], caps[0]}, DimSysDTypeParallel},
  };
  for (const Case& c : cases) {
    Relation* relation = MakeOn(c.type, c.entities);
    ASSERT_TRUE(m_solver->AddRelation(relation, false, nullptr, nullptr));
    EXPECT_EQ(TypesOf(relation), std::vector<DimSysDType>{c.bond}) << c.type;
  }
  // The four relations are solved together, so a bond of the wrong kind would contradict the
  // block's real shape and show up here.
  EXPECT_EQ(m_solver->SolveSystem(nullptr), 1);
  EXPECT_TRUE(kwmtest::Valid(holed));
  // The block less the hole of radius 3 and depth 10: 16000 - 90 pi, about 15717.26.
  EXPECT_NEAR(kwmtest::Volume(holed), 40.0 * 40 * 10 - 3.14159265358979323846 * 9 * 10, 1e-6);
}

TEST_F(SolverRelationTest, RelationsAddedAsRigidGroupsMakeNoBonds) {
  Relation* distance = Make(ZEM::RelationTypeDistance, {kTop, kBottom}, 40);
  // The second argument asks for rigid groups in place of bonds; with false the same relation gets
  // one distance bond.
  ASSERT_TRUE(m_solver->AddRelation(distance, true, nullptr, nullptr));
  EXPECT_TRUE(Held(distance)->GetBonds().empty());
  EXPECT_EQ(Held(distance)->GetRigidGroups().size(), 1u);
  EXPECT_TRUE(Held(distance)->IsAddedAsRigidGroups());
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), m_volume, 1e-6);
}

TEST_F(SolverRelationTest, TangencyAlongAnEdgeAndModelSimilarityAreQueued) {
  struct Case {
    const char* name;
    ZEM::RelationType type;
    std::vector<Vec> faces;
    std::vector<DimSysDType> bonds;
    // The relationship queued for the auto-constrain module, -1 for none.
    int queued;
  } cases[] = {
      // Faces meeting at an edge, neither of a profile: left to the auto-constrain module.
      {"tangent at the edge", ZEM::RelationTypeTangent, {kTop, kRight}, {},
       BRLRelationshipTypeTangentAtEdge},
      {"tangent apart", ZEM::RelationTypeTangent, {kTop, kBottom}, {DimSysDTypeTangent}, -1},
      {"similar", ZEM::RelationTypeSimilar, {kTop, kBottom}, {}, BRLRelationshipTypeSimilar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relation* relation = Make(c.type, c.faces, 0);
    ASSERT_TRUE(m_solver->AddRelation(relation, false, nullptr, nullptr));
    // Read before the queue is processed, so a queued relation still has no bonds here.
    EXPECT_EQ(TypesOf(relation), c.bonds);
    const std::vector<BRLRelationship>& queued = m_solver->TestGetRelationshipsToAdd();
    ASSERT_EQ(queued.size(), c.queued < 0 ? 0u : 1u);
    if (c.queued >= 0) {
      EXPECT_EQ(queued[0].GetType(), c.queued);
      EXPECT_EQ(queued[0].GetOwner(), static_cast<void*>(static_cast<Object*>(relation)));
    }
    // Empties the queue before the next row; an entry left over from the tangency at the edge
    // would spoil the count of the row after it.
    ASSERT_TRUE(m_solver->ProcessListsForAddBonds());
  }
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), m_volume, 1e-6);
}

TEST_F(SolverRelationTest, AMemberItsClassLetsGoIsBondedOnItsOwn) {
  // Three boss tops at z = 34 in one same-plane class; the relation holds the class's head
  // perpendicular to the block's side.
  const LX_TAG_t bosses = Seen(fx::BlockWithBossRow(3, 20, 3, 4, 30));
  std::vector<LX_TAG_t> tops;
  // The bosses stand 20 apart, so the tops are looked up near x = 10, 30 and 50.
  for (int i = 0; i < 3; ++i) tops.push_back(kwmtest::FaceNear(bosses, 10 + 20 * i, 20, 34));
  // Made for its references to the three tops and not added to the solver.
  Relation* unused = MakeOn(ZEM::RelationTypeParallel, tops);
  // The order of the tops is kept, so members[2] is the reference to tops[2] further down.
  std::vector<Object*> members(unused->GetReferences().begin(), unused->GetReferences().end());
  EquivalenceClass* plane =
      EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane, members);
  ASSERT_NE(plane, nullptr);
  // The head has to be made before it can be fetched. The relations below name the class through
  // this reference, not through one of the tops.
  plane->MakeHeadReference();
  Reference* head = plane->GetHeadReference();
  ASSERT_NE(head, nullptr);
  const LX_TAG_t side = FaceFacing(bosses, kRight);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Reference* sideReference = Reference::Create(m_session, side, nullptr, &result, nullptr);
  ASSERT_NE(sideReference, nullptr);
  auto* perpendicular =
      new Relation(m_session, ZEM::RelationTypePerpendicular, {head, sideReference});
  perpendicular->RegisterWithInteraction();
  FoundData* record = FoundData::Create(m_session, ZEM::FoundDataTypeEquivalenceClass,
                                        ZEM::FoundDataStateApply, plane, 0, true);
  ASSERT_NE(record, nullptr);
  // The record applies the class as a whole, while this one member is relaxed out of it. The state
  // is set before the class enters the solver, which has to see it when it takes the class in.
  ASSERT_TRUE(record->SetMemberState(members[2], ZEM::FoundDataStateRelax, &result)) << result;
  // The class is in the solver before relations on it are.
  ConfigureFoundData datum(ConfigureFoundDataTypeEquivalenceClass, plane, false, false, 0);
  ASSERT_TRUE(m_solver->AddFoundData(datum, &result));
  // The class leaves the member out of the solve: its bond cannot be made, and the relation is
  // not kept.
  Relation* early = new Relation(m_session, ZEM::RelationTypePerpendicular, {head, sideReference});
  early->RegisterWithInteraction();
  EXPECT_FALSE(m_solver->AddRelation(early, false, nullptr, nullptr));
  EXPECT_EQ(Held(early), nullptr);
  EXPECT_EQ(m_solver->TestGetSolverResult(), 94);
  // Clears the 94 so that the code printed if the next AddRelation fails is not the one left by
  // this expected failure.
  m_solver->TestResetSolverResult();
  // Once its face is in the solve, as the rest of the model is, the member is bonded.
  Geometry* loose = m_solver->FindGeometry({tops[2], nullptr}, true);
  ASSERT_NE(loose, nullptr);
  // The geometry exists but has no node in the solver, which is why the member could not be bonded
  // a moment ago.
  EXPECT_FALSE(loose->DoesQSMNodeExist());
  ASSERT_TRUE(loose->AddToQSM());

  ASSERT_TRUE(m_solver->AddRelation(perpendicular, false, nullptr, nullptr))
      << m_solver->TestGetSolverResult();
  const std::vector<Bond*> bonds(Held(perpendicular)->GetBonds().begin(),
                                 Held(perpendicular)->GetBonds().end());
  // One bond for the class and one for the member it let go; the second joins the third top itself
  // to the side.
  ASSERT_EQ(bonds.size(), 2u);
  std::vector<GeometryBase*> geometries;
  bonds[1]->GetGeoms(&geometries);
  EXPECT_EQ(TypeOf(bonds[1]), DimSysDTypePerpendicular);
  EXPECT_EQ(geometries,
            (std::vector<GeometryBase*>{m_solver->FindGeometry({tops[2], nullptr}, true),
                                        m_solver->FindGeometry({side, nullptr}, true)}));
  EXPECT_TRUE(kwmtest::Valid(bosses));
}

TEST_F(SolverRelationTest, RemovingARelationTakesItsBondsOutOnceAndRigidGroupsNameTheirRelation) {
  Relation* height = Make(ZEM::RelationTypeDistance, {kTop, kBottom}, 40);
  Relation* never = Make(ZEM::RelationTypeDistance, {kTop, kBottom}, 40);
  ASSERT_TRUE(m_solver->AddRelation(height, false, nullptr, nullptr));
  ASSERT_EQ(Held(height)->GetBonds().size(), 1u);
  // Kept past the removal: the Bond object is still read afterwards, so removing the relation may
  // take away its node but must not destroy the bond.
  Bond* bond = Held(height)->GetBonds().front();
  ASSERT_TRUE(bond->DoesQSMNodeExist());
  // Removing a relation that is not held counts as success, and so does removing one twice. The
  // return value does not tell whether anything was taken out.
  EXPECT_TRUE(m_solver->RemoveRelation(never)) << "never added";
  EXPECT_TRUE(m_solver->RemoveRelation(height));
  EXPECT_EQ(Held(height), nullptr);
  EXPECT_FALSE(bond->DoesQSMNodeExist());
  const size_t left = m_solver->TestGetSolverRelations().size();
  EXPECT_TRUE(m_solver->RemoveRelation(height)) << "twice";
  EXPECT_EQ(m_solver->TestGetSolverRelations().size(), left);

  // Two relations held as rigid groups, one with bonds: each group names its own relation.
  Relation* first = Make(ZEM::RelationTypeDistance, {kTop, kBottom}, 40);
  Relation* second = Make(ZEM::RelationTypeParallel, {kRight, Vec(-1, 0, 0)}, 0);
  ASSERT_TRUE(m_solver->AddRelation(first, true, nullptr, nullptr));
  ASSERT_TRUE(m_solver->AddRelation(second, true, nullptr, nullptr));
  ASSERT_TRUE(m_solver->AddRelation(never, false, nullptr, nullptr));
  std::map<RigidGroup*, Relation*> groups{{nullptr, nullptr}};
  m_solver->PopulateRelationsOfRigidGroups(groups);
  ASSERT_EQ(groups.size(), 2u) << "cleared first; the bonded relation has none";
  // Each group is the key and its relation the value, so a group reported by the solver can be
  // traced back to the relation that caused it.
  EXPECT_EQ(groups.at(Held(first)->GetRigidGroups().front()), first);
  EXPECT_EQ(groups.at(Held(second)->GetRigidGroups().front()), second);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), m_volume, 1e-6);
}

TEST_F(SolverRelationTest, RelationSubtypesOutsideTheThreeCountAsTheBoundary) {
  // The first column is a plain number because 3, 7 and -1 are not among the three kinds that are
  // told apart; they are cast at the call.
  const std::pair<int, ZEM::RelationSubtype> table[] = {
      {0, ZEM::RelationSubtypeBoundary}, {1, ZEM::RelationSubtypeCentre},
      {2, ZEM::RelationSubtypeAxis},     {3, ZEM::RelationSubtypeBoundary},
      {7, ZEM::RelationSubtypeBoundary}, {-1, ZEM::RelationSubtypeBoundary}};
  for (const auto& [given, expected] : table)
    EXPECT_EQ(Solver::NormaliseRelationSubtype(static_cast<ZEM::RelationSubtype>(given)), expected)
        << given;
  // A height whose top reference carries subtype 7 is bonded on the faces themselves.
  Relation* height = Make(ZEM::RelationTypeDistance, {kTop, kBottom}, 40);
  ASSERT_TRUE(height->SetRelationSubtype(height->GetReferences()[0],
                                         static_cast<ZEM::RelationSubtype>(7), false));
  ASSERT_TRUE(m_solver->AddRelation(height, false, nullptr, nullptr));
  ASSERT_EQ(Held(height)->GetBonds().size(), 1u);
  std::vector<GeometryBase*> geometries;
  Held(height)->GetBonds().front()->GetGeoms(&geometries);
  EXPECT_EQ(geometries, (std::vector<GeometryBase*>{NodeOf(kTop), NodeOf(kBottom)}));
  EXPECT_TRUE(kwmtest::Valid(m_block));
}

// A plane surface through z = 50 with the normal.
LX_TAG_t PlaneAt50(double nz) {
  LX_PLANE_sf_t sf{fx::Axes(fx::Vec(0, 0, 50), fx::Vec(0, 0, nz), fx::Vec(1, 0, 0))};
  // Stays 0 if the kernel refuses the plane, which the check below reports. The sign of nz decides
  // which way the plane faces.
  LX_TAG_t plane = 0;
  EXPECT_EQ(LX_PLANE_create(&sf, &plane), 0);
  return plane;
}

TEST_F(SolverRelationTest, AHalfSpaceFlagTurnsWhenTheReplacementFacesTheOtherWay) {
  const LX_TAG_t top = FaceFacing(m_block, kTop);
  const LX_TAG_t side = FaceFacing(m_block, kRight);
  const LX_TAG_t down = PlaneAt50(-1);
  const LX_TAG_t up = PlaneAt50(1);
  // Both flags are carried from call to call and are turned over, not set. After the first turn,
  // true therefore means that the later calls left the flag alone.
  bool first = false;
  bool second = false;
  m_solver->ToggleHalfSpaceForReplacement(top, side, 0, 0, &first, &second);
  EXPECT_FALSE(first) << "no lookup, no replacement";
  // Passed by raw pointer and not deleted here. Entries added to it later take effect at the next
  // call, because the solver reads this same object.
  auto* lookup = new ReplacementLookup();
  m_solver->SetReplacementLookup(lookup);
  m_solver->ToggleHalfSpaceForReplacement(top, side, 0, 0, &first, &second);
  EXPECT_FALSE(first) << "the top is not replaced";
  // The top faces (0, 0, 1) and its replacement (0, 0, -1), which is opposite and turns the flag.
  // The side faces (1, 0, 0) and its replacement (0, 0, 1); at right angles neither is the reverse
  // of the other, so that flag stays.
  lookup->TestAddReplacement(top, down);
  lookup->TestAddReplacement(side, up);
  m_solver->ToggleHalfSpaceForReplacement(top, side, 0, 0, &first, &second);
  EXPECT_TRUE(first) << "turned over";
  EXPECT_FALSE(second);
  m_solver->ToggleHalfSpaceForReplacement(top, side, 0, 1, &first, &second);
  EXPECT_FALSE(second) << "the side against a plane at right angles";
  // Takes the place of the earlier entry for the top; had the downward plane still counted, the
  // flag would turn back to false.
  lookup->TestAddReplacement(top, up);
  m_solver->ToggleHalfSpaceForReplacement(top, side, 0, 0, &first, &second);
  EXPECT_TRUE(first) << "the same way: unchanged";
  // These two planes face opposite ways, so a turn would be due if the key were a face. The flag
  // stays because the key is a bare surface.
  lookup->TestAddReplacement(down, up);
  m_solver->ToggleHalfSpaceForReplacement(down, side, 0, 0, &first, &second);
  EXPECT_TRUE(first) << "a geometry entity is no face";
  m_bodies.push_back(up);
  m_bodies.push_back(down);
  EXPECT_TRUE(kwmtest::Valid(m_block));
}

}  // namespace
