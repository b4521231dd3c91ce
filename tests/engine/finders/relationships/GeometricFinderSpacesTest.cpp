// Where the finder sees its entities: parent bodies, global pairs and shared spaces on two
// blocks of one part, a third block of another part, an instance and a free plane; and the
// chamfer filter on a chamfered block.
#include <kwm/kwm.h>

#include <cmath>

#include "TwoPartSessionTest.h"
#include "foundation/Dir.h"
#include "finders/relationships/GeometricFinder.h"
#include "model/objects/Instance.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "finders/relationships/RelationshipFinder.h"
#include "session/Interaction.h"
#include "xml/InfoCollector.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class GeometricFinderSpacesTest : public TwoPartSessionTest {
 protected:
  void SetUp() override {
    TwoPartSessionTest::SetUp();
    m_instance = Instance::Create(m_session, m_partAB, nullptr);
    LX_PLANE_sf_t sf{fx::Axes()};
    ASSERT_EQ(LX_PLANE_create(&sf, &m_plane), 0);
    ASSERT_EQ(LX_PLANE_create(&sf, &m_otherPlane), 0);
  }
  int32_t FaceOf(const ZEMBody& body, size_t i) { return fx::Faces(body.GetTag()).at(i); }

  Instance* m_instance = nullptr;
  LX_TAG_t m_plane = 0;
  LX_TAG_t m_otherPlane = 0;
};

TEST_F(GeometricFinderSpacesTest, SpacesOfBodiesPartsInstancesAndFreeGeometry) {
  GeometricFinder& finder = *m_session->GetRelationshipFinder().GetGeometricFinder();
  Instance* inst = m_instance;
  const RefDefPair a0{FaceOf(m_a, 0), nullptr}, a1{FaceOf(m_a, 1), nullptr};
  const RefDefPair a1i{FaceOf(m_a, 1), inst}, bi{FaceOf(m_b, 0), inst};
  const RefDefPair b0{FaceOf(m_b, 0), nullptr}, c0{FaceOf(m_c, 0), nullptr};
  const RefDefPair g0{m_plane, nullptr}, g1{m_otherPlane, nullptr};
  const struct {
    RefDefPair x, y;
    bool same;
  } rows[] = {
      {a0, a1, true},    // one body, no instance
      {a0, a1i, false},  // one side through the instance
      {a1i, bi, true},   // both through instances
      {a0, b0, true},    // two bodies of one part
      {a0, c0, false},   // bodies of two parts
      {g0, g1, true},    // two free geometries
      {g0, a1i, true},   // free geometry against an instance
      {g0, a0, false},   // free geometry against a body's own entity
  };
  for (const auto& row : rows) {
    EXPECT_EQ(finder.AreRefDefPairsInSameSpace(row.x, row.y), row.same)
        << row.x.first << " " << row.y.first;
    EXPECT_EQ(finder.AreRefDefPairsInSameSpace(row.y, row.x), row.same);
  }
}

TEST_F(GeometricFinderSpacesTest, GlobalPairsAndTheirParts) {
  GeometricFinder& finder = *m_session->GetRelationshipFinder().GetGeometricFinder();
  const int32_t face = FaceOf(m_b, 2);
  ZEMPart part(m_partC);
  EXPECT_FALSE(finder.IsRefDefPairGlobal({face, nullptr}, &part));
  EXPECT_EQ(part, ZEMPart(m_partAB));
  EXPECT_TRUE(finder.IsRefDefPairGlobal({face, m_instance}, &part));
  EXPECT_EQ(part, ZEMPart(m_partAB));
  EXPECT_TRUE(finder.IsRefDefPairGlobal({m_plane, nullptr}, nullptr));

  const int32_t dead = fx::Block(1, 1, 1);
  m_lx.EntityDelete(dead);
  EXPECT_FALSE(finder.IsRefDefPairGlobal({dead, nullptr}, &part));
  EXPECT_EQ(part, ZEMPart::ZEMPartNull);
}

TEST_F(GeometricFinderSpacesTest, ParentBodiesWithAndWithoutSession) {
  GeometricFinder bare;
  GeometricFinder& session = *m_session->GetRelationshipFinder().GetGeometricFinder();
  for (GeometricFinder* finder : {&bare, &session}) {
    EXPECT_EQ(finder->EntityGetParentBody(FaceOf(m_c, 3)), m_c);
    EXPECT_FALSE(finder->EntityGetParentBody(m_plane).IsValid());
  }
  // Without a session the space test still sees bodies through the kernel.
  EXPECT_FALSE(bare.AreRefDefPairsInSameSpace({FaceOf(m_a, 0), nullptr},
                                              {FaceOf(m_a, 1), m_instance}));
  EXPECT_TRUE(bare.AreRefDefPairsInSameSpace({FaceOf(m_a, 0), nullptr}, {FaceOf(m_a, 1), nullptr}));
}

TEST_F(GeometricFinderSpacesTest, ChamferFacesAreFilteredAndTimed) {
  const int32_t block = fx::ChamferedBlock(1);
  ASSERT_NE(block, 0);
  const std::vector<int32_t> faces = fx::Faces(block);
  ASSERT_GT(faces.size(), 6u);
  // Label the chamfer, the one face whose normal is off the axes, on its two unders.
  int32_t chamfer = 0;
  Dir normal;
  for (int32_t face : faces) {
    Dir n;
    m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &n, nullptr, nullptr, nullptr, nullptr,
                         nullptr);
    if ((std::abs(n.x) < 1e-9) + (std::abs(n.y) < 1e-9) + (std::abs(n.z) < 1e-9) == 1) {
      chamfer = face;
      normal = n;
    }
  }
  ASSERT_NE(chamfer, 0);
  std::vector<int32_t> adjacent, unders;
  m_lx.FaceAskAdjacentFacesSorted(chamfer, adjacent);
  for (int32_t face : adjacent) {
    Dir n;
    m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &n, nullptr, nullptr, nullptr, nullptr,
                         nullptr);
    if (std::abs(n.x * normal.x + n.y * normal.y + n.z * normal.z) > 1e-6) unders.push_back(face);
  }
  ASSERT_EQ(unders.size(), 2u);
  KWM_face_list_s sets[2] = {{&unders[0], 1}, {&unders[1], 1}};
  double parameters[2] = {1.0, 1.0};
  KWM_chamfer_data_s label{2, sets, nullptr, 50641, 2, parameters, 50580, 0, 0};
  ASSERT_EQ(KWM_FACE_set_chamfer(chamfer, &label, nullptr), 0);
  // A finder of the session without an owning relationship finder asks the session itself.
  GeometricFinder finder(m_session, true, true);
  std::vector<int32_t> filtered;
  for (int32_t face : faces)
    if (finder.TestFilterEntity({face, nullptr})) filtered.push_back(face);
  EXPECT_EQ(filtered, std::vector<int32_t>{chamfer});
  // An edge of a solid is no profile edge: never a candidate for the filter.
  const std::vector<int32_t> edges = fx::Edges(block);
  ASSERT_FALSE(edges.empty());
  EXPECT_FALSE(finder.TestFilterEntity({edges.front(), nullptr}));
  EXPECT_FALSE(m_session->GetRelationshipFinder().GetGeometricFinder()->TestFilterEntity(
      {edges.front(), nullptr}));
  // The session's finder asks its relationship finder, which asks the session outside a
  // configure.
  GeometricFinder& owned = *m_session->GetRelationshipFinder().GetGeometricFinder();
  EXPECT_TRUE(owned.TestFilterEntity({chamfer, nullptr}));
  EXPECT_FALSE(owned.TestFilterEntity({unders[0], nullptr}));

  // A chamfer that is not an offset chamfer carries no edges across it.
  std::vector<std::pair<int, int>> chain;
  for (int32_t edge : fx::FaceEdges(chamfer)) chain.emplace_back(edge, 1);
  const auto before = chain;
  EXPECT_FALSE(finder.AugmentEdgesAcrossOffsetChamfers(chain));
  EXPECT_EQ(chain, before);

  double seconds = -1;
  int calls = 0;
  m_session->GetInfoCollector().GetGenericTimer(235, seconds, calls);
  EXPECT_EQ(calls, static_cast<int>(faces.size()) + 4);
  EXPECT_GE(seconds, 0.0);
  m_lx.EntityDelete(block);
}

}  // namespace
}  // namespace modeltest
