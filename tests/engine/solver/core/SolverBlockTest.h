// A real solver over the block 100 x 60 x 40 of the stand-in kernel: every test checks that no
// node and no kernel memory outlives the solver and the session.
#pragma once

#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <zem/InterfaceManager.h>
#include <zem/StaticData.h>

#include <cmath>
#include <memory>
#include <vector>

#include "PassiveCallbackHandler.h"
#include "fixtures/Fixtures.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/TypedBond.h"

namespace solvertest {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// The outward normals of the block's faces.
inline const Vec kTop(0, 0, 1);
inline const Vec kBottom(0, 0, -1);
inline const Vec kRight(1, 0, 0);
inline const Vec kLeft(-1, 0, 0);
inline const Vec kBack(0, 1, 0);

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

  // Turns the body about the x axis by the angle (degrees).
  static void TurnAboutX(LX_TAG_t body, double degrees) {
    const double a = degrees * 3.14159265358979323846 / 180;
    LX_TRANSF_sf_t turn{{{1, 0, 0, 0},
                         {0, std::cos(a), -std::sin(a), 0},
                         {0, std::sin(a), std::cos(a), 0},
                         {0, 0, 0, 1}}};
    LX_TAG_t transform = 0;
    ASSERT_EQ(LX_TRANSF_create(&turn, &transform), 0);
    LX_BODY_transform_o_t options;
    ASSERT_EQ(LX_BODY_transform_2(body, transform, 1e-8, &options, nullptr, nullptr), 0);
    LX_ENTITY_delete(1, &transform);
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

// The configure's side of the solver's configure step: no rules to assess.
class NoRules : public PassiveCallbackHandler {
 public:
  bool AddSupportsFromRefDefPair(const RefDefPair&) override { return true; }
  bool AddSupportsFromInstance(Instance*) override { return true; }
  bool AddDirectConditionsFromRefDefPair(const RefDefPair&) override { return true; }
  void RuleAssessmentBegin() override { ++assessments; }
  void RuleAssessmentEnd() override {}
  RuleNode* NextRule() override { return nullptr; }
  int assessments = 0;
};

// The solver started on the block, with the relation helpers the relation tests share.
class SolverOnBlockTest : public SolverBlockTest {
 protected:
  void SetUp() override {
    SolverBlockTest::SetUp();
    StartSolverOnBlock();
  }
  void TearDown() override {
    SolverBlockTest::TearDown();
    ZEM::InterfaceManager::ClearInterfaces();
  }
  // A further body the session sees, deleted with the block.
  LX_TAG_t Seen(LX_TAG_t body) {
    m_bodies.push_back(body);
    Session()->BodySeen(ZEMBody(body));
    return body;
  }
  // A relation between entities of any body the session has seen.
  Relation* MakeOn(ZEM::RelationType type, const std::vector<LX_TAG_t>& entities) {
    std::vector<Reference*> references;
    for (LX_TAG_t entity : entities) {
      ZEM::ResultType result = ZEM::ResultTypeSuccess;
      references.push_back(Reference::Create(m_session, entity, nullptr, &result, nullptr));
      EXPECT_NE(references.back(), nullptr) << result;
    }
    auto* relation = new Relation(m_session, type, references);
    relation->RegisterWithInteraction();
    return relation;
  }
};

}  // namespace solvertest
