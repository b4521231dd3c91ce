// A section instance in the body stars: it moves with the instance it cuts, and the section
// plane is tied to the cut instance's element; the solver's section queries over it.
#include "ConstructionsTestSupport.h"
#include "edits/Section.h"
#include "model/base/Reference.h"
#include "solver/constructions/BodyStar.h"
#include "solver/constructions/StarElement.h"
#include "solver/dimsys/RTConstraint.h"
#include "solver/dimsys/RTNode.h"

namespace constructionstest {
namespace {

// Sets up one section for the tests: a plane taken from a slab, a small separate body for the
// section geometry with its own instance, and the first instance as the one being cut. The tests
// then ask the solver how plane, cut instance and section instance belong together.
class SectionStars : public ConstructionsTest {
 protected:
  void SetUp() override {
    ConstructionsTest::SetUp();
    // The slab starts at z = 20 and is 1 thick, so its upper face lies at z = 21, the height the
    // tests expect for the section plane.
    const LX_TAG_t slab = Keep(fx::Block(300, 300, 1, fx::Vec(-150, -150, 20)));
    LXUtils lx;
    for (LX_TAG_t face : fx::Faces(slab)) {
      Vec p;
      Dir n;
      lx.FaceEvalMidPointAndNormal(face, p, n);
      // On this block the upper face gives a dot product of 1, the sides 0 and the lower face -1,
      // so only the upper one passes the 0.5 limit.
      if (Vec::Dot(n, Vec(0, 0, 1)) > 0.5) m_planeFace = face;
    }
    m_plane = Reference::TestCreate(m_session, m_planeFace, nullptr);
    m_sectionBody = Keep(fx::Block(4, 4, 4, fx::Vec(0, 400, 0)));
    m_session->BodySeen(ZEMBody(m_sectionBody));
    m_sectionInstance = Instance::Create(
        m_session, Part::Create(m_session, {ZEMBody(m_sectionBody)}), nullptr);
    m_section = Section::Create(m_session, m_plane);
    ASSERT_TRUE(m_plane != nullptr && m_sectionInstance != nullptr && m_section != nullptr);
    m_edges = fx::Edges(m_sectionBody);
    // Sources and edges go in matching order: the first edge comes from the top, the second from
    // the side. The source queries in the tests rely on this pairing.
    ASSERT_TRUE(m_section->AddSectionGeometry(m_first, m_sectionInstance, {m_top, m_side},
                                              {m_edges[0], m_edges[1]}));
  }

  int32_t m_planeFace = 0;
  Reference* m_plane = nullptr;
  LX_TAG_t m_sectionBody = 0;
  Instance* m_sectionInstance = nullptr;
  Section* m_section = nullptr;
  std::vector<int32_t> m_edges;
};

// First the solver's queries about the section, then the stars built over it, where the section
// instance must share the cut instance's RTNode and so move with it.
TEST_F(SectionStars, TheSectionInstanceFollowsItsCutInstanceAndTiesThePlaneToIt) {
  EXPECT_TRUE(m_solver->IsASectionInstance(m_session, m_sectionInstance));
  EXPECT_FALSE(m_solver->IsASectionInstance(m_session, m_first));
  EXPECT_EQ(m_solver->GetCutInstance(m_sectionInstance), m_first);
  EXPECT_EQ(m_solver->GetCutInstance(m_second), nullptr);
  EXPECT_EQ(m_solver->GetSectionPlaneForInstance(m_sectionInstance), m_plane);
  // The face counts as the section plane even when it is seen through an instance, although the
  // reference was made without one.
  EXPECT_TRUE(m_solver->IsASectionPlane(m_session, RefDefPair(m_planeFace, m_second)));
  EXPECT_FALSE(m_solver->IsASectionPlane(m_session, RefDefPair(m_top, nullptr)));

  // The plane's node is made before the stars, and the tie on the cut element must end at this
  // very node.
  Geometry* planeNode = Node(m_planeFace, nullptr);
  // The section instance comes first, yet waits for the instance it cuts.
  m_solver->CreateBodyStars({m_sectionInstance, m_first});
  BodyStar* blockStar = m_solver->GetBodyStar(ZEMBody(m_block));
  BodyStar* sectionStar = m_solver->GetBodyStar(ZEMBody(m_sectionBody));
  ASSERT_TRUE(blockStar != nullptr && sectionStar != nullptr);
  EXPECT_EQ(sectionStar->GetRTNode(m_sectionInstance), blockStar->GetRTNode(m_first));

  StarElement* cut = blockStar->GetStarElement(m_first);
  // The element's own two constraints and the tie to the plane, which is added last.
  ASSERT_EQ(cut->GetRTCons().size(), 3u);
  auto* tie = static_cast<RTConstraint*>(cut->GetRTCons().back());
  EXPECT_EQ(tie->GetGeom(1), planeNode);
  EXPECT_FALSE(tie->GetFlag());
  // The plane z = 21 seen from the instance turned about z and moved by (200, 0, 0).
  GeometryBase* local = tie->GetGeom(0);
  ASSERT_EQ(local->ToString(), "GPlane");
  EXPECT_TRUE(local->DoesQSMNodeExist());
  Vec p;
  Dir n;
  ASSERT_TRUE(local->GetLocation(p, true) && local->GetNormal(n, true));
  // Neither a turn about z nor a move along x changes a height, so the plane is still at 21 in the
  // instance's own space.
  EXPECT_NEAR(p.z, 21, 1e-9);
  EXPECT_LT(Vec::DistanceTo(n, Vec(0, 0, 1)), 1e-12);
  Vec world;
  planeNode->GetLocation(world, true);
  // Taking the local point back through the instance's transform must land on the world plane.
  // Only z is compared, because the two points may lie at different places within the plane.
  const Vec back = Xform::TransformedPoint(m_first->GetXform(), p);
  EXPECT_NEAR(back.z, world.z, 1e-9);
}

TEST_F(SectionStars, APlainEdgeOfPlanarSourcesNeedsNoSectionConstraintsButNamesItsEntities) {
  EXPECT_FALSE(m_solver->IsEntityRequiringSectionConstraints(m_edges[0], m_section));
  EXPECT_FALSE(m_solver->IsRequiredSectionEdge(m_edges[0], m_first, m_section, nullptr, nullptr));
  Solver::SectionEntityMap collected;
  std::vector<RefDefPair> planes;
  // Passing containers must not change the answer, and a refused edge leaves them empty.
  EXPECT_FALSE(m_solver->IsRequiredSectionEdge(m_edges[0], m_first, m_section, &collected, &planes));
  EXPECT_TRUE(collected.empty() && planes.empty());

  // This call collects without asking whether constraints are required, so the same edge now
  // yields its references. The side is absent, being the source of the other edge.
  ASSERT_TRUE(m_solver->GetRefDefPairsForSectionEdge(m_session, m_edges[0], m_first, m_section,
                                                     &collected, &planes));
  const Solver::SectionEntityMap expected = {
      {RefDefPair(m_edges[0], m_sectionInstance), ZEM::ReferenceBehaviourModelling},
      {RefDefPair(m_top, m_first), ZEM::ReferenceBehaviourModelling}};
  EXPECT_EQ(collected, expected);
  EXPECT_EQ(planes, std::vector<RefDefPair>{RefDefPair(m_planeFace, nullptr)});
  // No blend among the sources: nothing to add through them.
  int code = 0;
  EXPECT_FALSE(m_solver->IsSectionBlendWithUnders(m_session, m_top, m_first, m_section,
                                                  &collected, code));
  EXPECT_EQ(code, 0);
  std::vector<int32_t> sources;
  m_section->GetSourceEntities(m_first, m_edges[1], sources);
  EXPECT_EQ(sources, std::vector<int32_t>{m_side});
  // Emptied first, so that the check below judges the second query and not what the first one left
  // behind.
  sources.clear();
  m_section->GetSourceEntities(m_second, m_edges[1], sources);
  EXPECT_TRUE(sources.empty()) << "the other instance is not cut";
}

// A second cut is added to the same section with a fillet as the source, on an edge the fixture
// left unused, so the collected entities come from this cut alone.
TEST_F(SectionStars, ABlendAmongTheSourcesBringsItsUnders) {
  const LX_TAG_t filleted = Keep(fx::FilletedBlock(2));
  m_session->BodySeen(ZEMBody(filleted));
  Instance* cut = Instance::Create(m_session, Part::Create(m_session, {ZEMBody(filleted)}), nullptr);
  const int32_t fillet = fx::FaceOfClass(filleted, LX_CLASS_cyl);
  ASSERT_NE(fillet, 0);
  ASSERT_TRUE(m_section->AddSectionGeometry(cut, m_sectionInstance, {fillet}, {m_edges[2]}));
  std::vector<int32_t> unders;
  ASSERT_TRUE(m_session->EntityGetBlendUnders(fillet, unders));
  ASSERT_EQ(unders.size(), 2u);

  Solver::SectionEntityMap collected;
  std::vector<RefDefPair> planes;
  ASSERT_TRUE(m_solver->GetRefDefPairsForSectionEdge(m_session, m_edges[2], cut, m_section,
                                                     &collected, &planes));
  Solver::SectionEntityMap expected = {
      {RefDefPair(m_edges[2], m_sectionInstance), ZEM::ReferenceBehaviourModelling},
      {RefDefPair(fillet, cut), ZEM::ReferenceBehaviourModelling}};
  // The edge, the fillet and its two unders make four entries, each seen through the instance it
  // belongs to: the section instance for the edge, the cut one for the rest.
  for (int32_t under : unders) expected.emplace(RefDefPair(under, cut), ZEM::ReferenceBehaviourModelling);
  EXPECT_EQ(collected, expected);
  EXPECT_EQ(planes, std::vector<RefDefPair>{RefDefPair(m_planeFace, nullptr)});

  // A rigid cluster moves the same entities, the plane listed apart.
  std::vector<std::pair<RefDefPair, ZEM::ReferenceBehaviour>> rigid;
  std::vector<RefDefPair> rigidPlanes;
  ASSERT_TRUE(m_solver->GetRigidClusterReferences(m_session, m_edges[2], cut, m_section, rigid,
                                                  &rigidPlanes));
  // The vector is built from the expected map, so the rigid references must also come in the map's
  // order.
  EXPECT_EQ(rigid, (std::vector<std::pair<RefDefPair, ZEM::ReferenceBehaviour>>(expected.begin(),
                                                                                 expected.end())));
  EXPECT_EQ(rigidPlanes, planes);

  // Asked as a source blend of the edge, the edge itself stands in the planes.
  Solver::SectionEntityMap asSource;
  std::vector<RefDefPair> edges;
  int code = 0;
  EXPECT_TRUE(m_solver->IsRequiredSectionSourceBlend(m_session, m_edges[2], fillet, cut, m_section,
                                                     &asSource, &edges, &code));
  EXPECT_EQ(code, 0);
  // One fewer than the four above, because the edge is now listed in the other container, without
  // an instance.
  EXPECT_EQ(asSource.size(), 3u);
  EXPECT_EQ(edges, std::vector<RefDefPair>{RefDefPair(m_edges[2], nullptr)});
  // An under is a source face of the blend, not a blend itself, so it is refused and the edge list
  // keeps its single entry.
  EXPECT_FALSE(m_solver->IsRequiredSectionSourceBlend(m_session, m_edges[2], unders[0], cut,
                                                      m_section, &asSource, &edges, &code))
      << "an under is no blend";
  EXPECT_EQ(edges.size(), 1u);
}

}  // namespace
}  // namespace constructionstest
