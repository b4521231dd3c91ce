// A behaviour graph without a configure manager over the faces and vertices of a real body: a
// block of two cells with a through hole in each, held valid and of its volume for the test.
#pragma once

#include <lithocore/lx.h>

#include <cmath>
#include <vector>

#include "../manager2/HeldBodyTest.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphTester.h"

namespace behaviourtest {

using namespace ZEMUNIT015;

class BehaviourGraphTest : public modeltest::HeldBodyTest {
 protected:
  void SetUp() override {
    HeldBodyTest::SetUp();
    // 20 x 10 x 30 with two holes of radius 2 along z.
    Hold(zem::fixtures::BlockWithHoleGrid(2, 1), 6000.0 - 240.0 * M_PI);
    m_faces = Topols(&LX_BODY_ask_faces);
    m_vertices = Topols(&LX_BODY_ask_vertices);
    ASSERT_EQ(m_faces.size(), 8u);
    m_graph = BehaviourGraphTester::TestBehaviourGraph();
  }
  void TearDown() override {
    delete m_graph;
    HeldBodyTest::TearDown();
  }

  std::vector<int32_t> Topols(LX_ERROR_t (*ask)(LX_TAG_t, int*, LX_TAG_t**)) {
    int n = 0;
    LX_TAG_t* tags = nullptr;
    EXPECT_EQ(ask(m_body, &n, &tags), 0);
    std::vector<int32_t> out(tags, tags + n);
    LX_MEMORY_free(tags);
    return out;
  }
  // The nodes of the first n faces, created in face order (so ids 0 .. n-1).
  std::vector<BehaviourNode*> FaceNodes(size_t n) {
    std::vector<BehaviourNode*> nodes;
    for (size_t i = 0; i < n; ++i)
      nodes.push_back(m_graph->FindOrCreateBehaviourNode(RefDefPair(m_faces.at(i), nullptr)));
    return nodes;
  }

  std::vector<int32_t> m_faces;
  std::vector<int32_t> m_vertices;
  BehaviourGraph* m_graph = nullptr;
};

}  // namespace behaviourtest
