// The blend-radius operation on real filleted blocks: the chains it edits, the radius it keeps,
// which unders it holds, what it hands to the solver, and the edit it makes.
#include <array>
#include <cmath>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/identify/BlendAttributeData.h"
#include "model/base/Part.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/Geometry.h"
#include "solver/operations/BlendRadiusOp.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Tests the blend-radius operation at three depths: questions put to the operation itself, its
// data handed to a bare solver, and complete edits run either as a one-shot Update or as a session
// drag. Complete edits are judged by closed-form volumes, so a wrong radius, a moved neighbour or
// a missed corner shows up as a number. The fixture owns the bodies given to Keep() and holds one
// operation at a time, which Operation() replaces. The session drags use the session's own
// operations manager instead, because its configure, start, step and update calls work on that
// one.
constexpr double kPi = 3.14159265358979323846;

// The 10 x 20 x 30 block whose edge along x at y = 0, z = 30 is rounded by the radius.
double FilletedBlockVolume(double radius) {
  // In section the round removes a square of side r less a quarter disc, r^2 (1 - pi / 4), along
  // the 10 of the edge. For r = 2 that is about 8.58, leaving 5991.42.
  return 10.0 * 20.0 * 30.0 - 10.0 * radius * radius * (1.0 - kPi / 4.0);
}

// The 100 x 60 x 40 block rounded by 5 on its vertical edges (one of them by `vertical`), then by
// `top` along its top outline. The vertical rounds take a quarter of R^2 (1 - pi / 4) over the
// height; the top round its section along the straight runs and, by Pappus, a quarter turn around
// each corner.
double RoundedBlockVolume(double top, double vertical = 5) {
  // The section is the area the top round cuts away, for example 9 * 0.2146 = 1.93 for a radius of
  // 3.
  const double corner = 1 - kPi / 4, section = top * top * corner;
  // Measured from the centre of the arc, the centroid of the removed area lies at top / (6 *
  // corner). Subtracting top measures it from the side face instead, and the result is negative
  // because the centroid lies inside: for 3 it is 2.33 - 3 = -0.67, so around a round of 5 it
  // travels on a radius of 4.33.
  const double centroid = top / (6 * corner) - top;  // beyond the vertical round's radius
  // With all rounds at 5 the straight runs are 100 - 10 and 60 - 10, each twice, so 280 in all.
  // Shrinking one round to 4 lengthens the two runs that meet there by 1 each, giving 282.
  const double runs = 2 * 90 + 2 * 50 + 2 * (5 - vertical);
  // A quarter turn at each corner: three on the rounds of 5 and one on the round that may differ.
  const double turns = kPi / 2 * (3 * (5 + centroid) + (vertical + centroid));
  return 240000.0 - 40 * (3 * 25 + vertical * vertical) * corner - section * (runs + turns);
}

// Starts each test with a block rounded by 2, its cylinder and the two faces the cylinder rounds
// between. Tests needing another shape add it through Keep() and leave this one alone.
class BlendRadiusOpTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = Keep(fx::FilletedBlock(2));
    m_blend = fx::FaceOfClass(m_body, LX_CLASS_cyl);
    ASSERT_NE(m_blend, 0);
    // Later tests compare whole lists with m_unders, so the operation has to report the unders in
    // the order of this query.
    ASSERT_TRUE(m_session->EntityGetBlendUndersWithMutuallyDependent(m_blend, m_unders));
    ASSERT_EQ(m_unders.size(), 2u);
  }
  void TearDown() override {
    // The manager was given a pointer to m_operations, so it goes first. The operations go before
    // the bodies whose faces they edit, and the bodies go before the base class tears down.
    m_manager.reset();
    m_operations.Clear();
    for (int32_t body : m_bodies) m_lx.EntityDelete(body);
    ReferenceSessionTest::TearDown();
  }
  // Takes over the deletion of the body, which happens in TearDown, and makes it a part of the
  // session so that operations can work on it.
  int32_t Keep(int32_t body) {
    EXPECT_NE(body, 0);
    m_bodies.push_back(body);
    Part::Create(m_session, {ZEMBody(body)});
    return body;
  }
  // Clearing first makes the new operation number 0, and it also means that a reference from an
  // earlier call must not be used after this one. A null radius leaves the operation with the
  // radius found on the model.
  BlendRadiusOp& Operation(const std::vector<int32_t>& faces, const double* radius) {
    m_operations.Clear();
    m_operations.CreateSolverBlendRadiusOperation(m_session, faces, radius);
    return *static_cast<BlendRadiusOp*>(m_operations.GetOperation(0));
  }
  // Meant for cylinders: on a torus the same output is the major radius, so tests that need the
  // tube's radius read the minor one themselves. The result stays 0 if nothing is written.
  double RadiusOf(int32_t face) {
    double radius = 0;
    m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, &radius, nullptr, nullptr,
                         nullptr, nullptr);
    return radius;
  }
  // Returns the first match, or 0 when there is none. On the rounded block the radius alone tells
  // the vertical rounds (5) from the top ones (3).
  int32_t CylinderOfRadius(int32_t body, double radius) {
    for (int32_t face : fx::Faces(body))
      if (m_lx.TopolAskGeometryClass(face) == LX_CLASS_cyl && std::abs(RadiusOf(face) - radius) < 1e-9)
        return face;
    return 0;
  }
  // Keeps the order of the pairs and expects the second half of each to be null, so that dropping
  // it loses nothing.
  static std::vector<int32_t> Tags(const std::vector<RefDefPair>& pairs) {
    std::vector<int32_t> tags;
    for (const RefDefPair& pair : pairs) {
      EXPECT_EQ(pair.second, nullptr);
      tags.push_back(pair.first);
    }
    return tags;
  }

  std::vector<int32_t> m_bodies;
  int32_t m_body = 0;
  int32_t m_blend = 0;
  std::vector<int32_t> m_unders;
  OperationsManager m_operations;
  // Points at m_operations, so it has to be reset before the operation it was built on is
  // replaced.
  std::unique_ptr<ConfigureManager> m_manager;
};

TEST_F(BlendRadiusOpTest, EditsEachChainOnceAndKeepsItsRadius) {
  // The same face given twice must still give one chain.
  BlendRadiusOp& op = Operation({m_blend, m_blend}, nullptr);
  EXPECT_EQ(op.GetType(), ZEM::OperationTypeBlendRadius);
  EXPECT_TRUE(op.GetBlendRadiusChange());
  EXPECT_TRUE(m_operations.AnyOperationChangesBlendRadius());
  EXPECT_EQ(op.GetBlendFaces(), std::vector<int32_t>{m_blend});
  // Starts at a value no radius can have, so an output left unwritten would show.
  double value = -1;
  EXPECT_EQ(op.GetNewValue(value), ZEM::ResultTypeSuccess);
  EXPECT_DOUBLE_EQ(value, 2.0) << "the current radius without a given one";
  EXPECT_EQ(op.SetNewValue(3.5), ZEM::ResultTypeSuccess);
  EXPECT_EQ(op.GetNewValue(value), ZEM::ResultTypeSuccess);
  EXPECT_DOUBLE_EQ(value, 3.5);

  std::vector<RefDefPair> seeds;
  op.GetSeedData(seeds);
  EXPECT_EQ(Tags(seeds), std::vector<int32_t>{m_blend});
  // The 7 is there to show that the operation's faces are appended to the list.
  std::vector<int32_t> faces{7};
  EXPECT_TRUE(op.GetOperationFaces(faces));
  EXPECT_EQ(faces, (std::vector<int32_t>{7, m_blend}));
  // The entries 1 and 2 must be gone afterwards: the operation empties this set, it does not add
  // to it.
  std::set<int32_t> blends, others{1, 2};
  op.GetBlendData(blends, others);
  EXPECT_EQ(blends, std::set<int32_t>{m_blend});
  EXPECT_TRUE(others.empty());
  EXPECT_TRUE(m_operations.IsEntityBeingEditedAsBlend(m_blend));
  EXPECT_FALSE(m_operations.IsEntityBeingEditedAsBlend(m_unders[0]));
  std::vector<int32_t> controlled{m_blend};
  op.GetBlendsForRadiusChangeBehaviourControl(controlled);
  EXPECT_EQ(controlled, std::vector<int32_t>{m_blend}) << "a cylinder listed once";

  // A given radius wins over the 2 measured on the model.
  const double given = 1.25;
  EXPECT_EQ(Operation({m_blend}, &given).GetNewValue(value), ZEM::ResultTypeSuccess);
  EXPECT_DOUBLE_EQ(value, 1.25);
  // Neither faces nor a radius: nothing to read.
  BlendRadiusOp& empty = Operation({}, nullptr);
  EXPECT_TRUE(empty.GetBlendFaces().empty());
  // A failed read still writes 0 over the 1.25 left from before. Setting a value afterwards is
  // enough to make the operation readable, even without faces.
  EXPECT_EQ(empty.GetNewValue(value), ZEM::ResultTypeFailure);
  EXPECT_EQ(value, 0.0);
  EXPECT_EQ(empty.SetNewValue(4.0), ZEM::ResultTypeSuccess);
  EXPECT_EQ(empty.GetNewValue(value), ZEM::ResultTypeSuccess);
  EXPECT_EQ(value, 4.0);
}

TEST_F(BlendRadiusOpTest, UndersAreHeldUnlessTheBlendsBehaviourLetsThemMove) {
  // Pairs a behaviour stored on the blend with whether the operation should then list the unders
  // as fixed. Both Blend and Unders take them off that list, yet in the drag test further down
  // Unders still keeps them in place, so "held" here speaks of this operation's list alone.
  struct Case {
    ZEM::BlendRadiusChangeBehaviourType stored;
    bool held;
  };
  const Case cases[] = {{ZEM::BlendRadiusChangeBehaviourTypeNone, true},
                        {ZEM::BlendRadiusChangeBehaviourTypeBlend, false},
                        {ZEM::BlendRadiusChangeBehaviourTypeUnders, false}};
  // The automatic choice is off, which leaves the stored behaviour as the thing that varies
  // between the cases.
  m_session->SetBlendRadiusChangeBehaviourAutomaticType(
      ZEM::BlendRadiusChangeBehaviourAutomaticTypeOff);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(BlendAttributeData(m_session, m_blend).SetRadiusChangeBehaviourType(c.stored));
    BlendRadiusOp& op = Operation({m_blend}, nullptr);
    // Asked before the control data is built, the operation holds both unders in all three cases.
    // Only BuildBlendRadiusChangeData below makes the stored behaviour count.
    std::vector<RefDefPair> fixed;
    op.GetRefDefPairsToFix(fixed);
    EXPECT_EQ(Tags(fixed), m_unders) << "planes under the blend, before any control";
    m_manager = std::make_unique<ConfigureManager>(m_session, nullptr, &m_operations, nullptr);
    ASSERT_TRUE(m_manager->BuildBlendRadiusChangeData());
    // Emptied so that the second answer stands on its own and holds nothing from the first call.
    fixed.clear();
    op.GetRefDefPairsToFix(fixed);
    EXPECT_EQ(Tags(fixed), c.held ? m_unders : std::vector<int32_t>{});
    EXPECT_EQ(op.TestGetFreeUnders().size(), c.held ? 0u : 2u);
    for (int32_t under : m_unders) EXPECT_EQ(op.ShouldFixUnder(under), c.held);
    EXPECT_FALSE(op.ShouldFixUnder(m_blend)) << "a face of the operation is never held";
    // Released before the next round, where Operation() clears the operation this manager was
    // built on.
    m_manager.reset();
  }
}

TEST_F(BlendRadiusOpTest, TheFirstBlendMakesTheRadiusDimensionOnce) {
  Solver solver(m_session, nullptr, false, 510301);
  const double radius = 3;
  BlendRadiusOp& op = Operation({m_blend}, &radius);
  // The 99 and 98 are markers: both must survive a call for a face that is not one of the
  // operation's blends.
  std::vector<int32_t> unders{99}, fixed{98};
  // A face the operation does not edit changes nothing.
  op.AddBlendRadiusData(&solver, m_unders[0], unders, fixed);
  EXPECT_EQ(unders, std::vector<int32_t>{99});
  EXPECT_EQ(fixed, std::vector<int32_t>{98});
  EXPECT_EQ(op.TestGetRadiusDimension(), nullptr);

  // Only this list is emptied. The 98 stays in fixed, and since fixed then comes back equal to the
  // unders, that list is replaced and not extended.
  unders.clear();
  m_operations.AddBlendRadiusOpDataForBlend(&solver, m_blend, unders, fixed);
  EXPECT_EQ(unders, m_unders);
  EXPECT_EQ(fixed, m_unders);
  EXPECT_EQ(op.TestGetProcessedBlends(), std::set<int32_t>{m_blend});
  Bond* dimension = op.TestGetRadiusDimension();
  ASSERT_NE(dimension, nullptr);
  double value = 0;
  ASSERT_TRUE(dimension->GetValue(value));
  // The dimension starts at the radius that was given, 3, and not at the 2 on the model.
  EXPECT_DOUBLE_EQ(value, 3.0);
  std::vector<GeometryBase*> geometries;
  dimension->GetGeoms(&geometries);
  // One geometry means that the dimension measures the blend's own radius and not a distance
  // between two faces.
  ASSERT_EQ(geometries.size(), 1u);
  EXPECT_EQ(geometries[0],
            static_cast<GeometryBase*>(solver.FindGeometry(RefDefPair(m_blend, nullptr), false)));
  // The unders are in the solver too, and fixed there, not merely named in the output list.
  for (int32_t under : m_unders) {
    GeometryBase* geometry = solver.FindGeometry(RefDefPair(under, nullptr), false);
    ASSERT_NE(geometry, nullptr);
    EXPECT_TRUE(geometry->IsFixed());
  }

  // Handed over again in the same configure: nothing more.
  op.AddBlendRadiusData(&solver, m_blend, unders, fixed);
  EXPECT_EQ(unders, m_unders);
  // The same pointer as before, so the repeated call made no second dimension.
  EXPECT_EQ(op.TestGetRadiusDimension(), dimension);
  // A step drives the dimension; a reset forgets it and reads the model's radius again.
  EXPECT_EQ(op.SetNewValue(4.0), ZEM::ResultTypeSuccess);
  ASSERT_TRUE(dimension->GetValue(value));
  EXPECT_DOUBLE_EQ(value, 4.0);
  EXPECT_TRUE(op.Reset());
  EXPECT_EQ(op.TestGetRadiusDimension(), nullptr);
  EXPECT_TRUE(op.TestGetProcessedBlends().empty());
  ASSERT_EQ(op.GetNewValue(value), ZEM::ResultTypeSuccess);
  // Neither the 3 nor the 4 was ever applied to the body, so the model still has its 2.
  EXPECT_DOUBLE_EQ(value, 2.0);
}

TEST_F(BlendRadiusOpTest, AResetRefusesOnceAFaceIsNoLongerABlend) {
  // Made while the blend still exists. Deleting the body afterwards leaves the operation with the
  // tag of a face that is gone, which Reset has to notice: it returns false and asks for a new
  // configure.
  BlendRadiusOp& op = Operation({m_blend}, nullptr);
  m_lx.EntityDelete(m_body);
  // The body is already deleted, so it is taken off the list to keep TearDown from deleting it
  // again.
  m_bodies.clear();
  EXPECT_FALSE(op.Reset());
  EXPECT_TRUE(op.GetReconfigureRequired());
}

TEST_F(BlendRadiusOpTest, AOneShotUpdateChangesTheRadiusAndKeepsTheUnders) {
  // One radius below the 2 of the block and one above it, so the round both shrinks and grows.
  // Each pass uses a body of its own and so starts from 2 again.
  for (double radius : {1.0, 3.0}) {
    SCOPED_TRACE(radius);
    const int32_t body = Keep(fx::FilletedBlock(2));
    const int32_t blend = fx::FaceOfClass(body, LX_CLASS_cyl);
    ASSERT_NEAR(kwmtest::Volume(body), FilletedBlockVolume(2), 1e-6);
    // A local manager handed straight to Update: this path needs no configure, start or step.
    OperationsManager operations;
    operations.CreateSolverBlendRadiusOperation(m_session, {blend}, &radius);
    EXPECT_EQ(m_session->Update(&operations), ZEM::UpdateStatusModelChanged);
    EXPECT_TRUE(kwmtest::Valid(body));
    // About 5997.85 for a radius of 1 and 5980.69 for 3. These values hold only if the unders
    // stayed where they were.
    EXPECT_NEAR(kwmtest::Volume(body), FilletedBlockVolume(radius), 1e-6);
    EXPECT_NEAR(RadiusOf(blend), radius, 1e-9);
  }
}

TEST_F(BlendRadiusOpTest, ADragOfTheRadiusFollowsEachStep) {
  m_session->SetBlendRadiusChangeBehaviourAutomaticType(
      ZEM::BlendRadiusChangeBehaviourAutomaticTypeOff);
  // With the control on, a blend without a stored behaviour is recorded with none.
  for (bool control : {true, false}) {
    SCOPED_TRACE(control);
    m_session->SetUseBlendRadiusChangeBehaviourControl(control);
    const ZEM::BlendRadiusChangeBehaviourType stored = ZEM::BlendRadiusChangeBehaviourTypeNone;
    const int32_t body = Keep(fx::FilletedBlock(2));
    const int32_t blend = fx::FaceOfClass(body, LX_CLASS_cyl);
    ASSERT_TRUE(BlendAttributeData(m_session, blend).SetRadiusChangeBehaviourType(stored));
    // Goes into the session's own manager and not m_operations, because the Operation calls below
    // take their operation from there.
    m_session->GetOperationsManager()->CreateSolverBlendRadiusOperation(m_session, {blend},
                                                                        nullptr);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    ASSERT_TRUE(m_session->OperationConfigure(result)) << result;
    ASSERT_EQ(m_session->OperationStart(), ZEM::ResultTypeSuccess);
    // Each step gives the radius itself, not an increment, so the volume is checked against that
    // radius alone.
    for (double radius : {2.5, 3.0}) {
      ASSERT_EQ(m_session->OperationStepDragBlendRadius(radius), ZEM::ResultTypeSuccess);
      EXPECT_EQ(m_session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
      EXPECT_EQ(result, ZEM::ResultTypeSuccess);
      EXPECT_TRUE(kwmtest::Valid(body));
      EXPECT_NEAR(kwmtest::Volume(body), FilletedBlockVolume(radius), 1e-6);
    }
    EXPECT_EQ(m_session->OperationEnd(), ZEM::ResultTypeSuccess);
    EXPECT_EQ(m_session->OperationClear(), ZEM::ResultTypeSuccess);
    // The last step has to outlast End and Clear.
    EXPECT_NEAR(RadiusOf(blend), 3.0, 1e-9);
  }
}

TEST_F(BlendRadiusOpTest, OnlyTheEditedChainChangesAmongAlikeBlends) {
  // The 100 x 60 x 40 block whose four vertical edges are rounded by 5, each its own chain.
  const int32_t body = Keep(kwmtest::FilletedBlock(false));
  std::vector<int32_t> blends;
  for (int32_t face : fx::Faces(body))
    if (m_lx.TopolAskGeometryClass(face) == LX_CLASS_cyl) blends.push_back(face);
  ASSERT_EQ(blends.size(), 4u);
  const double corner = 1.0 - kPi / 4.0;
  // Each round takes 25 * corner over the height of 40, which leaves about 239141.59.
  ASSERT_NEAR(kwmtest::Volume(body), 240000.0 - 40.0 * 4 * 25 * corner, 1e-6);
  const double radius = 4;
  OperationsManager operations;
  operations.CreateSolverBlendRadiusOperation(m_session, {blends[0]}, &radius);
  EXPECT_EQ(m_session->Update(&operations), ZEM::UpdateStatusModelChanged);
  EXPECT_TRUE(kwmtest::Valid(body));
  // Three rounds still count 25 and the edited one 4 * 4 = 16, so the volume rises to about
  // 239218.85. Had the change spread to the other rounds, it would be higher still.
  EXPECT_NEAR(kwmtest::Volume(body), 240000.0 - 40.0 * (3 * 25 + 16) * corner, 1e-6);
  EXPECT_NEAR(RadiusOf(blends[0]), 4.0, 1e-9);
  for (size_t i = 1; i < blends.size(); ++i) EXPECT_NEAR(RadiusOf(blends[i]), 5.0, 1e-9);
}

TEST_F(BlendRadiusOpTest, AChainOfCylindersAndToriChangesAsOne) {
  // The block rounded r 5 on its vertical edges, then r 3 along its top outline: four cylinders
  // and four tori in one chain.
  const int32_t body = Keep(kwmtest::RoundedBlock());
  // One cylinder of the top outline is enough to name the chain; the operation finds the other
  // seven faces.
  const int32_t top = CylinderOfRadius(body, 3);
  ASSERT_NE(top, 0);
  ASSERT_NEAR(kwmtest::Volume(body), RoundedBlockVolume(3), 1e-6);
  const double radius = 2;
  OperationsManager operations;
  operations.CreateSolverBlendRadiusOperation(m_session, {top}, &radius);
  // A copy of the list, so it does not depend on the operation while the update runs.
  const std::vector<int32_t> chain =
      static_cast<BlendRadiusOp*>(operations.GetOperation(0))->GetBlendFaces();
  ASSERT_EQ(chain.size(), 8u);
  EXPECT_EQ(m_session->Update(&operations), ZEM::UpdateStatusModelChanged);
  EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(body), RoundedBlockVolume(2), 1e-6);
  for (int32_t face : chain) {
    // What has to become 2 on a corner torus is the tube, its minor radius. The major radius
    // differs from it: it is the vertical round's radius less the tube's, so it goes from 5 - 3 =
    // 2 to 5 - 2 = 3.
    double minor = 0;
    if (m_lx.TopolAskGeometryClass(face) == LX_CLASS_torus)
      m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &minor,
                           nullptr, nullptr);
    else
      minor = RadiusOf(face);
    EXPECT_NEAR(minor, 2.0, 1e-9) << face;
  }
}

TEST_F(BlendRadiusOpTest, FurtherBlendsAreTiedToTheFirstBlendsRadius) {
  const int32_t body = Keep(kwmtest::FilletedBlock(false));
  std::vector<int32_t> blends;
  for (int32_t face : fx::Faces(body))
    if (m_lx.TopolAskGeometryClass(face) == LX_CLASS_cyl) blends.push_back(face);
  ASSERT_EQ(blends.size(), 4u);
  Solver solver(m_session, nullptr, false, 510301);
  const double radius = 4;
  BlendRadiusOp& op = Operation({blends[0], blends[1]}, &radius);
  ASSERT_EQ(op.GetBlendFaces().size(), 2u);
  std::vector<int32_t> unders, fixed;
  // The blends are handed over in the operation's own order, so the first of them is the one that
  // gets the dimension, as checked below.
  for (int32_t blend : op.GetBlendFaces()) op.AddBlendRadiusData(&solver, blend, unders, fixed);
  // Two unders for each blend: this list grows over the two calls.
  EXPECT_EQ(unders.size(), 4u);
  Bond* dimension = op.TestGetRadiusDimension();
  ASSERT_NE(dimension, nullptr);
  std::vector<GeometryBase*> geometries;
  dimension->GetGeoms(&geometries);
  // Still one geometry after two blends. The second blend has no part in the dimension, yet it
  // must follow it, which the solve below shows.
  ASSERT_EQ(geometries.size(), 1u);
  EXPECT_EQ(geometries[0], static_cast<GeometryBase*>(solver.FindGeometry(
                               RefDefPair(op.GetBlendFaces()[0], nullptr), false)));
  ASSERT_EQ(solver.SolveSystem(nullptr), 1);
  for (int32_t blend : op.GetBlendFaces()) {
    Geometry* geometry = solver.FindGeometry(RefDefPair(blend, nullptr), false);
    ASSERT_NE(geometry, nullptr);
    // Both move off their held unders and shrink from 5 to 4.
    ChangedGeomData change;
    EXPECT_NE(solver.GetDimSysTransform(geometry, &change), 0);
    // The change holds a difference and not the new radius: 4 - 5 = -1.
    EXPECT_NEAR(change.GetRadius(), -1.0, 1e-9) << blend;
  }
}


// The y-z section of the filleted 10 x 20 x 30 block once its two unders have moved: the quadrangle
// of the lines z = 0, y = 20 and the unders, less the corner the round of radius r takes off.
double SectionedFilletedBlockVolume(const Vec& p1, Dir n1, const Vec& p2, Dir n2, double r) {
  // Outward: the under near y = 0 faces -y, the one near z = 30 faces +z.
  if (n1.y > 0) n1 = Dir(-n1.x, -n1.y, -n1.z);
  // With one normal turned inwards, the angle taken from their dot product below would be the
  // supplement of the right one.
  if (n2.z < 0) n2 = Dir(-n2.x, -n2.y, -n2.z);
  // A point (y, z) on the line {n . (q - p) = 0} with the other coordinate given.
  auto atZ = [](const Vec& p, const Dir& n, double z) {
    // Solved for y, so n.y must not be 0. That suits the under near y = 0, whose normal points
    // mainly along y.
    return std::array<double, 2>{p.y - n.z * (z - p.z) / n.y, z};
  };
  auto atY = [](const Vec& p, const Dir& n, double y) {
    // The mirrored case, solved for z. It needs n.z other than 0, which suits the under near z =
    // 30.
    return std::array<double, 2>{y, p.z - n.y * (y - p.y) / n.z};
  };
  // Each line is written as n . q = d, and the corner where the two meet follows by Cramer's rule.
  // The determinant would be 0 for parallel unders, which cannot meet in a corner.
  const double d1 = n1.y * p1.y + n1.z * p1.z, d2 = n2.y * p2.y + n2.z * p2.z;
  const double det = n1.y * n2.z - n1.z * n2.y;
  const std::array<double, 2> corner{(d1 * n2.z - d2 * n1.z) / det, (n1.y * d2 - n2.y * d1) / det};
  // The corners have to follow one another around the outline for the area sum to work. With
  // unmoved unders they are (0, 0), (0, 30), (20, 30) and (20, 0).
  const std::array<double, 2> polygon[] = {atZ(p1, n1, 0), corner, atY(p2, n2, 20), {20, 0}};
  double area = 0;
  for (int i = 0; i < 4; ++i) {
    const auto& a = polygon[i];
    const auto& b = polygon[(i + 1) % 4];
    // The shoelace sum, twice the signed area. This order runs clockwise, so it comes out
    // negative, -1200 for the unmoved block, which is why abs is taken below.
    area += a[0] * b[1] - b[0] * a[1];
  }
  // The angle the round turns through. Its two tangents and two radii enclose r^2 tan(turn / 2),
  // and the sector fills r^2 turn / 2 of that; the rest is cut away. At a right angle this is r^2
  // (1 - pi / 4), the same as in FilletedBlockVolume.
  const double turn = std::acos(n1.y * n2.y + n1.z * n2.z);
  return 10.0 * (std::abs(area) / 2 - r * r * (std::tan(turn / 2) - turn / 2));
}

TEST_F(BlendRadiusOpTest, AStoredBehaviourHoldsTheUndersOrTheBlendThroughADrag) {
  m_session->SetBlendRadiusChangeBehaviourAutomaticType(
      ZEM::BlendRadiusChangeBehaviourAutomaticTypeOff);
  m_session->SetUseBlendRadiusChangeBehaviourControl(true);
  for (ZEM::BlendRadiusChangeBehaviourType stored :
       {ZEM::BlendRadiusChangeBehaviourTypeBlend, ZEM::BlendRadiusChangeBehaviourTypeUnders}) {
    SCOPED_TRACE(stored);
    const int32_t body = Keep(fx::FilletedBlock(2));
    const int32_t blend = fx::FaceOfClass(body, LX_CLASS_cyl);
    // Queried again for this body, since m_unders belongs to the fixture's block.
    std::vector<int32_t> unders;
    ASSERT_TRUE(m_session->EntityGetBlendUndersWithMutuallyDependent(blend, unders));
    ASSERT_EQ(unders.size(), 2u);
    // A point on the axis. The axis runs along x, so y and z are what place it, and x is not
    // compared.
    Vec axisBefore;
    m_lx.GetAnalyticData(blend, nullptr, nullptr, &axisBefore, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
    ASSERT_TRUE(BlendAttributeData(m_session, blend).SetRadiusChangeBehaviourType(stored));
    m_session->GetOperationsManager()->CreateSolverBlendRadiusOperation(m_session, {blend},
                                                                        nullptr);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    ASSERT_TRUE(m_session->OperationConfigure(result)) << result;
    ASSERT_EQ(m_session->OperationStart(), ZEM::ResultTypeSuccess);
    for (double radius : {2.5, 3.0}) {
      SCOPED_TRACE(radius);
      ASSERT_EQ(m_session->OperationStepDragBlendRadius(radius), ZEM::ResultTypeSuccess);
      EXPECT_EQ(m_session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
      EXPECT_EQ(result, ZEM::ResultTypeSuccess);
      EXPECT_TRUE(kwmtest::Valid(body));
      EXPECT_NEAR(RadiusOf(blend), radius, 1e-9);
      Vec axis;
      m_lx.GetAnalyticData(blend, nullptr, nullptr, &axis, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
      Vec at[2];
      Dir normal[2];
      for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(m_lx.GetAnalyticData(unders[k], nullptr, nullptr, &at[k], &normal[k], nullptr,
                                       nullptr, nullptr, nullptr, nullptr),
                  LX_CLASS_plane);
        // Tangent still: the axis lies the radius away from each under.
        const double away = (axis.y - at[k].y) * normal[k].y + (axis.z - at[k].z) * normal[k].z;
        // The sign depends on which way the under's normal points, so only the size of the
        // distance is compared.
        EXPECT_NEAR(std::abs(away), radius, 1e-6) << k;
      }
      if (stored == ZEM::BlendRadiusChangeBehaviourTypeUnders) {
        // The unders are held: the blend moves off them as it grows.
        EXPECT_NEAR(kwmtest::Volume(body), FilletedBlockVolume(radius), 1e-6);
      } else {
        // The blend's axis is held: the unders follow the new radius.
        EXPECT_NEAR(axis.y, axisBefore.y, 1e-9);
        EXPECT_NEAR(axis.z, axisBefore.z, 1e-9);
        // The order of the unders is not relied on: the one whose normal leans more to y is taken
        // as the side near y = 0, the other as the top.
        const int near = std::abs(normal[0].y) > std::abs(normal[0].z) ? 0 : 1;
        EXPECT_NEAR(kwmtest::Volume(body),
                    SectionedFilletedBlockVolume(at[near], normal[near], at[1 - near],
                                                 normal[1 - near], radius),
                    1e-6);
        // With the axis fixed, a larger radius pushes both unders outwards and the block gains
        // material. The margin of 100 rules out a result where they had merely stayed put.
        EXPECT_GT(kwmtest::Volume(body), FilletedBlockVolume(radius) + 100);
      }
    }
    EXPECT_EQ(m_session->OperationEnd(), ZEM::ResultTypeSuccess);
    EXPECT_EQ(m_session->OperationClear(), ZEM::ResultTypeSuccess);
  }
}

TEST_F(BlendRadiusOpTest, ARadiusTheBlockCannotTakeFailsWithItsCode) {
  const int32_t body = Keep(fx::FilletedBlock(2));
  const int32_t blend = fx::FaceOfClass(body, LX_CLASS_cyl);
  m_session->GetOperationsManager()->CreateSolverBlendRadiusOperation(m_session, {blend}, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(m_session->OperationConfigure(result)) << result;
  ASSERT_EQ(m_session->OperationStart(), ZEM::ResultTypeSuccess);
  // A step that succeeds comes first, so the failure has a known state to fall back on: radius 3,
  // not the original 2.
  ASSERT_EQ(m_session->OperationStepDragBlendRadius(3), ZEM::ResultTypeSuccess);
  ASSERT_EQ(m_session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  // Wider than the 20 of the top: the round would run off it.
  ASSERT_EQ(m_session->OperationStepDragBlendRadius(25), ZEM::ResultTypeSuccess);
  EXPECT_NE(m_session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  // The step itself was accepted; it is the update that reports the failure, and it does so with
  // this code.
  EXPECT_EQ(result, ZEM::ResultTypeTopologyChangeNeeded);
  EXPECT_TRUE(kwmtest::Valid(body));
  // The refused step leaves the body as the last good one made it, and the session can still be
  // ended and cleared in the usual way.
  EXPECT_NEAR(kwmtest::Volume(body), FilletedBlockVolume(3), 1e-6);
  EXPECT_NEAR(RadiusOf(blend), 3.0, 1e-9);
  EXPECT_EQ(m_session->OperationEnd(), ZEM::ResultTypeSuccess);
  EXPECT_EQ(m_session->OperationClear(), ZEM::ResultTypeSuccess);
}

TEST_F(BlendRadiusOpTest, AVerticalRoundTakesTheTopRoundsCornerAlong) {
  // The block rounded r 5 on its vertical edges and r 3 along its top: one vertical round to 4.
  // Its corner torus is then a tube of 3 about a circle of 1.
  const int32_t body = Keep(kwmtest::RoundedBlock());
  // Which of the four vertical rounds is found does not matter, as the block's volume is the same
  // for each.
  const int32_t vertical = CylinderOfRadius(body, 5);
  ASSERT_NE(vertical, 0);
  ASSERT_NEAR(kwmtest::Volume(body), RoundedBlockVolume(3), 1e-6);
  const double radius = 4;
  OperationsManager operations;
  operations.CreateSolverBlendRadiusOperation(m_session, {vertical}, &radius);
  EXPECT_EQ(m_session->Update(&operations), ZEM::UpdateStatusModelChanged);
  EXPECT_TRUE(kwmtest::Valid(body));
  // The round at 4 changes three things in the formula: its own 16 in place of 25, straight runs
  // of 282 in place of 280, and one corner turned on a radius smaller by 1.
  EXPECT_NEAR(kwmtest::Volume(body), RoundedBlockVolume(3, 4), 1e-6);
  EXPECT_NEAR(RadiusOf(vertical), 4.0, 1e-9);
  // Counts the tori with a major radius of 4 - 3 = 1 and a tube of 3. The other three corners keep
  // 5 - 3 = 2, so exactly one may match.
  int wide = 0;
  for (int32_t face : fx::Faces(body)) {
    double major = 0, minor = 0;
    if (m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, &major, nullptr, &minor,
                             nullptr, nullptr) == LX_CLASS_torus &&
        std::abs(major - 1) < 1e-9 && std::abs(minor - 3) < 1e-9)
      ++wide;
  }
  EXPECT_EQ(wide, 1);
}


TEST_F(BlendRadiusOpTest, AChainStoredToKeepItsUndersKeepsThemThroughADrag) {
  // The top r 3 chain of the rounded block, its unders held: the stored behaviour of one blend is
  // the whole chain's.
  m_session->SetBlendRadiusChangeBehaviourAutomaticType(
      ZEM::BlendRadiusChangeBehaviourAutomaticTypeOff);
  m_session->SetUseBlendRadiusChangeBehaviourControl(true);
  const int32_t body = Keep(kwmtest::RoundedBlock());
  const int32_t top = CylinderOfRadius(body, 3);
  ASSERT_NE(top, 0);
  // Stored on a single cylinder of the eight faces, and before the operation is created. If it did
  // not reach the rest of the chain, the volumes below would not hold.
  ASSERT_TRUE(BlendAttributeData(m_session, top)
                  .SetRadiusChangeBehaviourType(ZEM::BlendRadiusChangeBehaviourTypeUnders));
  m_session->GetOperationsManager()->CreateSolverBlendRadiusOperation(m_session, {top}, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(m_session->OperationConfigure(result)) << result;
  ASSERT_EQ(m_session->OperationStart(), ZEM::ResultTypeSuccess);
  // Down from 3 to 2, then up again to 2.5, so the second step has to grow a round that the first
  // one shrank.
  for (double radius : {2.0, 2.5}) {
    SCOPED_TRACE(radius);
    ASSERT_EQ(m_session->OperationStepDragBlendRadius(radius), ZEM::ResultTypeSuccess);
    EXPECT_EQ(m_session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_TRUE(kwmtest::Valid(body));
    EXPECT_NEAR(kwmtest::Volume(body), RoundedBlockVolume(radius), 1e-6);
  }
  EXPECT_EQ(m_session->OperationEnd(), ZEM::ResultTypeSuccess);
  EXPECT_EQ(m_session->OperationClear(), ZEM::ResultTypeSuccess);
}

}  // namespace
}  // namespace modeltest
