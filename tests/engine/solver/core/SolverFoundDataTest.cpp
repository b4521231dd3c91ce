// Found data handed to the solver: the records skipped, the kinds that add nothing and the kinds
// refused, one at a time and as a configure's array, on the faces of a real block.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <zem/InterfaceManager.h>

#include <memory>
#include <string>
#include <vector>

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureFoundDataArray.h"
#include "fixtures/Fixtures.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// Feeds single records and whole arrays of found data to Solver::AddFoundData, and checks the
// return value, the record's added flag and the result code. The fixture builds a session, a
// solver and the six faces of a block; two small helpers turn those faces into records. Node
// counts are taken twice: before the session, for the leak check in TearDown, and after the solver
// exists, for ExpectSolverUnchanged. The constant below is preset into the result, so a call that
// leaves it alone can be told from one that writes 0.
constexpr ZEM::ResultType kUntouched = ZEM::ResultType(77);

class SolverFoundDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    m_memory = LXT_memory_outstanding();
    m_live = DimSys::TestGetLiveNodeCount();
    m_session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
    // Counted after the solver is built, so nodes its constructor may make are not mistaken for
    // nodes made by found data.
    m_nodes = DimSys::TestGetLiveNodeCount();
    for (LX_TAG_t face : fx::Faces(fx::Block(100, 60, 40))) m_faces.push_back(face);
    ASSERT_EQ(m_faces.size(), 6u);
  }
  void TearDown() override {
    // The solver holds the session pointer it was built with, so it goes first. Both counts are
    // compared before the kernel session stops.
    m_solver.reset();
    m_session->Destroy();
    EXPECT_EQ(DimSys::TestGetLiveNodeCount(), m_live);
    EXPECT_EQ(LXT_memory_outstanding(), m_memory);
    LX_SESSION_stop();
  }
  // Nothing reached the dimension system or the solver's maps.
  void ExpectSolverUnchanged() {
    EXPECT_EQ(DimSys::TestGetLiveNodeCount(), m_nodes);
    EXPECT_TRUE(m_solver->TestGetRefDefPairToGeometryMap().empty());
  }
  // Passing true for added yields a record that claims to be in the solver before any call has
  // seen it.
  ConfigureFoundData CoplaxisPlane(bool added = false) {
    return ConfigureFoundData(ConfigureFoundDataTypeCoplaxisPlane,
                              std::vector<int>{m_faces[0], m_faces[1]}, added, 0);
  }
  // One unit: face 2 is the chamfer, lying between faces 0 and 3. With pure set the record is
  // skipped, without it the same record is refused.
  ConfigureFoundData ChamferChain(bool pure) {
    ChamferDataUnit unit;
    unit.SetChamferEntity(m_faces[2]);
    unit.SetUnders(m_faces[0], m_faces[3]);
    return ConfigureFoundData(ConfigureFoundDataTypeChamferChain,
                              std::vector<ChamferDataUnit>{unit}, false, 0, pure, false);
  }

  Interaction* m_session = nullptr;
  std::unique_ptr<Solver> m_solver;
  std::vector<int> m_faces;
  long m_memory = 0;
  int64_t m_live = 0;
  int64_t m_nodes = 0;
};

TEST_F(SolverFoundDataTest, RecordsNeedingNoOperation) {
  struct Case {
    std::string name;
    ConfigureFoundData data;
    bool succeeds;
    bool addedAfter;
    // kUntouched here means that the call must return without writing a result.
    ZEM::ResultType result;
  };
  // A relation record would reach its operation; already added it is skipped.
  ConfigureFoundData addedRelation(ConfigureFoundDataTypeRelation,
                                   std::vector<int>{m_faces[0], m_faces[1]}, true, 0);
  ConfigureFoundData pureTopological(ConfigureFoundDataTypeTopological,
                                     std::vector<int>{m_faces[4], m_faces[5]}, false, 0);
  pureTopological.SetIsPure(true);
  // Three outcomes are told apart: a skipped record succeeds, keeps its flag and leaves the result
  // alone; a kind that adds nothing succeeds, gets its flag set and writes 0; a refused one fails,
  // stays unflagged and also writes 0. So a result of 0 alone does not mean success.
  Case cases[] = {
      {"already added", addedRelation, true, true, kUntouched},
      {"pure", pureTopological, true, false, kUntouched},
      {"pure chamfer chain", ChamferChain(true), true, false, kUntouched},
      {"coplaxis plane", CoplaxisPlane(), true, true, ZEM::ResultType(0)},
      {"chamfer chain", ChamferChain(false), false, false, ZEM::ResultType(0)},
      {"kind 31", ConfigureFoundData(static_cast<ConfigureFoundDataType>(31), m_faces[0], false, 0),
       false, false, ZEM::ResultType(0)},
      {"past the last kind",
       ConfigureFoundData(static_cast<ConfigureFoundDataType>(38), m_faces[0], false, 0), false,
       false, ZEM::ResultType(0)},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZEM::ResultType result = kUntouched;
    EXPECT_EQ(m_solver->AddFoundData(&c.data, m_session, &result), c.succeeds);
    EXPECT_EQ(c.data.WasAddedToSolver(), c.addedAfter);
    EXPECT_EQ(result, c.result);
    // No result pointer is as good as one.
    ConfigureFoundData again = c.data;
    // The copy is taken after the first call, so the coplaxis plane goes in already flagged this
    // time; the other records go in as they did before.
    EXPECT_EQ(m_solver->AddFoundData(&again, m_session, nullptr), c.succeeds);
  }
  ExpectSolverUnchanged();
}

TEST_F(SolverFoundDataTest, ArrayStopsAtTheFirstRefusedRecord) {
  ConfigureFoundDataArray array(m_session);
  array.AddData(CoplaxisPlane());
  array.AddData(ChamferChain(false));
  // Acceptable by itself, so its flag staying false shows that the walk ended at the chamfer chain
  // before it.
  array.AddData(CoplaxisPlane());
  ZEM::ResultType result = kUntouched;
  EXPECT_FALSE(m_solver->AddFoundData(array, true, &result));
  EXPECT_EQ(result, ZEM::ResultType(0));
  // The refusal does not roll back: the record accepted before it keeps its flag.
  EXPECT_TRUE(array.GetDataVector()[0].WasAddedToSolver());
  EXPECT_FALSE(array.GetDataVector()[1].WasAddedToSolver());
  EXPECT_FALSE(array.GetDataVector()[2].WasAddedToSolver());
  ExpectSolverUnchanged();
}

TEST_F(SolverFoundDataTest, DeferredArrayAddsEveryRecordAndLeavesTheBondLists) {
  // Deferred, the bond lists are left to the caller, even for an empty array.
  ConfigureFoundDataArray empty(m_session);
  EXPECT_TRUE(m_solver->AddFoundData(empty, true, nullptr));

  ConfigureFoundDataArray array(m_session);
  array.AddData(CoplaxisPlane());
  array.AddData(ChamferChain(true));
  array.AddData(CoplaxisPlane(true));
  array.AddData(CoplaxisPlane());
  ZEM::ResultType result = kUntouched;
  EXPECT_TRUE(m_solver->AddFoundData(array, true, &result));
  EXPECT_EQ(result, ZEM::ResultType(0));
  // Record 2 was flagged from the start; only 0 and 3 show a change made by this call.
  for (int i : {0, 2, 3}) EXPECT_TRUE(array.GetDataVector()[i].WasAddedToSolver()) << i;
  // A pure record lets the array succeed but is not marked, so the second pass below meets it
  // unflagged again.
  EXPECT_FALSE(array.GetDataVector()[1].WasAddedToSolver());
  // Added records are skipped the second time round.
  EXPECT_TRUE(m_solver->AddFoundData(array, true, nullptr));
  ExpectSolverUnchanged();
}

}  // namespace
