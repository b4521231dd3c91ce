// The solver's life cycle, its extension of the dimension system and its lookups, over the
// real solver library and kernel bodies.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <zem/InterfaceManager.h>
#include <zem/StaticData.h>

#include <cstdio>
#include <memory>

#include "configure/base/ConfigureOptions.h"
#include "configure/base/RuleData.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/constructions/HardOrthoLockingConstruction.h"
#include "solver/core/Solver.h"
#include "solver/core/TemporarySolver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/DimSys3D.h"
#include "solver/dimsys/DimSysGNodeUser.h"
#include "solver/dimsys/DimSysUserExtension.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/PlanarAngleBond.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/dimsys/VNode.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// Each test has its own kernel session, and TearDown checks that neither solver nodes nor kernel
// memory are left over. A test that creates bodies must therefore delete them itself, after the
// solver that refers to them is gone.
class SolverTest : public ::testing::Test {
 protected:
  // The memory baseline is taken after the session has started, so what the start itself allocates
  // does not count as a leak.
  void SetUp() override {
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    m_memory = LXT_memory_outstanding();
    m_live = DimSys::TestGetLiveNodeCount();
  }
  void TearDown() override {
    // The solver goes before the session it was built on, and before the live nodes are counted,
    // since its nodes are released with it.
    m_solver.reset();
    if (m_session != nullptr) m_session->Destroy();
    // The abort position is static state and would carry over into the next test.
    ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionNone, 0);
    EXPECT_EQ(DimSys::TestGetLiveNodeCount(), m_live) << "nodes outlived their solver";
    EXPECT_EQ(LXT_memory_outstanding(), m_memory);
    LX_SESSION_stop();
  }
  // Only the latest session is remembered for TearDown. A test that calls this again must destroy
  // the earlier session first, or it leaks.
  Interaction* Session(ZEM::OrthoLockingMode mode) {
    m_session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
    m_session->GetConfigureOptions()->SetOrthoLockingMode(mode);
    return m_session;
  }
  // The returned reference is good only until m_solver is reset or Make is called again. On a
  // second call the new solver is built before the old one is destroyed.
  Solver& Make(Interaction* session = nullptr) {
    m_solver = std::make_unique<Solver>(session, nullptr, false, 510301);
    return *m_solver;
  }
  // Needs a solver: call Make first, as m_solver is dereferenced unchecked.
  DimSys* Sys() { return m_solver->GetDimSys(); }
  DimSysUserExtension* Extension() { return Sys()->GetUserExtension(); }

  std::unique_ptr<Solver> m_solver;
  Interaction* m_session = nullptr;
  long m_memory = 0;
  int64_t m_live = 0;
};

// In each row the expected journalling equals whether a file was given. The temporary flag and the
// static journalling switch are varied to show that neither turns a journal on or off.
TEST_F(SolverTest, JournalIsTheOneGivenElseNone) {
  struct Case {
    bool given;
    bool temporary;
    bool frontJournalling;
    bool journals;
  } cases[] = {{true, false, false, true},
               {true, true, false, true},
               {false, false, false, false},
               {false, true, false, false},
               {false, true, true, false},
               {true, false, true, true}};
  for (const Case& c : cases) {
    FILE* file = c.given ? std::tmpfile() : nullptr;
    ZEM::StaticData::SetOrbantJournalling(c.frontJournalling);
    {
      // The inner scope ends the solver before the file's position is read and the file closed, so
      // the solver never holds a closed file.
      Solver solver(nullptr, file, c.temporary, 510301);
      auto* dimSys = static_cast<DimSys3D*>(solver.GetDimSys());
      EXPECT_EQ(dimSys->TestIsJournalling(), c.journals)
          << c.given << c.temporary << c.frontJournalling;
      EXPECT_FALSE(solver.TestUsesStaticJournal());
    }
    // The switch is static, so it is put back before the next row and the tests that follow.
    ZEM::StaticData::SetOrbantJournalling(false);
    if (file != nullptr) {
      EXPECT_GT(std::ftell(file), 0) << "the library wrote to the file given";
      std::fclose(file);
    }
  }
}

TEST_F(SolverTest, NewSolverHasNoOutcomeYetAndOwnsItsExtension) {
  Solver& solver = Make();
  EXPECT_EQ(solver.GetSolvedStatus(), 0);
  EXPECT_EQ(solver.TestGetKSVConfigureResult(), DimSysConfigureResultAborted);
  EXPECT_FALSE(solver.IsTemporarySolver());
  ASSERT_NE(Extension(), nullptr);
  // This plane is never deleted here. The live node count in TearDown proves that the solver
  // releases it.
  GPlane::Create(Sys(), Vec(), Dir(0, 0, 1), nullptr, nullptr);

  // Held through the base type on purpose: the reset below must run the derived destructor, and
  // the node count in TearDown would show nodes left behind.
  std::unique_ptr<Solver> temporary = std::make_unique<TemporarySolver>(nullptr, nullptr, true, 510301);
  EXPECT_TRUE(temporary->IsTemporarySolver());
  temporary.reset();  // destroyed through a solver pointer
}

TEST_F(SolverTest, OrthoLockingLinesOnlyWhenRelationshipBased) {
  for (ZEM::OrthoLockingMode mode :
       {ZEM::OrthoLockingModeOff, ZEM::OrthoLockingModeLocalXYZ,
        ZEM::OrthoLockingModePrinciplePlanes, ZEM::OrthoLockingModeLocalXYZRelationshipBased}) {
    // Every mode gets a session and solver of its own, because the mode is set on the session's
    // options before the solver is constructed.
    Solver& solver = Make(Session(mode));
    HardOrthoLockingConstruction& locking = solver.TestGetHardOrthoLockingConstruction();
    const bool made = mode == ZEM::OrthoLockingModeLocalXYZRelationshipBased;
    for (int axis = 0; axis < 3; ++axis) {
      GLine* line = locking.TestGetLine(axis);
      EXPECT_EQ(line != nullptr, made) << mode;
      if (line != nullptr) { EXPECT_TRUE(line->IsFixed()); }
    }
    GPlane* face = GPlane::Create(Sys(), Vec(), Dir(0, 1, 0), nullptr, nullptr);
    // The direction lies along the y axis, which the relationship-based mode accepts. A null bond
    // in the other modes is therefore due to the missing lines and not to the direction.
    const RuleData rule(ZEM::RuleTypeDoNotRotate, {}, Vec(0, -1, 0), RuleData::CSysRuleTypeNone,
                        RuleData::PatternRuleTypeNone, nullptr);
    Bond* bond = locking.CreateBondToFixedDirection(rule, {face}, nullptr);
    EXPECT_EQ(bond != nullptr, made) << mode;
    // Same order as in TearDown, solver before session. The pointer is then cleared so that
    // TearDown does not destroy the last session twice.
    m_solver.reset();
    m_session->Destroy();
    m_session = nullptr;
  }
}

TEST_F(SolverTest, BondToFixedDirectionPicksTheLineByTheDirection) {
  Solver& solver = Make(Session(ZEM::OrthoLockingModeLocalXYZRelationshipBased));
  HardOrthoLockingConstruction& locking = solver.TestGetHardOrthoLockingConstruction();
  struct Case {
    ZEM::RuleType type;
    Vec direction;
    int axis;  // -1: no bond
    DimSysDType bondType;
  } cases[] = {
      {ZEM::RuleTypeDoNotRotate, Vec(0, -1, 0), 1, DimSysDTypeParallel},
      {ZEM::RuleTypeDoNotRotate, Vec(1, 1e-9, 0), 0, DimSysDTypeParallel},
      {ZEM::RuleTypeDoNotRotate, Vec(0.9999999, 0, 0), -1, DimSysDTypeParallel},
      {ZEM::RuleTypeDoNotRotate, Vec(1, 1, 0), 0, DimSysDTypeParallel},
      {ZEM::RuleTypeRelativeAngle, Vec(0, 0, 1), 2, DimSysDTypePerpendicular},
      {ZEM::RuleTypeTranslateInDir, Vec(0, 0, 1), -1, DimSysDTypeParallel},
  };
  for (const Case& c : cases) {
    GPlane* face = GPlane::Create(Sys(), Vec(), Dir(0, 0, 1), nullptr, nullptr);
    const RuleData rule(c.type, {}, c.direction, RuleData::CSysRuleTypeNone,
                        RuleData::PatternRuleTypeNone, nullptr);
    Bond* bond = locking.CreateBondToFixedDirection(rule, {face}, nullptr);
    // Asserted because the bond is used below. Rows with axis -1 leave the loop body right after
    // this, so -1 never reaches TestGetLine and their bond type is not compared.
    ASSERT_EQ(bond != nullptr, c.axis >= 0) << c.direction.x << " " << c.direction.y;
    if (bond == nullptr) continue;
    DimSysDType type;
    ASSERT_TRUE(bond->GetDType(type));
    EXPECT_EQ(type, c.bondType);
    // The order in the bond is fixed: the face first, the locking line second.
    EXPECT_EQ(bond->GetGeom(0), face);
    EXPECT_EQ(bond->GetGeom(1), locking.TestGetLine(c.axis));
    EXPECT_TRUE(bond->DoesQSMNodeExist()) << "added to the solver";
  }
}

// A construction that records what it was asked.
class Recorder : public DimSysGNodeUser {
 public:
  // One answer serves both questions; the counters tell how often each was asked, refusals
  // included.
  explicit Recorder(bool answer) : m_answer(answer) {}
  bool AddSupports(GNode*) override {
    ++supports;
    return m_answer;
  }
  bool AddDirectConditions(GNode*) override {
    ++conditions;
    return m_answer;
  }
  int supports = 0;
  int conditions = 0;

 private:
  bool m_answer;
};

TEST_F(SolverTest, ExtensionAsksConstructionUsers) {
  Make(Session(ZEM::OrthoLockingModeOff));
  // Construction geometry with two users: the first refuses, the last accepts.
  GPlane* plane = GPlane::Create(Sys(), Vec(), Dir(0, 0, 1), nullptr, nullptr);
  Recorder refuses(false);
  Recorder accepts(true);
  // The refusing user is registered first, and the expectations depend on that. For supports one
  // acceptance is enough, so false then true gives true with both asked. For direct conditions one
  // refusal decides, so the second user is never reached.
  plane->AddUser(&refuses);
  plane->AddUser(&accepts);
  EXPECT_TRUE(Extension()->AddSupports(static_cast<GeometryBase*>(plane)));
  EXPECT_EQ(refuses.supports + accepts.supports, 2) << "every user asked";
  EXPECT_FALSE(Extension()->AddDirectConditions(static_cast<GeometryBase*>(plane)));
  EXPECT_EQ(refuses.conditions, 1);
  EXPECT_EQ(accepts.conditions, 0) << "stopped at the first refusal";

  // An abort at the add-supports position answers false before any user is asked.
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionAddSupports, 1);
  // The counters are not reset, so a total still at 2 means that this call asked nobody.
  EXPECT_FALSE(Extension()->AddSupports(static_cast<GeometryBase*>(plane)));
  EXPECT_EQ(refuses.supports + accepts.supports, 2);
}

TEST_F(SolverTest, ExtensionRulesAbortsAndLookups) {
  Make(Session(ZEM::OrthoLockingModeOff));
  // Read before the first call, since the check is on the increase and not on an absolute count.
  const int before = m_session->GetInfoCollector().GetNextRules();
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionSolverNextRule, 1);
  EXPECT_EQ(Extension()->NextRule(), nullptr);
  EXPECT_EQ(m_session->GetInfoCollector().GetNextRules(), before + 1) << "counted although aborted";
  EXPECT_EQ(Extension()->NextRule(), nullptr) << "no handler";

  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionNone, 0);
  // Checked first with no abort position set, so that the abort answered below is known to come
  // from the position and not from the code passed.
  EXPECT_EQ(Extension()->AbortCheck(DimSysAbortCodeOther), DimSysAbortResponseContinue);
  ZEM::StaticData::SetAbortAtReport(static_cast<ZEM::CodePosition>(8), 1);
  EXPECT_EQ(Extension()->AbortCheck(static_cast<DimSysAbortCode>(8)), DimSysAbortResponseAbort)
      << "code 8 reports position 8";
  // A forged pointer is looked up, never followed.
  int forged = 0;
  EXPECT_EQ(Extension()->FindGeometry(12345, &forged), nullptr);
}

TEST_F(SolverTest, FindGeometryTakesAnotherEntitysNodeOnlyForVertices) {
  Solver& solver = Make();
  const LX_TAG_t block = fx::Block(10, 20, 30);
  const std::vector<LX_TAG_t> faces = fx::Faces(block);
  const std::vector<LX_TAG_t> vertices = fx::Vertices(block);
  Geometry* face = Geometry::Create(Sys(), faces[0], nullptr, nullptr, true, false, nullptr);
  Geometry* vertex = Geometry::Create(Sys(), vertices[0], nullptr, nullptr, true, false, nullptr);
  ASSERT_NE(face, nullptr);
  ASSERT_NE(vertex, nullptr);
  auto& map = solver.TestGetRefDefPairToGeometryMap();
  // The entries are written by hand, so that a tag can point to a node made for another entity.
  map[{faces[0], nullptr}] = face;
  map[{faces[1], nullptr}] = face;        // attached to another face's node
  map[{vertices[1], nullptr}] = vertex;   // attached to another vertex's node
  EXPECT_EQ(solver.FindGeometry({faces[0], nullptr}, false), face);
  // With false, a face is found only if the node was made for that very face; with true, the
  // attached node is returned as well. The vertex two lines on is found through another vertex's
  // node even with false.
  EXPECT_EQ(solver.FindGeometry({faces[1], nullptr}, false), nullptr);
  EXPECT_EQ(solver.FindGeometry({faces[1], nullptr}, true), face);
  EXPECT_EQ(solver.FindGeometry({vertices[1], nullptr}, false), vertex);
  EXPECT_EQ(solver.FindGeometry({faces[2], nullptr}, true), nullptr);
  // Starts with a null entry to show that the call replaces the contents: the result is exactly
  // the one face. The failed lookup after it leaves the vector empty.
  std::vector<Geometry*> found{nullptr};
  EXPECT_TRUE(solver.FindGeometry(nullptr, faces[0], found));
  EXPECT_EQ(found, std::vector<Geometry*>{face});
  EXPECT_FALSE(solver.FindGeometry(nullptr, faces[1], found)) << "its node is another's";
  EXPECT_TRUE(found.empty());
  // Through the extension, as the library asks: the pointer is compared, never read.
  int forged = 0;
  EXPECT_EQ(Extension()->FindGeometry(faces[0], nullptr), face);
  // The same tag is found with a null pointer and not with this one, so both halves of the pair
  // take part in the match.
  EXPECT_EQ(Extension()->FindGeometry(faces[0], &forged), nullptr);
  // The nodes refer to the block's faces and vertices, so the solver goes before the block. The
  // second reset in TearDown then does nothing.
  m_solver.reset();
  LX_ENTITY_delete(1, &block);
}

TEST_F(SolverTest, ValueNodesOfBondsAndBondsBetween) {
  Solver& solver = Make();
  // Planes a and b are parallel and 5 apart, which matches the distance bond; c stands at right
  // angles to both.
  GPlane* a = GPlane::Create(Sys(), Vec(0, 0, 0), Dir(0, 0, 1), nullptr, nullptr);
  GPlane* b = GPlane::Create(Sys(), Vec(0, 0, 5), Dir(0, 0, 1), nullptr, nullptr);
  GPlane* c = GPlane::Create(Sys(), Vec(0, 0, 0), Dir(1, 0, 0), nullptr, nullptr);
  TypedBond* distance = TypedBond::Create(Sys(), DimSysDTypeDistance, {a, b}, 5, nullptr, nullptr);
  ASSERT_TRUE(distance->AddToQSM());

  int counter = 0;
  // With true a new node is made on each call and not remembered; with false the remembered node
  // is returned, or one is made and remembered. The counter rises only when a node is made: 2
  // after these two calls, 3 after the first call with false, and still 3 after its repeat.
  VNode* first = solver.FindOrMakeVnodeForBond(distance, &counter, true);
  VNode* second = solver.FindOrMakeVnodeForBond(distance, &counter, true);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(counter, 2);
  VNode* kept = solver.FindOrMakeVnodeForBond(distance, &counter, false);
  EXPECT_NE(kept, first) << "the new nodes were not recorded";
  EXPECT_EQ(solver.FindOrMakeVnodeForBond(distance, &counter, false), kept);
  EXPECT_EQ(counter, 3);
  // Starts as true, so the false read afterwards was written by the call.
  bool rigid = true;
  ASSERT_TRUE(distance->GetRigid(rigid));
  EXPECT_FALSE(rigid) << "a bond with a value node drives";
  TypedBond* parallel = TypedBond::Create(Sys(), DimSysDTypeParallel, {a, b}, 0, nullptr, nullptr);
  // A parallel bond gets no value node, so callers must expect null here.
  EXPECT_EQ(solver.FindOrMakeVnodeForBond(parallel, &counter, false), nullptr);

  EXPECT_TRUE(solver.AlreadyHasBondBetween(a, b, DimSysDTypeDistance));
  EXPECT_FALSE(solver.AlreadyHasBondBetween(a, c, DimSysDTypeDistance));
  // An angle over three geometries ends the search before the angle that joins a and c.
  PlanarAngleBond* planar =
      PlanarAngleBond::Create(Sys(), DimSysDTypeAngle, {a, b, c}, 0.5, false, nullptr);
  // Added before the angle between a and c, so that the search comes to the three-geometry angle
  // first; the false answer below depends on this order.
  ASSERT_TRUE(planar->AddToQSM());
  ASSERT_TRUE(TypedBond::Create(Sys(), DimSysDTypeAngle, {a, c}, 1.0, nullptr, nullptr)->AddToQSM());
  EXPECT_FALSE(solver.AlreadyHasBondBetween(a, c, DimSysDTypeAngle));

  Relation* relation = nullptr;
  bool f = false, s = false;
  EXPECT_FALSE(solver.BendRadiusIsPartOfOperation(7, relation, f, s));
  // The entry holds the relation and the two flags, which are copied out on a hit. Without an
  // entry for 7 the call above answers false.
  solver.TestGetBendRadiusOperationData()[7] = {nullptr, true, false};
  EXPECT_TRUE(solver.BendRadiusIsPartOfOperation(7, relation, f, s));
  EXPECT_TRUE(f);
  EXPECT_FALSE(s);
}

// The expected answer is worked out from the class of the geometry under each entity, so the edge
// needs no fixed class; its 0 in the table means that the class is not compared.
TEST_F(SolverTest, ConstrainableGeometryOfTopologyAndOfGeometry) {
  LXUtils lx;
  const LX_TAG_t block = fx::BlockWithHole(10, 20, 30, 2);
  const LX_TAG_t filleted = fx::FilletedBlock(2);
  struct Case {
    LX_TAG_t entity;
    int32_t geometryClass;
  } cases[] = {{fx::FaceOfClass(block, 4001), 4001},
               {fx::FaceOfClass(block, 4002), 4002},
               {fx::FaceOfClass(filleted, 4002), 4002},
               {fx::Edges(block)[0], 0},
               {fx::Vertices(block)[0], 2501}};
  for (const Case& c : cases) {
    // A zero tag would mean that the fixture body has no face of the wanted class, and the row
    // would test nothing.
    ASSERT_NE(c.entity, 0);
    int32_t geometryClass = -1;
    // Starts at -1, so the 0 expected for an entity that cannot be constrained has to be written
    // by the call.
    int32_t geometry = -1;
    const int32_t own = lx.EntityAskClass(lx.TopolAskGeometry(c.entity));
    const bool expected = own == 2501 || own == 3001 || own == 3002 || (own >= 4001 && own <= 4005);
    EXPECT_EQ(Solver::FindConstrainableGeomClassFromEntity(nullptr, c.entity, &geometryClass,
                                                           &geometry),
              expected);
    if (c.geometryClass != 0) { EXPECT_EQ(geometryClass, c.geometryClass); }
    EXPECT_EQ(geometry, expected ? lx.TopolAskGeometry(c.entity) : 0);
  }
  // Geometry itself counts when it is simple.
  const LX_TAG_t plane = lx.TopolAskGeometry(fx::FaceOfClass(block, 4001));
  int32_t geometry = 0;
  // The class output may be null when only the geometry is wanted. For an entity that is itself
  // geometry, the tag returned is its own.
  EXPECT_TRUE(Solver::FindConstrainableGeomClassFromEntity(nullptr, plane, nullptr, &geometry));
  EXPECT_EQ(geometry, plane);
  LX_TAG_t bodies[] = {block, filleted};
  // Deleted last, because the plane above belongs to the block, and before TearDown compares the
  // kernel memory.
  LX_ENTITY_delete(2, bodies);
}

}  // namespace
