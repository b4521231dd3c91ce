// A real solver over the block 100 x 60 x 40 of the stand-in kernel: every test checks that no
// node and no kernel memory outlives the solver and the session.
#pragma once

#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <zem/InterfaceManager.h>
#include <zem/StaticData.h>

#include <memory>
#include <vector>

#include "fixtures/Fixtures.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/TypedBond.h"

namespace solvertest {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

class SolverBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    m_memory = LXT_memory_outstanding();
    m_live = DimSys::TestGetLiveNodeCount();
    m_block = fx::Block(100, 60, 40);
  }
  void TearDown() override {
    m_solver.reset();
    if (m_session != nullptr) m_session->Destroy();
    ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionNone, 0);
    ZEM::StaticData::SetOrbantJournalling(false);
    for (LX_TAG_t body : m_bodies) LX_ENTITY_delete(1, &body);
    LX_ENTITY_delete(1, &m_block);
    EXPECT_EQ(DimSys::TestGetLiveNodeCount(), m_live) << "nodes outlived their solver";
    EXPECT_EQ(LXT_memory_outstanding(), m_memory);
    LX_SESSION_stop();
  }
  Interaction* Session() {
    if (m_session == nullptr)
      m_session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
    return m_session;
  }
  DimSys* Sys() { return m_solver->GetDimSys(); }
  // The session sees the block and has its front interface; the solver works in it.
  void StartSolverOnBlock() {
    Session()->BodySeen(ZEMBody(m_block));
    ZEM::InterfaceManager::CreateInterface(m_session->GetTag(), m_session->GetVersion());
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
  }
  // The face of the body whose outward normal at its middle points along the direction.
  static LX_TAG_t FaceFacing(LX_TAG_t body, const Vec& direction) {
    LXUtils lx;
    for (LX_TAG_t face : fx::Faces(body)) {
      Vec p;
      Dir n;
      lx.FaceEvalMidPointAndNormal(face, p, n);
      if (Vec::Dot(n, direction) > 0.5) return face;
    }
    return 0;
  }

  // A distance between the two, in the dimension system.
  TypedBond* Distance(GeometryBase* a, GeometryBase* b, double value) {
    TypedBond* bond = TypedBond::Create(Sys(), DimSysDTypeDistance, {a, b}, value, nullptr, nullptr);
    EXPECT_TRUE(bond != nullptr && bond->AddToQSM());
    return bond;
  }

  std::unique_ptr<Solver> m_solver;
  Interaction* m_session = nullptr;
  LX_TAG_t m_block = 0;
  // Further bodies, deleted with the block.
  std::vector<LX_TAG_t> m_bodies;
  long m_memory = 0;
  int64_t m_live = 0;
};

}  // namespace solvertest
