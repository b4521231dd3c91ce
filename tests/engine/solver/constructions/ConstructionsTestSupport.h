// A session holding the block 100 x 60 x 40 in a part placed by two instances, a real solver
// over it, and the geometry nodes of faces registered as the solver's registry files them.
#pragma once

#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <zem/InterfaceManager.h>

#include <memory>
#include <vector>

#include "fixtures/Fixtures.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/Geometry.h"

namespace constructionstest {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// Instance placements: a quarter turn about z then (200, 0, 0); a quarter turn about x then
// (0, 300, 0).
inline const double kTurnZ[4][4] = {{0, -1, 0, 200}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
inline const double kTurnX[4][4] = {{1, 0, 0, 0}, {0, 0, -1, 300}, {0, 1, 0, 0}, {0, 0, 0, 1}};

class ConstructionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    m_memory = LXT_memory_outstanding();
    m_live = DimSys::TestGetLiveNodeCount();
    m_session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
    m_block = fx::Block(100, 60, 40);
    m_session->BodySeen(ZEMBody(m_block));
    m_part = Part::Create(m_session, {ZEMBody(m_block)});
    ASSERT_NE(m_part, nullptr);
    m_first = Instance::Create(m_session, m_part, kTurnZ);
    m_second = Instance::Create(m_session, m_part, kTurnX);
    ASSERT_TRUE(m_first != nullptr && m_second != nullptr);
    LXUtils lx;
    for (LX_TAG_t face : fx::Faces(m_block)) {
      Vec p;
      Dir n;
      lx.FaceEvalMidPointAndNormal(face, p, n);
      if (Vec::Dot(n, Vec(0, 0, 1)) > 0.5) m_top = face;
      if (Vec::Dot(n, Vec(0, 0, -1)) > 0.5) m_bottom = face;
      if (Vec::Dot(n, Vec(1, 0, 0)) > 0.5) m_side = face;
    }
    ASSERT_TRUE(m_top != 0 && m_bottom != 0 && m_side != 0);
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
  }
  void TearDown() override {
    m_solver.reset();
    EXPECT_EQ(DimSys::TestGetLiveNodeCount(), m_live) << "nodes outlived their solver";
    m_session->Destroy();
    for (LX_TAG_t body : m_bodies) LX_ENTITY_delete(1, &body);
    LX_ENTITY_delete(1, &m_block);
    EXPECT_EQ(LXT_memory_outstanding(), m_memory);
    LX_SESSION_stop();
  }
  DimSys* Sys() { return m_solver->GetDimSys(); }
  // The node of the face seen through the instance, filed in the solver's registry and added to
  // the dimension system, as configure leaves the references it met.
  Geometry* Node(int32_t face, Instance* instance) {
    auto& registry = m_solver->TestGetRefDefPairToGeometryMap();
    auto found = registry.find(RefDefPair(face, instance));
    if (found != registry.end()) return found->second;
    Geometry* node = Geometry::Create(Sys(), face, instance,
                                      instance != nullptr ? &instance->GetXform() : nullptr, true,
                                      false, nullptr);
    registry[RefDefPair(face, instance)] = node;
    EXPECT_TRUE(node->AddToQSM());
    return node;
  }
  // Every face of the block, in its own space and through both instances.
  void FileAllNodes() {
    for (LX_TAG_t face : fx::Faces(m_block))
      for (Instance* instance : {static_cast<Instance*>(nullptr), m_first, m_second})
        Node(face, instance);
  }
  // A body the test deletes at the end.
  LX_TAG_t Keep(LX_TAG_t body) {
    m_bodies.push_back(body);
    return body;
  }
  // The translation of the node's solved change; zero when unchanged.
  static Vec Moved(GNode* node) {
    bool changed = false;
    double m[4][4] = {};
    EXPECT_TRUE(node->GetQSMChange(changed, m, nullptr, nullptr));
    return changed ? Vec(m[0][3], m[1][3], m[2][3]) : Vec(0, 0, 0);
  }

  Interaction* m_session = nullptr;
  std::unique_ptr<Solver> m_solver;
  LX_TAG_t m_block = 0;
  std::vector<LX_TAG_t> m_bodies;
  Part* m_part = nullptr;
  Instance* m_first = nullptr;
  Instance* m_second = nullptr;
  int32_t m_top = 0;
  int32_t m_bottom = 0;
  int32_t m_side = 0;
  long m_memory = 0;
  int64_t m_live = 0;
};

}  // namespace constructionstest
