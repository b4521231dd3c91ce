// The profile-vertex questions on real wires: the free end and the corner of an open polyline,
// a closed triangle, and the middle of a straight polyline.
#include "../base/ModelTestSupport.h"
#include "model/structure/ProfileModelUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Vertices are looked up by position, since the test knows its wires by coordinates and not by
// vertex tags.
class ProfileVertices : public ReferenceSessionTest {
 protected:
  // Walks the body's vertices and returns the first one coincident with the position. A miss
  // records a failure without stopping the test and hands back 0, so the caller goes on with that.
  int32_t VertexAt(int32_t body, const Vec& position) {
    for (int32_t vertex : fx::Vertices(body))
      if (Vec::IsCoincident(m_lx.VertexAskPosition(vertex), position)) return vertex;
    ADD_FAILURE() << "no vertex there";
    return 0;
  }
};

TEST_F(ProfileVertices, OpenEndsAndSeparatedIdenticalEntities) {
  const int32_t wire = fx::LWire();
  const int32_t triangle = fx::TriangleWire();
  const int32_t block = fx::Block();
  ASSERT_NE(wire, 0);
  ASSERT_NE(triangle, 0);
  const int32_t end = VertexAt(wire, Vec(0, 0, 0));
  const int32_t corner = VertexAt(wire, Vec(10, 0, 0));
  const int32_t farEnd = VertexAt(wire, Vec(10, 5, 3));
  ProfileModelUtils& utils = m_session->GetProfileModelUtils();
  EXPECT_EQ(&utils, &m_session->GetIdenticalEntityCache()) << "one member answers both";

  struct Row {
    const char* name;
    int32_t vertex;
    bool openEnd;
  } rows[] = {
      {"the start", end, true},
      {"the far end", farEnd, true},
      {"the corner", corner, false},
      {"a vertex of a closed wire", fx::Vertices(triangle)[0], false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(utils.ProfileVertexIsOpenEnd(row.vertex), row.openEnd);
  }
  // Has to stand before the separation questions below, which ask about the same corner; up to
  // here only the open-end question has been put to it.
  EXPECT_FALSE(utils.TestIsCached(corner)) << "not an open end: no identical entities asked";

  // The list starts with a stale -1, so finding it empty shows that the call clears it even when
  // it answers false for a face.
  std::vector<int> identical{-1};
  EXPECT_FALSE(utils.ProfileVertexIsSeparated(fx::Faces(block)[0], &identical));
  EXPECT_TRUE(identical.empty()) << "handed back empty";
  EXPECT_TRUE(utils.ProfileVertexIsSeparated(corner, &identical)) << "its two edges cross";
  EXPECT_EQ(identical.size(), 2u);
  EXPECT_TRUE(utils.ProfileVertexIsSeparated(corner, nullptr));

  // A straight wire's middle vertex: its two edges lie on one line.
  LX_VECTOR_t points[] = {fx::Vec(0, 0, 0), fx::Vec(4, 0, 0), fx::Vec(9, 0, 0)};
  LX_TAG_t straight = 0;
  ASSERT_EQ(LXT_wire_polyline(3, points, 0, &straight), 0);
  const int32_t middle = VertexAt(straight, Vec(4, 0, 0));
  EXPECT_FALSE(utils.ProfileVertexIsOpenEnd(middle));
  // False here, yet the list still gets two entries: its size does not tell whether the vertex is
  // separated, the return value does.
  EXPECT_FALSE(utils.ProfileVertexIsSeparated(middle, &identical));
  EXPECT_EQ(identical.size(), 2u);

  for (int32_t body : {wire, triangle, block, static_cast<int32_t>(straight)})
    m_lx.EntityDelete(body);
}

}  // namespace
}  // namespace modeltest
