// The configure step done by the program itself for exhaustive propagation, over the real solver
// library: every free geometry node added since the emulator was made is asked for its
// supports once, then the nodes those supports made, pass by pass.
#include <map>
#include <vector>

#include "SolverBlockTest.h"
#include "solver/core/KSVConfigureEmulator.h"
#include "solver/core/KSVEmulator.h"
#include "solver/dimsys/DimSysGNodeUser.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/GPoint.h"

namespace {

using namespace solvertest;

// A construction that counts the requests for each of its nodes' supports. A node with a
// spawn count makes that many further points, each a chain of the same count less one.
class Spawner : public DimSysGNodeUser {
 public:
  Spawner(Solver& solver, const ConfigureCallbackHandler* handler)
      : m_solver(solver), m_handler(handler) {}
  bool AddSupports(GNode* node) override {
    ++asked[node];
    if (m_solver.GetConfigureCallbackHandler() != m_handler) wrongHandler = true;
    if (refuse.count(node) != 0) return false;
    const int chain = spawn.count(node) != 0 ? spawn[node] : 0;
    if (chain > 0) {
      GPoint* point = GPoint::Create(m_solver.GetDimSys(), Vec(made.size(), 0, 0), nullptr, nullptr);
      Own(point);
      spawn[point] = chain - 1;
      point->AddToQSM();
      made.push_back(point);
    }
    return true;
  }
  bool AddDirectConditions(GNode*) override { return true; }
  void Own(GeometryBase* node) { node->AddUser(this); }

  std::map<GNode*, int> asked;
  std::map<GNode*, int> spawn;
  std::set<GNode*> refuse;
  std::vector<GNode*> made;
  bool wrongHandler = false;

 private:
  Solver& m_solver;
  const ConfigureCallbackHandler* m_handler;
};

class SolverKSVEmulationTest : public SolverOnBlockTest {
 protected:
  GPlane* Plane(Spawner& user, double height, bool fixed) {
    GPlane* plane = GPlane::Create(Sys(), Vec(0, 0, height), Dir(0, 0, 1), nullptr, nullptr);
    user.Own(plane);
    EXPECT_TRUE(plane->AddToQSM());
    if (fixed) plane->Fix(true);
    return plane;
  }
  NoRules m_handler;
};

TEST_F(SolverKSVEmulationTest, WithoutNodesTheEmulationSucceedsAtOnce) {
  EXPECT_FALSE(m_solver->AddToKSVEmulator(nullptr)) << "no emulator, nothing listed";
  Spawner user(*m_solver, &m_handler);
  // Made before the emulator: never listed, never asked.
  Plane(user, 0, false);
  m_solver->CreateKSVEmulator();
  ASSERT_NE(m_solver->GetKSVEmulator(), nullptr);
  EXPECT_EQ(m_solver->EmulateKSVConfigure(m_handler), DimSysConfigureResultSucceeded);
  EXPECT_TRUE(user.asked.empty());
  EXPECT_EQ(m_solver->GetConfigureCallbackHandler(), nullptr);
}

TEST_F(SolverKSVEmulationTest, EachFreeNodeIsAskedOnceInThePassAfterItWasMade) {
  m_solver->CreateKSVEmulator();
  Spawner user(*m_solver, &m_handler);
  GPlane* first = Plane(user, 0, false);
  GPlane* fixed = Plane(user, 10, true);
  GPlane* last = Plane(user, 20, false);
  // The first plane's supports make a point, whose supports make another.
  user.spawn[first] = 2;
  EXPECT_EQ(m_solver->EmulateKSVConfigure(m_handler), DimSysConfigureResultSucceeded);
  ASSERT_EQ(user.made.size(), 2u);
  std::map<GNode*, int> expected{{first, 1}, {last, 1}, {user.made[0], 1}, {user.made[1], 1}};
  EXPECT_EQ(user.asked, expected) << "fixed nodes are never asked, none twice";
  EXPECT_EQ(user.asked.count(fixed), 0u);
  EXPECT_FALSE(user.wrongHandler) << "the handler is the solver's while the emulation runs";
  EXPECT_EQ(m_solver->GetConfigureCallbackHandler(), nullptr);
  const std::vector<GNode*> listed{first, fixed, last, user.made[0], user.made[1]};
  EXPECT_EQ(m_solver->GetKSVEmulator()->GetNodes(), listed);

  // A second run, whose supports make nothing, has a fresh emulator over the same list and asks
  // each free node again.
  user.asked.clear();
  user.spawn.clear();
  EXPECT_EQ(m_solver->EmulateKSVConfigure(m_handler), DimSysConfigureResultSucceeded);
  EXPECT_EQ(user.asked.size(), 4u);
  EXPECT_EQ(m_solver->GetKSVEmulator()->GetNodes(), listed);

  // A node given to the emulator is listed by its holder once.
  KSVConfigureEmulator* emulator = m_solver->GetKSVEmulator()->GetEmulator();
  ASSERT_NE(emulator, nullptr);
  GPoint* given = GPoint::Create(Sys(), Vec(0, 0, 50), nullptr, nullptr);
  emulator->AddNode(given);
  emulator->AddNode(given);
  EXPECT_EQ(m_solver->GetKSVEmulator()->GetNodes().size(), listed.size() + 1);
  EXPECT_EQ(m_solver->GetKSVEmulator()->GetNodes().back(), given);
}

TEST_F(SolverKSVEmulationTest, ARefusedSupportEndsTheEmulationAndKeepsWhatWasAdded) {
  m_solver->CreateKSVEmulator();
  Spawner user(*m_solver, &m_handler);
  GPlane* first = Plane(user, 0, false);
  GPlane* refusing = Plane(user, 10, false);
  GPlane* after = Plane(user, 20, false);
  user.spawn[first] = 1;
  user.refuse.insert(refusing);
  EXPECT_EQ(m_solver->EmulateKSVConfigure(m_handler), DimSysConfigureResultFailedAddSupports);
  EXPECT_EQ(user.asked.count(after), 0u) << "the pass stops at the refusal";
  ASSERT_EQ(user.made.size(), 1u);
  EXPECT_EQ(user.asked.count(user.made[0]), 0u) << "no further pass";
  EXPECT_TRUE(user.made[0]->DoesQSMNodeExist()) << "what the supports added stays";
  EXPECT_EQ(m_solver->GetConfigureCallbackHandler(), nullptr);
}

}  // namespace
