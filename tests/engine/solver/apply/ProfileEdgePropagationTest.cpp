// The changes of sketch edges carried to their partners before the face changer builds its
// operations: members of one equivalence class take the seed's change; a session without
// profiles and sketches is left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../operations/OperationsTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "SolvedChangeSupport.h"
#include "kernel/LXUtils.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/base/ThreeDSketch.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/operations/OperationsManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;
using applytest::Moved;

// The fixture owns the changer together with the connection and control arrays it is built from.
// The tests share one path: a drag operation names the seed, a map of changes is filled by hand,
// and the propagation edits that map in place. What the tests check is the map itself, because no
// face change is carried out.
class ProfileEdgePropagationTest : public modeltest::SessionTest {
 protected:
  // The changer and the drag operation were both built on the session, so they are dropped before
  // the base fixture tears down.
  void TearDown() override {
    m_changer.reset();
    m_session->GetOperationsManager()->Clear();
    SessionTest::TearDown();
  }
  // Each call replaces the changer held by the fixture, so a reference from an earlier call must
  // not be used after the next one.
  FaceChanger& Changer(std::set<ZEMBody> bodies) {
    m_changer = std::make_unique<FaceChanger>(m_session, bodies, false, nullptr, m_connections,
                                              m_controls, ZEM::StepFaceOff, ZEM::StepFaceOff, true);
    return *m_changer;
  }
  // The seed tells the propagation which change leads: partners are derived from the dragged
  // entity, so a test drags the same entity that it puts into the map of changes.
  void Drag(int32_t seed) {
    auto* drag = new modeltest::ProbeOperation(m_session, ZEM::OperationTypeDragLinear);
    drag->seeds.emplace_back(seed, nullptr);
    m_session->GetOperationsManager()->Add(drag, 0);
  }
  // The edge of the wire whose two ends lie at the height y.
  static int32_t EdgeAtY(LX_TAG_t wire, double y) {
    LXUtils lx;
    for (LX_TAG_t edge : fx::Edges(wire)) {
      std::vector<int32_t> ends;
      lx.EdgeAskVertices(edge, ends);
      // An edge needs exactly two vertices, both at the height y. The side from (4,0) to (4,2) has
      // one end at each height, so it matches neither 0 nor 2.
      bool at = ends.size() == 2;
      for (int32_t end : ends) at = at && std::abs(lx.VertexAskPosition(end).y - y) < 1e-9;
      if (at) return edge;
    }
    return 0;
  }
  // The translation sits in the last column of the matrix, so axis 0, 1 or 2 reads the shift along
  // x, y or z.
  static double Translation(const ChangedGeomData& change, int axis) {
    return change.GetTransform().matrix[axis][3];
  }

  // Both arrays are declared ahead of the changer, so they would outlive it even if it were still
  // held when the members are destroyed in reverse order.
  ConfigureConnectionArray m_connections;
  LaminarEdgeControlDataUnitArray m_controls;
  std::unique_ptr<FaceChanger> m_changer;
};

// The block's face is both dragged and changed, but the test creates no profile or sketch. The map
// must therefore come back with its single entry and the shift of 5 unaltered.
TEST_F(ProfileEdgePropagationTest, WithoutProfilesOrSketchesTheChangesStayAsTheyAre) {
  const LX_TAG_t block = fx::Block();
  const int32_t face = fx::Faces(block)[0];
  Drag(face);
  FaceChanger::ChangeMap changes{{face, Moved(0, 0, 5)}};
  Changer({ZEMBody(block)}).PropagateProfileAndSketchEdgeChanges(changes, nullptr, nullptr);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_DOUBLE_EQ(Translation(changes.at(face), 2), 5.0);
}

TEST_F(ProfileEdgePropagationTest, MembersOfTheSeedsClassTakeItsChange) {
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t wire = fx::TriangleWire();
  ThreeDSketch* sketch = ThreeDSketch::Create(m_session, {ZEMBody(wire)});
  ASSERT_NE(sketch, nullptr);
  ASSERT_NE(Part::Create(m_session, {ZEMBody(block)}, {}, {sketch}), nullptr);
  const std::vector<LX_TAG_t> edges = fx::Edges(wire);
  ASSERT_EQ(edges.size(), 3u);
  // Only the first two of the three sides are put into the class. The third belongs to the same
  // wire and sketch, which shows that sharing a sketch is not enough to receive the change.
  Reference* first = Reference::TestCreate(m_session, edges[0], nullptr);
  Reference* second = Reference::TestCreate(m_session, edges[1], nullptr);
  ASSERT_NE(EquivalenceClass::Create(m_session, {first, second}), nullptr);
  Drag(edges[0]);

  // Only the seed has a change at the start, so an entry for the second edge can come from the
  // propagation alone.
  FaceChanger::ChangeMap changes{{edges[0], Moved(0, 0, 5)}};
  Changer({ZEMBody(wire)}).PropagateProfileAndSketchEdgeChanges(changes, nullptr, nullptr);
  ASSERT_EQ(changes.count(edges[1]), 1u);
  EXPECT_DOUBLE_EQ(Translation(changes.at(edges[1]), 2), 5.0);
  EXPECT_EQ(changes.count(edges[2]), 0u) << "the third edge is in no class";
}

// Two sketch edges symmetric about the plane y = 1, a face of a block.
TEST_F(ProfileEdgePropagationTest, ASymmetricPartnerTakesTheMirroredChangeWhileThePlaneStays) {
  // The block is 1 deep in y, so its face through (5,1,15) lies in the plane y = 1, midway between
  // the two sketch edges at y = 0 and y = 2.
  const LX_TAG_t block = fx::Block(10, 1, 30);
  const int32_t plane = kwmtest::FaceNear(block, 5, 1, 15);
  ASSERT_NE(plane, 0);
  // The polyline is left open: four points give three edges, at y = 0, at x = 4 and at y = 2.
  LX_VECTOR_t points[] = {fx::Vec(0, 0, 0), fx::Vec(4, 0, 0), fx::Vec(4, 2, 0), fx::Vec(0, 2, 0)};
  LX_TAG_t wire = 0;
  ASSERT_EQ(LXT_wire_polyline(4, points, 0, &wire), 0);
  ThreeDSketch* sketch = ThreeDSketch::Create(m_session, {ZEMBody(wire)});
  ASSERT_NE(sketch, nullptr);
  ASSERT_NE(Part::Create(m_session, {ZEMBody(block)}, {}, {sketch}), nullptr);
  const std::vector<LX_TAG_t> edges = fx::Edges(wire);
  ASSERT_EQ(edges.size(), 3u);
  const int32_t low = EdgeAtY(wire, 0);
  const int32_t high = EdgeAtY(wire, 2);
  ASSERT_NE(low, 0);
  ASSERT_NE(high, 0);
  std::vector<Reference*> references{Reference::TestCreate(m_session, low, nullptr),
                                     Reference::TestCreate(m_session, high, nullptr),
                                     Reference::TestCreate(m_session, plane, nullptr)};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_NE(Relation::Create(m_session, ZEM::RelationTypeSymmetric, references, &result), nullptr)
      << result;
  Drag(low);

  // A row says whether a second map is passed at all, whether the plane has an entry in it, and
  // whether the partner must follow. A null map differs from an empty one: with null the partner
  // gets no change although the plane stays.
  struct Row {
    const char* what;
    bool withExtra;
    bool planeMoves;
    bool followed;
  };
  for (const Row& row : {Row{"the plane stays", true, false, true},
                         Row{"the plane moves", true, true, false},
                         Row{"no second map, as for one body", false, false, false}}) {
    SCOPED_TRACE(row.what);
    // Mirroring in y = 1 keeps the x shift and turns the y shift round, so (1, 0.5, 0) becomes (1,
    // -0.5, 0). The low edge goes to y = 0.5 and the high one to y = 1.5, which leaves the
    // midpoint at 1.
    FaceChanger::ChangeMap changes{{low, Moved(1, 0.5, 0)}};
    FaceChanger::ChangeMap extra;
    // The shift runs along z, inside the plane y = 1, so the plane would still coincide with
    // itself. Its change counts as a move all the same, and the partner is not given one.
    if (row.planeMoves) extra.emplace(plane, Moved(0, 0, 1));
    Changer({ZEMBody(wire)})
        .PropagateProfileAndSketchEdgeChanges(changes, nullptr, row.withExtra ? &extra : nullptr);
    ASSERT_EQ(changes.count(high), row.followed ? 1u : 0u);
    if (!row.followed) continue;
    EXPECT_NEAR(Translation(changes.at(high), 0), 1.0, 1e-12);
    EXPECT_NEAR(Translation(changes.at(high), 1), -0.5, 1e-12) << "mirrored in y = 1";
    EXPECT_NEAR(Translation(changes.at(high), 2), 0.0, 1e-12);
  }
}

}  // namespace
