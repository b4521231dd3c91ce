// Wire bodies made from curves come back whole or in their parts.
#include <gtest/gtest.h>

#include "../../model/base/ModelTestSupport.h"
#include "kernel/LXUtils.h"
#include "solver/apply/WireBodyEdgeChange.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

class WireBodyEdgeChangeTest : public modeltest::SessionTest {};

// Two separate lines made into one wire body: kept whole, or handed back as two bodies.
TEST_F(WireBodyEdgeChangeTest, WireBodiesFromCurvesWholeOrInParts) {
  LXUtils lx;
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "whole" : "in parts");
    std::vector<int32_t> curves;
    for (double y : {0.0, 5.0}) {
      LX_LINE_sf_t sf{{fx::Vec(0, y, 0), fx::Vec(1, 0, 0)}};
      LX_TAG_t line = 0;
      ASSERT_EQ(LX_LINE_create(&sf, &line), 0);
      curves.push_back(line);
    }
    std::vector<int32_t> bodies, edges;
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    EXPECT_TRUE(MakeWireBodiesFromCurves(m_session->GetVersion(), curves, {{0, 4}, {0, 4}}, whole,
                                         bodies, edges, 0, result));
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    ASSERT_EQ(bodies.size(), whole ? 1u : 2u);
    EXPECT_EQ(edges.size(), 2u);
    for (int32_t body : bodies) {
      EXPECT_TRUE(ZEMBody(body).CheckValidity());
      EXPECT_EQ(ZEMBody(body).GetEdges(m_session->GetVersion(), nullptr), whole ? 2 : 1);
      lx.EntityDelete(body);
    }
  }
}

}  // namespace
