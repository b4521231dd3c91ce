// Section clusters in a real solver: a block 100 x 60 x 40 with a hole of radius 5 cut by the
// plane z = 21 (the top of a slab), its section edges in a section instance of their own. Each
// edge is held on the plane and on the face it was cut from, once however often the cluster
// comes; the hole's axis, along the plane's normal, is held parallel to it.
#include <algorithm>

#include "../constructions/ConstructionsTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/SectionClusterData.h"
#include "edits/Section.h"
#include "model/base/Reference.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/dimsys/Set.h"

namespace {

using namespace constructionstest;

class SolverSectionClusterTest : public ConstructionsTest {
 protected:
  void SetUp() override {
    ConstructionsTest::SetUp();
    LXUtils lx;
    const LX_TAG_t slab = Keep(fx::Block(300, 300, 1, fx::Vec(-150, -150, 20)));
    for (LX_TAG_t face : fx::Faces(slab)) {
      Vec p;
      Dir n;
      lx.FaceEvalMidPointAndNormal(face, p, n);
      if (Vec::Dot(n, Vec(0, 0, 1)) > 0.5) m_planeFace = face;
    }
    Reference* plane = Reference::TestCreate(m_session, m_planeFace, nullptr);
    const LX_TAG_t holed = Keep(fx::BlockWithHole(100, 60, 40, 5));
    m_session->BodySeen(ZEMBody(holed));
    m_cut = Instance::Create(m_session, Part::Create(m_session, {ZEMBody(holed)}), nullptr);
    m_hole = fx::FaceOfClass(holed, LX_CLASS_cyl);
    for (LX_TAG_t face : fx::Faces(holed)) {
      Vec p;
      Dir n;
      lx.FaceEvalMidPointAndNormal(face, p, n);
      if (Vec::Dot(n, Vec(1, 0, 0)) > 0.5) m_wall = face;
    }
    const LX_TAG_t sectionBody = Keep(fx::Block(4, 4, 4, fx::Vec(0, 400, 0)));
    m_session->BodySeen(ZEMBody(sectionBody));
    m_sectionInstance =
        Instance::Create(m_session, Part::Create(m_session, {ZEMBody(sectionBody)}), nullptr);
    m_section = Section::Create(m_session, plane);
    ASSERT_TRUE(m_cut != nullptr && m_sectionInstance != nullptr && m_section != nullptr);
    ASSERT_TRUE(m_hole != 0 && m_wall != 0);
    m_edges = fx::Edges(sectionBody);
    ASSERT_TRUE(m_section->AddSectionGeometry(m_cut, m_sectionInstance, {m_wall, m_hole},
                                              {m_edges[0], m_edges[1]}));
  }
  GNode* Found(int32_t entity, Instance* instance) {
    return m_solver->FindGeometry(RefDefPair(entity, instance), false);
  }
  int Bonds(GNode* node) {
    std::vector<ZEMUNIT015::Node*> nodes;
    return node == nullptr ? 0 : Sys()->GetDNodesOfGNode(node, &nodes);
  }

  int32_t m_planeFace = 0;
  Instance* m_cut = nullptr;
  int32_t m_hole = 0;
  int32_t m_wall = 0;
  Instance* m_sectionInstance = nullptr;
  Section* m_section = nullptr;
  std::vector<int32_t> m_edges;
};

TEST_F(SolverSectionClusterTest, EachEdgeIsHeldOnThePlaneAndOnItsSourceOnce) {
  struct Case {
    const char* what;
    int edge;
    int32_t source;
  };
  const Case cases[] = {{"cut from the wall", 0, m_wall}, {"cut from the hole", 1, m_hole}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SectionClusterData cluster(m_section, m_cut, m_edges[c.edge]);
    ZEM::ResultType result = ZEM::ResultType(77);
    ASSERT_TRUE(m_solver->AddSectionConstraints(m_session, cluster, &result));
    GNode* edge = Found(m_edges[c.edge], m_sectionInstance);
    GNode* plane = m_solver->FindGeometry(m_section->GetSectionPlane(), false);
    GNode* source = Found(c.source, m_cut);
    ASSERT_TRUE(edge != nullptr && plane != nullptr && source != nullptr);
    EXPECT_TRUE(m_solver->AlreadyHasBondBetween(edge, plane, DimSysDTypeCoincident));
    EXPECT_TRUE(m_solver->AlreadyHasBondBetween(edge, source, DimSysDTypeCoincident));
    EXPECT_EQ(Bonds(edge), 2);
    const int onPlane = Bonds(plane);
    ASSERT_TRUE(m_solver->AddSectionConstraints(m_session, cluster, &result));
    EXPECT_EQ(Bonds(edge), 2) << "added again, nothing doubles";
    EXPECT_EQ(Bonds(plane), onPlane);
  }
  // The hole's axis runs along the plane's normal.
  GeometryBase* axis =
      m_solver->GetConstructionGeometry(RefDefPair(m_hole, m_cut), GeometrySubtypeAxis);
  ASSERT_NE(axis, nullptr);
  GNode* plane = m_solver->FindGeometry(m_section->GetSectionPlane(), false);
  EXPECT_TRUE(m_solver->AlreadyHasBondBetween(axis, plane, DimSysDTypeParallel));
  EXPECT_FALSE(m_solver->AlreadyHasBondBetween(axis, plane, DimSysDTypeCoincident));
}

// A cluster without a section, or a section without a plane, has nothing to hold.
TEST_F(SolverSectionClusterTest, AClusterWithoutItsSectionChangesNothing) {
  ZEM::ResultType result = ZEM::ResultType(77);
  EXPECT_TRUE(m_solver->AddSectionCluster(m_session, SectionClusterData(nullptr, m_cut, m_edges[0]),
                                          &result));
  EXPECT_EQ(result, ZEM::ResultType(77));
  EXPECT_EQ(Found(m_edges[0], m_sectionInstance), nullptr);
  EXPECT_FALSE(m_solver->IsGeneralSectionCluster(m_edges[0], m_section));
}

}  // namespace

namespace {

// The solver keeps what each cluster it took stands for: the section edge in its section instance
// and the face it was cut from in the cut instance; none for a cluster it never took.
TEST_F(SolverSectionClusterTest, ATakenClusterIsKeptWithItsPairs) {
  const SectionClusterData cluster(m_section, m_cut, m_edges[1]);
  EXPECT_EQ(m_solver->GetSectionClusterData(cluster), nullptr) << "not taken yet";
  // The section body's star takes the section edges.
  m_solver->CreateBodyStars({m_sectionInstance, m_cut});
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_TRUE(m_solver->AddSectionCluster(m_session, cluster, &result));
  const std::vector<RefDefPair>* pairs = m_solver->GetSectionClusterData(cluster);
  ASSERT_NE(pairs, nullptr);
  EXPECT_EQ(*pairs, (std::vector<RefDefPair>{RefDefPair(m_edges[1], m_sectionInstance),
                                             RefDefPair(m_hole, m_cut)}));
  EXPECT_EQ(m_solver->GetSectionClusterData(SectionClusterData(m_section, m_cut, m_edges[0])),
            nullptr)
      << "another edge";
}

}  // namespace

namespace {

// A section edge cut from a free-form face cannot be held on it bond by bond: the cluster is
// held rigid instead. The bent plate's end cap is a b-surface; the edge cut from it, the cap in
// its cut instance and the plane make one rigid group, and no section bond is made.
TEST_F(SolverSectionClusterTest, AnEdgeCutFromAFreeFormFaceIsHeldRigidWithItsSourceAndThePlane) {
  const LX_TAG_t plate = Keep(fx::BentPlate());
  ASSERT_TRUE(kwmtest::Valid(plate));
  EXPECT_NEAR(kwmtest::Volume(plate), fx::BentPlateVolume(), 1e-6 * fx::BentPlateVolume());
  m_session->BodySeen(ZEMBody(plate));
  Instance* cut = Instance::Create(m_session, Part::Create(m_session, {ZEMBody(plate)}), nullptr);
  ASSERT_NE(cut, nullptr);
  const int32_t cap = fx::FaceOfClass(plate, LX_CLASS_bsurf);
  ASSERT_NE(cap, 0);
  ASSERT_TRUE(m_section->AddSectionGeometry(cut, m_sectionInstance, {cap}, {m_edges[2]}));
  EXPECT_TRUE(m_solver->IsGeneralSectionCluster(m_edges[2], m_section));
  // The instances' body stars hold the group's instanced members.
  m_solver->CreateBodyStars({m_sectionInstance, cut});

  ZEM::ResultType result = ZEM::ResultType(77);
  ASSERT_TRUE(m_solver->AddSectionCluster(m_session, SectionClusterData(m_section, cut, m_edges[2]),
                                          &result));
  EXPECT_EQ(result, ZEM::ResultType(77)) << "nothing unsupported";
  auto& groups = m_solver->GetRigidGroups();
  const auto held = groups.find(RefDefPair(cap, cut));
  ASSERT_NE(held, groups.end());
  ASSERT_FALSE(held->second.empty());
  RigidGroup* group = held->second.front();
  ASSERT_NE(group, nullptr);
  Set* set = group->GetGlobalSet();
  ASSERT_NE(set, nullptr);
  GNode* plane = m_solver->FindGeometry(m_section->GetSectionPlane(), false);
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(set->GetGeometry().count(static_cast<GeometryBase*>(plane)), 1u)
      << "the plane joins the group";
  const auto edge = groups.find(RefDefPair(m_edges[2], m_sectionInstance));
  ASSERT_NE(edge, groups.end());
  EXPECT_NE(std::find(edge->second.begin(), edge->second.end(), group), edge->second.end())
      << "the edge moves with its source";
  GNode* edgeNode = Found(m_edges[2], m_sectionInstance);
  EXPECT_TRUE(edgeNode == nullptr ||
              !m_solver->AlreadyHasBondBetween(edgeNode, plane, DimSysDTypeCoincident))
      << "no section bond";
}

}  // namespace
