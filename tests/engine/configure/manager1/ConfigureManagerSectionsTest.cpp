// The section handler on a block 100 x 60 x 40 cut by a free plane: two section edges of a
// section instance made from the top and a side face of the cut instance, the first bound as a
// seed, the second left pure and free.
#include <gtest/gtest.h>
#include <lithocore/lx.h>

#include <algorithm>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/manager1/ConfigureManager.h"
#include "edits/Section.h"
#include "model/base/Part.h"
#include "model/objects/Instance.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class ConfigureManagerSectionsTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::Block(100, 60, 40);
    Part::Create(m_session, {ZEMBody(m_body)});
    ASSERT_TRUE(kwmtest::Valid(m_body));
    ASSERT_NEAR(kwmtest::Volume(m_body), 100.0 * 60 * 40, 1e-6);
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40);
    m_side = kwmtest::FaceNear(m_body, 50, 0, 20);
    ASSERT_NE(m_top, 0);
    ASSERT_NE(m_side, 0);
    m_madeBody = fx::Block(4, 4, 4, fx::Vec(0, 400, 0));
    m_cut = Instance::Create(m_session, ZEMBody(m_body), nullptr);
    m_made = Instance::Create(m_session, ZEMBody(m_madeBody), nullptr);
    LX_PLANE_sf_t sf{{{{0, 0, 20}}, {{0, 0, 1}}, {{1, 0, 0}}}};
    ASSERT_EQ(LX_PLANE_create(&sf, &m_plane), 0);
    m_planeRef = Reference::TestCreate(m_session, m_plane, nullptr);
    m_section = Section::Create(m_session, m_planeRef);
    const std::vector<int32_t> edges = fx::Edges(m_madeBody);
    m_bound = edges[0];
    m_free = edges[1];
    ASSERT_TRUE(m_section->AddSectionGeometry(m_cut, m_made, {m_top, m_side}, {m_bound, m_free}));
    m_boundRef = Reference::TestCreate(m_session, m_bound, m_made);
    Reference::TestCreate(m_session, m_free, m_made);
    m_manager = std::make_unique<ConfigureManager>(m_session, nullptr,
                                                   m_session->GetOperationsManager(), nullptr);
    m_manager->TestSetInitialSeedEntities({{m_bound, nullptr}, {m_plane, nullptr}});
  }
  void TearDown() override {
    m_manager.reset();
    m_lx.EntityDelete(m_body);
    m_lx.EntityDelete(m_madeBody);
    ReferenceSessionTest::TearDown();
  }
  std::vector<SectionClusterData> Clusters() {
    std::vector<SectionClusterData> out;
    for (const ConfigureFoundData& datum : m_manager->TestGetFoundDataArray().GetDataVector())
      if (datum.GetType() == ConfigureFoundDataTypeSectionCluster)
        out.push_back(datum.GetSectionClusterData());
    return out;
  }
  bool Pushed(int32_t entity) const {
    return std::any_of(m_work.begin(), m_work.end(),
                       [entity](const RefDefPair& pair) { return pair.first == entity; });
  }
  bool Seeded(const RefDefPair& pair) const {
    return std::find(m_seeds.begin(), m_seeds.end(), pair) != m_seeds.end();
  }
  std::vector<int32_t> Vertices(int32_t edge) {
    std::vector<int32_t> vertices;
    m_lx.EdgeAskVertices(edge, vertices);
    return vertices;
  }
  void ExpectBoundCluster(int level) {
    const std::vector<SectionClusterData> clusters = Clusters();
    ASSERT_EQ(clusters.size(), 1u);
    EXPECT_EQ(clusters[0].GetEntity(), m_bound);
    EXPECT_EQ(clusters[0].GetSection(), m_section);
    EXPECT_EQ(clusters[0].GetCutInstance(), m_cut);
    EXPECT_EQ(m_manager->TestGetFoundDataArray().GetDataVector().back().GetFoundLevel(), level);
  }

  int32_t m_body = 0, m_madeBody = 0, m_top = 0, m_side = 0, m_bound = 0, m_free = 0;
  LX_TAG_t m_plane = 0;
  Instance* m_cut = nullptr;
  Instance* m_made = nullptr;
  Reference* m_planeRef = nullptr;
  Reference* m_boundRef = nullptr;
  Section* m_section = nullptr;
  std::unique_ptr<ConfigureManager> m_manager;
  std::vector<RefDefPair> m_work, m_seeds;
};

// The top face brings the cluster of its seed edge, the edge's own pair, the section plane, and
// seeds the edge and the face; the edge reached later and the face again bring nothing more.
// A face positioned through the cut instance brings the pairs of the section's plane when
// sections are followed; the plane's own reference brings none, and a section whose plane is
// that face, seen again through the cut instance, ends the walk instead of cycling.
TEST_F(ConfigureManagerSectionsTest, PositionedFacesBringThePlanesOfTheSectionsCuttingThem) {
  Reference* positioned = Reference::TestCreate(m_session, m_top, m_cut);
  positioned->SetBehaviour(ZEM::ReferenceBehaviourPositioning);
  const auto pairsOf = [this](int32_t entity, bool followSections) {
    std::vector<RefDefPair> out;
    m_manager->CollectRefDefPairsForEntity({entity, nullptr}, out, followSections);
    return out;
  };
  const auto count = [](const std::vector<RefDefPair>& pairs, const RefDefPair& pair) {
    return std::count(pairs.begin(), pairs.end(), pair);
  };
  const RefDefPair plane(m_plane, nullptr);
  EXPECT_EQ(count(pairsOf(m_top, false), plane), 0);
  EXPECT_EQ(count(pairsOf(m_top, true), plane), 1);
  std::vector<RefDefPair> none;
  m_manager->AddSectionPlanePairs(m_planeRef, nullptr, none);
  EXPECT_TRUE(none.empty());

  Section* onTop = Section::Create(m_session, Reference::TestCreate(m_session, m_top, nullptr));
  ASSERT_NE(onTop, nullptr);
  ASSERT_TRUE(onTop->AddSectionGeometry(m_cut, m_made, {m_side}, {fx::Edges(m_madeBody)[2]}));
  const std::vector<RefDefPair> cyclic = pairsOf(m_top, true);
  EXPECT_EQ(count(cyclic, plane), 2) << "once from the face, once from the walk of its section";
  EXPECT_GE(count(cyclic, RefDefPair(m_top, m_cut)), 1);
}

TEST_F(ConfigureManagerSectionsTest, SourceFaceBindsItsSeedSectionEdgeOnce) {
  m_manager->AddSectionData(3, RefDefPair(m_top, m_cut), m_work, m_seeds, true);
  ExpectBoundCluster(3);
  EXPECT_TRUE(Pushed(m_bound));
  for (int32_t vertex : Vertices(m_bound)) EXPECT_TRUE(Pushed(vertex));
  EXPECT_TRUE(Pushed(m_plane));
  EXPECT_FALSE(Pushed(m_top)) << "the reached face is not handed on again";
  EXPECT_FALSE(Pushed(m_free));
  EXPECT_TRUE(Seeded({m_bound, m_made}));
  EXPECT_TRUE(Seeded({m_top, m_cut}));
  EXPECT_TRUE(Seeded({m_plane, nullptr}));
  EXPECT_EQ(m_manager->TestGetProcessedSectionPairs().count({m_bound, m_made}), 1u);

  const size_t pushed = m_work.size(), seeded = m_seeds.size();
  m_manager->AddSectionData(4, RefDefPair(m_bound, m_made), m_work, m_seeds, true);
  m_manager->AddSectionData(4, RefDefPair(m_top, m_cut), m_work, m_seeds, true);
  EXPECT_EQ(Clusters().size(), 1u);
  EXPECT_EQ(m_work.size(), pushed);
  EXPECT_EQ(m_seeds.size(), seeded);
}

// A face whose only section edge is pure and no seed makes no cluster and hands on neither the
// plane nor anything but the edge's own pair.
TEST_F(ConfigureManagerSectionsTest, PureSectionEdgeOfAFaceStaysFree) {
  m_manager->AddSectionData(0, RefDefPair(m_side, m_cut), m_work, m_seeds, true);
  EXPECT_TRUE(Clusters().empty());
  EXPECT_TRUE(Pushed(m_free));
  EXPECT_FALSE(Pushed(m_plane));
  EXPECT_TRUE(m_seeds.empty());
}

// Fixed pairs, faces no section cuts and section edges with two references make no cluster;
// the doubly referenced edge's pair is still handed on from its face.
TEST_F(ConfigureManagerSectionsTest, FixedUncutAndAmbiguousMakeNoCluster) {
  m_manager->TestGetFixedReferenceCache().AddFixedByConfigure(RefDefPair(m_side, m_cut));
  m_manager->AddSectionData(0, RefDefPair(m_side, m_cut), m_work, m_seeds, true);
  const int32_t bottom = kwmtest::FaceNear(m_body, 50, 30, 0);
  m_manager->AddSectionData(0, RefDefPair(bottom, m_cut), m_work, m_seeds, true);
  EXPECT_TRUE(m_work.empty());
  EXPECT_TRUE(m_seeds.empty());

  Reference::TestCreate(m_session, m_bound, m_made);
  m_manager->AddSectionData(0, RefDefPair(m_top, m_cut), m_work, m_seeds, true);
  EXPECT_TRUE(Clusters().empty());
  EXPECT_TRUE(Pushed(m_bound));
  EXPECT_FALSE(Pushed(m_plane));
}

// A section edge reached first pushes its vertices without instance before its source face,
// then the plane, and seeds the source, the plane and the edge.
TEST_F(ConfigureManagerSectionsTest, SectionEdgeReachedDirectly) {
  m_manager->AddSectionData(2, RefDefPair(m_bound, m_made), m_work, m_seeds, true);
  ExpectBoundCluster(2);
  const std::vector<int32_t> vertices = Vertices(m_bound);
  ASSERT_EQ(vertices.size(), 2u);
  ASSERT_GE(m_work.size(), 3u);
  EXPECT_EQ(m_work[0], RefDefPair(vertices[0], nullptr));
  auto position = [&](int32_t entity) {
    return std::find_if(m_work.begin(), m_work.end(),
                        [entity](const RefDefPair& p) { return p.first == entity; }) -
           m_work.begin();
  };
  EXPECT_LT(position(vertices[1]), position(m_top));
  EXPECT_LT(position(m_top), position(m_plane));
  EXPECT_EQ(m_seeds.front(), RefDefPair(m_top, m_cut));
  EXPECT_EQ(m_seeds.back(), RefDefPair(m_bound, m_made));
  EXPECT_TRUE(Seeded({m_plane, nullptr}));
}

// The plane reached binds the seed edges of every cut instance, pushes their pairs and sources,
// and seeds itself without pushing its own pair; a pure plane is not handled.
TEST_F(ConfigureManagerSectionsTest, SectionPlaneBindsItsCutInstances) {
  m_manager->AddSectionData(1, RefDefPair(m_plane, nullptr), m_work, m_seeds, true);
  ExpectBoundCluster(1);
  EXPECT_TRUE(Pushed(m_bound));
  EXPECT_TRUE(Pushed(m_free));
  EXPECT_TRUE(Pushed(m_top));
  EXPECT_FALSE(Pushed(m_side)) << "the free edge's source is not handed on";
  EXPECT_FALSE(Pushed(m_plane));
  EXPECT_EQ(m_seeds.back(), RefDefPair(m_plane, nullptr));

  m_manager->TestSetInitialSeedEntities({});
  m_work.clear();
  m_manager->AddSectionData(1, RefDefPair(m_plane, m_made), m_work, m_seeds, true);
  EXPECT_TRUE(m_work.empty());
}

}  // namespace
}  // namespace modeltest
