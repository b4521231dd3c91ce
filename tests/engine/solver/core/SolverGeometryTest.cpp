// The solver's geometry nodes of the faces, edges and vertices of real bodies, seen directly and
// through instances: made once per pair, split from a node they shared, re-keyed when entities
// are replaced or swapped; and free construction geometry from a definition.
#include <algorithm>
#include <set>

#include "SolverBlockTest.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "model/objects/ObjectOrderings.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GEllipse.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/LateGeometry.h"

namespace {

using namespace solvertest;

// Exercises how the solver makes, finds, splits and re-keys geometry nodes for entities of a block
// 40 high. The shared state is the map from an entity and instance pair to its node:
// GetOrMakeGeometry fills it, and attaching, replacing or swapping entities changes which node a
// key leads to. Some tests plant map entries by hand to reach a state directly. The last two tests
// make free geometry, which stays out of that map, and follow an ellipse through solves. The
// matrices are row by row with the translation in the last column, so this one adds 100 to z.
const double kRaised[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 100}, {0, 0, 0, 1}};
// Maps x to -y and y to x: the direction (1, 0, 0) becomes (0, 1, 0), and heights stay as they
// are.
const double kTurned[4][4] = {{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

class SolverGeometryTest : public solvertest::SolverBlockTest {
 protected:
  void SetUp() override {
    // The base goes first, since the block and the session used below come from it.
    SolverBlockTest::SetUp();
    Session()->BodySeen(ZEMBody(m_block));
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
    m_top = FaceFacing(m_block, Vec(0, 0, 1));
    m_side = FaceFacing(m_block, Vec(1, 0, 0));
  }
  // Returned by reference, so tests can plant and erase entries as well as read them.
  std::map<RefDefPair, Geometry*, RefDefPairLessThan>& Map() {
    return m_solver->TestGetRefDefPairToGeometryMap();
  }

  // The faces of the block that look along +z and +x.
  LX_TAG_t m_top = 0;
  LX_TAG_t m_side = 0;
};

TEST_F(SolverGeometryTest, OneNodePerPairForEveryFaceEdgeAndVertexDirectlyAndThroughInstances) {
  Solver& solver = *m_solver;
  Instance* raised = Instance::Create(m_session, ZEMBody(m_block), kRaised);
  Instance* turned = Instance::Create(m_session, ZEMBody(m_block), kTurned);
  std::vector<LX_TAG_t> entities = fx::Faces(m_block);
  for (auto list : {fx::Edges(m_block), fx::Vertices(m_block)})
    entities.insert(entities.end(), list.begin(), list.end());
  // A block has 6 faces, 12 edges and 8 vertices.
  ASSERT_EQ(entities.size(), 26u);
  std::set<Geometry*> nodes;
  // The cast gives all three list elements one type; a bare nullptr would stop the compiler from
  // deducing the list.
  for (Instance* instance : {static_cast<Instance*>(nullptr), raised, turned}) {
    for (LX_TAG_t entity : entities) {
      Geometry* node = solver.GetOrMakeGeometry({entity, instance}, true, false);
      ASSERT_NE(node, nullptr) << entity;
      EXPECT_EQ(node->GetEntityTag(), entity);
      EXPECT_EQ(node->GetInstance(), instance);
      EXPECT_EQ(solver.GetOrMakeGeometry({entity, instance}, true, false), node) << "made once";
      nodes.insert(node);
    }
  }
  // 26 entities times three placements, counting no instance as one. The set proves that no two
  // pairs share a node, the map that no other key was added.
  EXPECT_EQ(nodes.size(), 78u);
  EXPECT_EQ(Map().size(), 78u);

  // The instance's transform places the node; its own frame is the body's.
  struct Case {
    Instance* instance;
    double placedHeight;
  } cases[] = {{nullptr, 40}, {raised, 140}, {turned, 40}};
  // With false GetLocation answers in the body's frame, with true after the instance's transform.
  // The top lies at 40 in its body; raised it reads 40 + 100 = 140, while the turn about z leaves
  // it at 40.
  for (const Case& c : cases) {
    Geometry* top = solver.FindGeometry({m_top, c.instance}, false);
    ASSERT_NE(top, nullptr);
    Vec own;
    Vec placed;
    ASSERT_TRUE(top->GetLocation(own, false));
    ASSERT_TRUE(top->GetLocation(placed, true));
    EXPECT_NEAR(own.z, 40.0, 1e-9);
    EXPECT_NEAR(placed.z, c.placedHeight, 1e-9);
    Dir normal;
    ASSERT_TRUE(top->GetNormal(normal, true));
    EXPECT_NEAR(normal.z, 1.0, 1e-12);
  }
  Dir turnedSide;
  ASSERT_TRUE(solver.FindGeometry({m_side, turned}, false)->GetNormal(turnedSide, true));
  EXPECT_NEAR(turnedSide.y, 1.0, 1e-12) << "+x turned a quarter about z";

  Reference* reference = Reference::TestCreate(m_session, m_top, nullptr);
  // A reference without instance leads to the same node as the pair with a null instance.
  EXPECT_EQ(solver.GetOrMakeGeometry(reference), solver.FindGeometry({m_top, nullptr}, false));
  EXPECT_EQ(solver.GetOrMakeGeometry(static_cast<Reference*>(nullptr)), nullptr);
}

TEST_F(SolverGeometryTest, AnEntityThatSharedANodeGetsItsOwnTiedByACoincidence) {
  Solver& solver = *m_solver;
  Geometry* top = solver.GetOrMakeGeometry({m_top, nullptr}, true, false);
  ASSERT_TRUE(top->AddToQSM());
  // A coplanar face of another block shared the top's node.
  const LX_TAG_t other = fx::Block(10, 10, 40, fx::Vec(200, 0, 0));
  m_bodies.push_back(other);
  const LX_TAG_t coplanar = FaceFacing(other, Vec(0, 0, 1));
  // Attaching only adds a key that leads to the top's node; no node is made for the other face
  // yet.
  ASSERT_TRUE(solver.AttachEquivalentEntity(coplanar, top));
  ASSERT_EQ(Map().at({coplanar, nullptr}), top);

  // The entry found belongs to a node of another entity, so asking for the face splits it off: it
  // gets a new node, its key moves there, its tag leaves the top's list, and a coincidence keeps
  // the two together.
  Geometry* own = solver.GetOrMakeGeometry({coplanar, nullptr}, true, false);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, top);
  EXPECT_EQ(own->GetEntityTag(), coplanar);
  EXPECT_EQ(Map().at({coplanar, nullptr}), own);
  std::vector<int> tags;
  top->GetEntityTags(tags);
  EXPECT_EQ(std::count(tags.begin(), tags.end(), coplanar), 0);
  EXPECT_TRUE(solver.AlreadyHasBondBetween(top, own, DimSysDTypeCoincident));
  EXPECT_EQ(solver.TestGetSolverResult(), 0);
  EXPECT_EQ(solver.GetOrMakeGeometry({coplanar, nullptr}, true, false), own) << "split once";
  // The tie holds in a solve: the two tops stay coplanar as the block's top is dragged.
  ASSERT_EQ(solver.TestDragByTranslation(top, Vec(0, 0, 10)), 1);
  double m[4][4] = {};
  double v1 = 0.0;
  double v2 = 0.0;
  // Only the top was dragged. The 10 in the z translation of the other node can reach it only
  // through the coincidence.
  ASSERT_NE(solver.GetDimSys()->GetTransform(own, m, v1, v2), 0);
  EXPECT_NEAR(m[2][3], 10.0, 1e-9);

  // A vertex found through another entity's node keeps it.
  const std::vector<LX_TAG_t> vertices = fx::Vertices(m_block);
  // Unlike the face above, a vertex is not split off: the call returns the edge's node although
  // its entity is another.
  Geometry* edge = solver.GetOrMakeGeometry({fx::Edges(m_block)[0], nullptr}, true, false);
  ASSERT_TRUE(solver.AttachEquivalentEntity(vertices[0], edge));
  EXPECT_EQ(solver.GetOrMakeGeometry({vertices[0], nullptr}, true, false), edge);
}

TEST_F(SolverGeometryTest, MakingHonoursHeightLockedEdgesEntitiesToFixAndRigidGroupsOnly) {
  Solver& solver = *m_solver;
  const std::vector<LX_TAG_t> edges = fx::Edges(m_block);
  solver.SetBcurvesToHeightLock({edges[0]});
  EXPECT_EQ(solver.GetOrMakeGeometry({edges[0], nullptr}, true, false), nullptr);
  EXPECT_EQ(Map().count({edges[0], nullptr}), 0u) << "nothing registered";

  // The test never calls AddToQSM for this node: for an entity being modified, making the node
  // also adds it to the solver library and fixes it.
  solver.AddEntitiesBeingModified({m_side});
  Geometry* side = solver.GetOrMakeGeometry({m_side, nullptr}, true, false);
  ASSERT_NE(side, nullptr);
  EXPECT_TRUE(side->DoesQSMNodeExist());
  EXPECT_TRUE(side->IsFixed());
  Instance* raised = Instance::Create(m_session, ZEMBody(m_block), kRaised);
  Geometry* placedSide = solver.GetOrMakeGeometry({m_side, raised}, true, false);
  EXPECT_FALSE(placedSide->DoesQSMNodeExist()) << "only the entity seen directly is fixed";

  const RefDefPair top{m_top, nullptr};
  EXPECT_FALSE(solver.RefDefPairIsOnlyInRigidGroup(top));
  // Indexing inserts an empty group entry, and the presence of the key is enough for the pair to
  // count as grouped.
  solver.GetRigidGroups()[top];
  EXPECT_TRUE(solver.RefDefPairIsOnlyInRigidGroup(top)) << "no node yet";
  // The planted node carries the side's tag, so it does not count as the top's own and the answer
  // stays true.
  Map()[top] = side;
  EXPECT_TRUE(solver.RefDefPairIsOnlyInRigidGroup(top)) << "another entity's node";
  // Both the planted entry and the group are cleared, so that the top's node is made afresh below
  // rather than split from the side's.
  Map().erase(top);
  solver.GetRigidGroups().clear();
  Geometry* topNode = solver.GetOrMakeGeometry(top, true, false);
  solver.GetRigidGroups()[top];
  // Once the pair has a node of its own, it is no longer only in a rigid group, even with the
  // group entry present.
  EXPECT_FALSE(solver.RefDefPairIsOnlyInRigidGroup(top));
  EXPECT_EQ(topNode->GetEntityTag(), m_top);
  solver.GetRigidGroups().clear();

  std::vector<Bond*> removed;
  solver.RemoveProfileEntity(edges[1], removed);
  EXPECT_TRUE(removed.empty()) << "no profile bond";
}

TEST_F(SolverGeometryTest, ReplacedAndSwappedEntitiesKeepTheirNodes) {
  Solver& solver = *m_solver;
  Geometry* top = solver.GetOrMakeGeometry({m_top, nullptr}, true, false);
  const LX_TAG_t other = fx::Block(100, 60, 50);
  m_bodies.push_back(other);
  const LX_TAG_t newTop = FaceFacing(other, Vec(0, 0, 1));
  solver.ReplaceGeometryEntityTag(m_top, m_top);
  solver.ReplaceGeometryEntityTag(m_side, newTop);
  EXPECT_EQ(Map().size(), 1u) << "equal tags and an entity without node change nothing";
  // The node object survives: its key and its entity tag both move to the new face. Since the
  // other block is 50 high, the location then reads 50 instead of 40.
  solver.ReplaceGeometryEntityTag(m_top, newTop);
  EXPECT_EQ(Map().count({m_top, nullptr}), 0u);
  ASSERT_EQ(Map().at({newTop, nullptr}), top);
  EXPECT_EQ(top->GetEntityTag(), newTop);
  Vec location;
  ASSERT_TRUE(top->GetLocation(location, true));
  EXPECT_NEAR(location.z, 50.0, 1e-9) << "the node reads the new face";

  // A late cylinder bound to one hole moves to the other; a face with a node of its own stays.
  const LX_TAG_t holes = fx::BlockWithHoleGrid(2, 1);
  m_bodies.push_back(holes);
  const LX_TAG_t first = fx::FaceOfClass(holes, 4002, 0);
  const LX_TAG_t second = fx::FaceOfClass(holes, 4002, 1);
  LateGeometry* late = LateGeometry::CreateLateCylinder(solver.GetDimSys(), Vec(0, 0, 0),
                                                        Dir(0, 0, 1), 2.0);
  ASSERT_TRUE(late->AddToQSM());
  ASSERT_TRUE(late->SetEntityTag(first));
  solver.RegisterLateGeometry(late);
  EXPECT_EQ(solver.TestGetLateGeometries().count(late), 1u);
  // Keyed by hand, so that the swap has an entry under the first hole to move.
  Map()[{first, nullptr}] = late;
  Reference* moved = Reference::TestCreate(m_session, second, nullptr);
  solver.NotifyReferenceEntitySwapped(first, moved);
  EXPECT_EQ(Map().count({first, nullptr}), 0u);
  ASSERT_EQ(Map().at({second, nullptr}), late);
  EXPECT_EQ(late->GetEntityTag(), second);
  // The swap left the first hole without an entry, so this makes a second, separate node. Swapping
  // back would have to overwrite it, and therefore changes neither entry.
  Geometry* own = solver.GetOrMakeGeometry({first, nullptr}, true, false);
  Reference* back = Reference::TestCreate(m_session, first, nullptr);
  solver.NotifyReferenceEntitySwapped(second, back);
  EXPECT_EQ(Map().at({first, nullptr}), own) << "the target has its own node";
  EXPECT_EQ(Map().at({second, nullptr}), late);
}

TEST_F(SolverGeometryTest, AlternativeTopologyStopsAtTheFirstNodeThatHasOne) {
  Solver& solver = *m_solver;
  EXPECT_FALSE(solver.SetGeometryAltTopol(m_top, m_side)) << "no node";
  Instance* raised = Instance::Create(m_session, ZEMBody(m_block), kRaised);
  Geometry* direct = solver.GetOrMakeGeometry({m_top, nullptr}, true, false);
  Geometry* placed = solver.GetOrMakeGeometry({m_top, raised}, true, false);
  // True means that each node of the tag took the alternative, here both the direct and the placed
  // one.
  EXPECT_TRUE(solver.SetGeometryAltTopol(m_top, m_side));
  EXPECT_NE(direct->GetAltGeomTag(), 0);
  EXPECT_NE(placed->GetAltGeomTag(), 0);

  // The entries of a tag in key order: the one without instance first.
  Geometry* sideDirect = solver.GetOrMakeGeometry({m_side, nullptr}, true, false);
  Geometry* sidePlaced = solver.GetOrMakeGeometry({m_side, raised}, true, false);
  // Given its alternative beforehand, the placed node is where the next walk stops.
  sidePlaced->SetAltFEVTag(m_top);
  // False does not mean that nothing changed: the node without instance comes first and already
  // has its alternative when the walk meets the placed one.
  EXPECT_FALSE(solver.SetGeometryAltTopol(m_side, m_top));
  EXPECT_NE(sideDirect->GetAltGeomTag(), 0) << "changed before the walk stopped";
}

TEST_F(SolverGeometryTest, ConstructionGeometryFromDefinitions) {
  Solver& solver = *m_solver;
  Instance* raised = Instance::Create(m_session, ZEMBody(m_block), kRaised);
  Dir major(1, 0, 0);
  struct Case {
    int32_t kernelClass;
    bool made;
    // Compared only when a node is made; the rows that expect none carry a point as filler.
    DimSysGType type;
  } cases[] = {{2501, true, DimSysGTypePoint},      {3001, true, DimSysGTypeLine},
               {3002, true, DimSysGTypeCircle},     {3003, true, DimSysGTypeEllipse},
               {3004, false, DimSysGTypePoint},     {4001, true, DimSysGTypePlane},
               {4002, true, DimSysGTypeCylinder},   {4003, true, DimSysGTypeCone},
               {4004, true, DimSysGTypeSphere},     {4005, true, DimSysGTypeTorus},
               {5001, false, DimSysGTypePoint}};
  for (const Case& c : cases) {
    // The flag decides whether the new node enters the solver library at once; its type and its
    // place must be the same either way.
    for (bool add : {false, true}) {
      GeometryBase* node = solver.MakeConstructionGeometryFromDefinition(
          raised, c.kernelClass, Vec(1, 2, 3), Dir(0, 0, 1), 5.0, 0.3, 2.0, add, &major);
      ASSERT_EQ(node != nullptr, c.made) << c.kernelClass;
      // The check above has already matched a null node against the table, so the classes that
      // make nothing end here.
      if (node == nullptr) continue;
      DimSysGType type;
      ASSERT_TRUE(node->GetGType(type));
      EXPECT_EQ(type, c.type) << c.kernelClass;
      EXPECT_EQ(node->DoesQSMNodeExist(), add) << c.kernelClass;
      Vec placed;
      ASSERT_TRUE(node->GetLocation(placed, true));
      // The height 3 from the definition plus 100 from the raised instance.
      EXPECT_NEAR(placed.z, 103.0, 1e-9) << "placed by the instance";
    }
  }
  EXPECT_EQ(solver.MakeConstructionGeometryFromDefinition(nullptr, 3003, Vec(), Dir(0, 0, 1), 5,
                                                          0, 2, true, nullptr),
            nullptr)
      << "an ellipse needs its major axis";
  EXPECT_TRUE(Map().empty()) << "free geometry is no model entity's";
}

TEST_F(SolverGeometryTest, EllipseFollowsItsDragAndReadsCentreAndNormalPlaced) {
  Solver& solver = *m_solver;
  Instance* raised = Instance::Create(m_session, ZEMBody(m_block), kRaised);
  Dir major(1, 0, 0);
  auto* ellipse = dynamic_cast<GEllipse*>(solver.MakeConstructionGeometryFromDefinition(
      raised, 3003, Vec(1, 2, 3), Dir(0, 0, 1), 5.0, 0.0, 2.0, true, &major));
  ASSERT_NE(ellipse, nullptr);
  Vec centre;
  Dir normal;
  Dir axis;
  double a = 0.0;
  double b = 0.0;
  // The last argument is false, yet the centre comes back at 3 + 100 = 103. GetLocation with
  // false, further down, gives the unplaced 3.
  ASSERT_TRUE(ellipse->GetEllipseData(centre, normal, axis, a, b, false));
  EXPECT_NEAR(centre.z, 103.0, 1e-9) << "the centre always placed";
  // The fifth and seventh arguments of the definition come back as the two radii.
  EXPECT_DOUBLE_EQ(a, 5.0);
  EXPECT_DOUBLE_EQ(b, 2.0);

  // A plain solve reports no change: the ellipse keeps everything.
  ASSERT_EQ(solver.SolveSystem(nullptr), 1);
  solver.UpdateDimSysNodes();
  ASSERT_TRUE(ellipse->GetLocation(centre, false));
  EXPECT_NEAR(centre.x, 1.0, 1e-12);
  EXPECT_NEAR(centre.z, 3.0, 1e-12);

  // A free ellipse turned a quarter about z and shifted: R.centre + t, the axes turned.
  auto* free = dynamic_cast<GEllipse*>(solver.MakeConstructionGeometryFromDefinition(
      nullptr, 3003, Vec(1, 2, 3), Dir(0, 0, 1), 5.0, 0.0, 2.0, true, &major));
  ASSERT_NE(free, nullptr);
  // Turns (1, 2, 3) into (-2, 1, 3), then shifts x by 10, which gives the centre (8, 1, 3)
  // expected below. The major axis goes from +x to +y, while the normal lies along the turning
  // axis and stays.
  const double turn[4][4] = {{0, -1, 0, 10}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  ASSERT_EQ(solver.TestDragByTransform(free, turn, DimSysDragTransformationGeneral, nullptr), 1);
  // The nodes are brought up to date after the drag and before the ellipse is read.
  solver.UpdateDimSysNodes();
  ASSERT_TRUE(free->GetEllipseData(centre, normal, axis, a, b, true));
  EXPECT_NEAR(centre.x, 8.0, 1e-9);
  EXPECT_NEAR(centre.y, 1.0, 1e-9);
  EXPECT_NEAR(centre.z, 3.0, 1e-9);
  EXPECT_NEAR(normal.z, 1.0, 1e-9);
  EXPECT_NEAR(axis.y, 1.0, 1e-9);
  // A turn with a shift is rigid, so both radii must come through unchanged.
  EXPECT_NEAR(a, 5.0, 1e-9);
  EXPECT_NEAR(b, 2.0, 1e-9);
}

}  // namespace
