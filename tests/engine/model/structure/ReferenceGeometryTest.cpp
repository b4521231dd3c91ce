// Which topology carries a reference's geometry: the face of a block's surface, the edge of its
// curve, the vertex of its point; nothing for free geometry or a reference on topology itself.
#include <gtest/gtest.h>

#include <lithocore/lx.h>

#include "../base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "fixtures/Fixtures.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/structure/ReferenceGeometry.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

TEST_F(ReferenceSessionTest, TheTopologyCarryingAReferencesGeometry) {
  const int32_t body = fx::Block(100, 60, 40);
  Part::Create(m_session, {ZEMBody(body)});
  const int32_t top = kwmtest::FaceNear(body, 50, 30, 40);
  ASSERT_NE(top, 0);
  std::vector<int32_t> edges, vertices;
  m_lx.FaceAskEdges(top, edges);
  ASSERT_FALSE(edges.empty());
  m_lx.EdgeAskVertices(edges[0], vertices);
  ASSERT_FALSE(vertices.empty());
  LX_PLANE_sf_t sf{fx::Axes(fx::Vec(0, 0, 90))};
  LX_TAG_t freePlane = 0;
  ASSERT_EQ(LX_PLANE_create(&sf, &freePlane), 0);

  struct Row {
    const char* what;
    int32_t entity, carrier;
  } rows[] = {{"a face's surface", m_lx.EntityAskGeometry(top), top},
              {"an edge's curve", m_lx.EntityAskGeometry(edges[0]), edges[0]},
              {"a vertex's point", m_lx.EntityAskGeometry(vertices[0]), vertices[0]},
              {"free geometry", freePlane, 0},
              {"the face itself", top, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Reference* reference = Reference::TestCreate(m_session, row.entity, nullptr);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(ReferenceGetTopologyFromGeometry(reference), row.carrier);
  }
  EXPECT_EQ(ReferenceGetTopologyFromGeometry(nullptr), 0);
  EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(body), 100.0 * 60 * 40, 1e-6);
  m_lx.EntityDelete(freePlane);
  m_lx.EntityDelete(body);
}

}  // namespace
}  // namespace modeltest
