// Self-symmetry between found relationships on a 2 by 2 hole grid: the top face lies on the
// plane x = 10, the holes at x = 5 and x = 15 are its mirror images in pairs. With the sides and
// mirror pairs that the symmetry grouping leaves, the three classes become one self-symmetric
// relationship; with every hole on one side nothing is made. A self-symmetric relationship
// that is redundant, or not self-symmetric, makes no rules.
#include <cmath>

#include "FinderOptionsSessionTest.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Members = std::vector<FoundRelationshipMember>;
using PlaneKey = FoundRelationshipAuxInfo::PlaneKey;
constexpr auto kSymmetric = ZEM::GeometricFindRelationshipTypeSymmetric;

// Prepares by hand what the symmetry grouping would pass on: the four hole faces, the top face and
// the key of the mirror plane. The tests can then call the self-symmetry step directly, without a
// search before it.
class GeometricFinderSelfSymmetryTest : public FinderOptionsSessionTest {
 protected:
  void SetUp() override {
    FinderOptionsSessionTest::SetUp();
    // Clearing must come first, since it sets every level. The loop then opens just identical and
    // symmetric, for cylinders and planes.
    SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
    for (auto kind : {ZEM::GeometricFindRelationshipTypeIdentical, kSymmetric})
      for (auto geometry :
           {ZEM::GeometricFindGeometryTypeCylinder, ZEM::GeometricFindGeometryTypePlane})
        m_options->SetFindLevel(kind, geometry, ZEM::GeometricFindLevelAll);
    const ZEMBody grid = Body(fx::BlockWithHoleGrid(2, 2));
    // Looping over the centres on the outside fixes the order of m_holes, whatever order the body
    // returns its faces in. The tests rely on indices 0 and 1 being at x = 5, and 2 and 3 at x =
    // 15.
    for (const auto& [x, y] : {std::pair{5.0, 5.0}, {5.0, 15.0}, {15.0, 5.0}, {15.0, 15.0}})
      for (int32_t face : fx::Faces(grid.GetTag())) {
        if (m_lx.TopolAskGeometryClass(face) != LX_CLASS_cyl) continue;
        Vec point;
        m_lx.GetAnalyticData(face, nullptr, nullptr, &point, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr);
        // Only x and y are compared, so the height of the returned point along the hole does not
        // matter.
        if (std::hypot(point.x - x, point.y - y) < 1e-9)
          m_holes.emplace_back(RefDefPair(face, nullptr));
      }
    m_top = FoundRelationshipMember(RefDefPair(UpFacesAt(grid, 30.0).at(0), nullptr));
    const ZEMBody marker = Body(fx::Block(1, 1, 1, fx::Vec(10, 40, 0)));
    for (int32_t face : fx::Faces(marker.GetTag())) {
      Vec point;
      Dir normal;
      m_lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
      // The absolute value accepts a normal pointing either way along x. The position check then
      // drops the parallel face one unit away, and the normal check drops the other four faces
      // even if their point has x = 10.
      if (std::fabs(std::fabs(normal.x) - 1) < 1e-9 && std::fabs(point.x - 10) < 1e-9)
        m_plane = PlaneKey({face, nullptr}, nullptr);
    }
  }

  Members m_holes;  // (5, 5), (5, 15), (15, 5), (15, 15)
  FoundRelationshipMember m_top;
  PlaneKey m_plane{{0, nullptr}, nullptr};
};

TEST_F(GeometricFinderSelfSymmetryTest, AGroupOnThePlaneWithMirroredGroupsOnBothSides) {
  ASSERT_EQ(m_holes.size(), 4u);
  // The plane key starts with tag 0, so this stops the test if SetUp found no face on x = 10.
  ASSERT_NE(m_plane.first.first, 0);
  struct Case {
    const char* name;
    int farSide;  // the sense of the holes at x = 15; those at x = 5 are at +1
    size_t made;
  };
  // The cases differ only in the sense given to the holes at x = 15. The mirror pairs below stay
  // the same, so the senses alone decide whether a relationship is made.
  for (const Case& c : {Case{"both sides", -1, 1}, Case{"one side only", 1, 0}}) {
    SCOPED_TRACE(c.name);
    GeometricFinder finder(m_session, true, true);
    finder.Initialise(true, m_options);
    const std::vector<Members> groups{{m_top}, {m_holes[0], m_holes[1]}, {m_holes[2], m_holes[3]}};
    std::vector<FoundRelationship*> created;
    // One relationship per group in the same order, so created[i] stands for groups[i]. The member
    // and table checks below count on that.
    for (const Members& group : groups)
      created.push_back(
          FoundRelationship::Create(ZEM::GeometricFindRelationshipTypeIdentical, group, nullptr));
    finder.GetFoundData().AddFoundRelationships(created);
    // The top face is its own mirror image about x = 10, so it is recorded as a pair with itself.
    finder.GetFoundData().AddFoundRelationshipMemberSymmetryInfo(m_top, m_top, {m_plane});

    FoundRelationshipAuxInfo info(ZEM::GeometricFindRelationshipTypeIdentical, -1);
    // Sense 0 means on the plane; +1 and -1 are its two sides.
    info.AddSymmetricMemberSense(m_top, 0, m_plane);
    for (int i = 0; i < 4; ++i)
      info.AddSymmetricMemberSense(m_holes[static_cast<size_t>(i)], i < 2 ? 1 : c.farSide, m_plane);
    // Each pair joins holes of equal y across x = 10: (5, 5) with (15, 5), and (5, 15) with (15,
    // 15).
    info.symmetricMemberPairs[m_plane] = {{m_holes[0], m_holes[2]}, {m_holes[1], m_holes[3]}};

    std::vector<FoundRelationship*> out;
    finder.FindSelfSymmetricRelationships(groups, created, info, out);
    ASSERT_EQ(out.size(), c.made);
    // The one-sided case ends here, so everything below, including the check with a single
    // relationship, runs only for the case with both sides.
    if (out.empty()) continue;
    finder.GetFoundData().AddFoundRelationships(out);
    FoundRelationship& self = *out.front();
    EXPECT_EQ(self.GetType(), kSymmetric);
    EXPECT_TRUE(self.IsSelfSymmetry());
    EXPECT_EQ(self.GetAuxiliarRefDefPair(0), m_plane.first);
    ASSERT_EQ(self.GetMemberCount(), 3);
    for (int m = 0; m < 3; ++m)
      EXPECT_EQ(self.GetMembers()[static_cast<size_t>(m)].relationship,
                created[static_cast<size_t>(m)])
          << "on the plane, then the positive side, then the negative side";
    // One row per member, opening with its side: 0, 1 or -1. The rest names the partner member
    // once per mirror pair. The positive side has two pairs with member 2, giving {1, 2, 2}, and
    // the negative side has the same two with member 1, giving {-1, 1, 1}. The top has no partner.
    const std::vector<std::vector<int32_t>> table{{0}, {1, 2, 2}, {-1, 1, 1}};
    EXPECT_EQ(self.GetPairsThatSatisfyRelationship(), table)
        << "each mirror pair links the two sides";

    // Fewer than two relationships made: nothing to look at.
    std::vector<FoundRelationship*> none;
    finder.FindSelfSymmetricRelationships(groups, {created[0]}, info, none);
    EXPECT_TRUE(none.empty());
  }
}

// Two ways to have nothing to do: a relationship that is not self-symmetric, and a self-symmetric
// one marked redundant. In both the call returns true with success and leaves its output lists
// empty.
TEST_F(GeometricFinderSelfSymmetryTest, OnlyAnActiveSelfSymmetricRelationshipMakesRules) {
  RelationshipFinder finder;
  finder.SetInteraction(m_session);
  FoundRelationship* plain =
      FoundRelationship::Create(ZEM::GeometricFindRelationshipTypeIdentical, {m_top}, nullptr);
  FoundRelationshipAuxInfo aux(kSymmetric, m_plane.first, -1);
  aux.selfSymmetry = true;
  aux.selfSymmetryPairTable = {{0}, {1}};
  FoundRelationship* redundant = FoundRelationship::Create(
      kSymmetric,
      {FoundRelationshipMember(plain, nullptr), FoundRelationshipMember(plain, nullptr)}, &aux);
  redundant->SetAsRedundant();
  for (FoundRelationship* relationship : {plain, redundant}) {
    std::vector<Object*> objects, created;
    std::vector<ConfigureRuleCluster> clusters;
    // Starts as a failure, so the success expected below has to be written by the call.
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    EXPECT_TRUE(finder.TestCreateSelfSymmetryRelationObjects(*relationship, objects, created,
                                                             clusters, result));
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_TRUE(clusters.empty());
    EXPECT_TRUE(objects.empty() && created.empty());
  }
  // Its members point at the plain relationship, so it is deleted before the object they refer to.
  delete redundant;
  delete plain;
}

}  // namespace
}  // namespace modeltest
