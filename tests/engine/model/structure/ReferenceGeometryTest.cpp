// The topology that carries a reference's geometry: the top face of a block for its plane, its
// edge for its line; nothing for a reference to topology itself, to free geometry or to nothing.
#include <gtest/gtest.h>

#include "../base/ModelTestSupport.h"
#include "model/base/Reference.h"
#include "model/structure/ReferenceGeometry.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

using ReferenceGeometryTest = ReferenceSessionTest;

TEST_F(ReferenceGeometryTest, TheTopologyCarryingAReferencesGeometry) {
  const LX_TAG_t block = fx::Block();
  m_session->BodySeen(ZEMBody(block));
  const int32_t face = fx::Faces(block)[0];
  const int32_t edge = fx::Edges(block)[0];
  const Vec at(0, 0, 0);
  const Dir normal = Dir::ZAxis();
  const Dir x = Dir::XAxis();
  const int32_t freePlane = m_lx.CreatePlane(&at, &normal, &x, nullptr);
  ASSERT_NE(freePlane, 0);
  const struct {
    const char* name;
    int32_t entity;
    int32_t carrier;
  } rows[] = {
      {"a face's surface", m_lx.TopolAskGeometry(face), face},
      {"an edge's curve", m_lx.TopolAskGeometry(edge), edge},
      {"the face itself", face, 0},
      {"free plane geometry", freePlane, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.entity, 0);
    Reference* reference = Reference::TestCreate(m_session, row.entity, nullptr);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(ReferenceGetTopologyFromGeometry(reference), row.carrier);
  }
  EXPECT_EQ(ReferenceGetTopologyFromGeometry(nullptr), 0);
  m_lx.EntityDelete(block);
}

}  // namespace
}  // namespace modeltest
