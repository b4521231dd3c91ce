// The mirror finder on a 2 by 2 hole grid about its mid planes x = 10 and y = 10: one nested
// mirror per plane level, the holes' references at the innermost level aligned by position,
// made once per symmetry chain.
#include <zem/StaticData.h>

#include <cmath>
#include <vector>

#include "../relationships/FinderOptionsSessionTest.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/support/MirrorFinder.h"
#include "finders/support/SymmetryChain.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/Mirror.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Sets up four bodies in one part and sorts out the faces that the tests need: the two mid planes,
// a slanted plane and the four holes by quadrant. Only identical and symmetric cylinders are
// looked for.
class MirrorFinderTest : public FinderOptionsSessionTest {
 protected:
  void SetUp() override {
    FinderOptionsSessionTest::SetUp();
    // Everything is switched off first and the two cylinder levels are switched on after it; in
    // the other order this call would wipe them out.
    SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
    for (auto kind :
         {ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindRelationshipTypeSymmetric})
      m_options->SetFindLevel(kind, ZEM::GeometricFindGeometryTypeCylinder,
                              ZEM::GeometricFindLevelAll);
    m_options->SetFindGeometricMirrorsMode(ZEM::FindGeometricMirrorsModeObjectBased);
    // The grid and small blocks whose faces give the planes x = 10, y = 10 and a chamfer
    // at 45 degrees, all of one part.
    const int32_t grid = fx::BlockWithHoleGrid(2, 2);
    const int32_t alongX = fx::Block(1, 1, 1, fx::Vec(10, 40, 0));
    const int32_t alongY = fx::Block(1, 1, 1, fx::Vec(40, 10, 0));
    const int32_t chamfered = fx::ChamferedBlock();
    m_bodies = {grid, alongX, alongY, chamfered};
    Part::Create(m_session, {ZEMBody(grid), ZEMBody(alongX), ZEMBody(alongY), ZEMBody(chamfered)});
    // The second argument is the axis, 0 for x and 1 for y, and the third the coordinate at which
    // the face lies on it.
    m_planeX = PlanarFaceAt(alongX, 0, 10.0);
    m_planeY = PlanarFaceAt(alongY, 1, 10.0);
    // The slanted face is the plane whose normal is parallel to no axis. If that normal has a y
    // part, as 0.707 at 45 degrees, the plane y = 10 is not perpendicular to the face; otherwise
    // the normal lies in x and z, and x = 10 is the partner.
    for (int32_t face : fx::Faces(chamfered)) {
      Dir normal;
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &normal, nullptr, nullptr, nullptr,
                               nullptr, nullptr) == LX_CLASS_plane &&
          !Dir::IsParallel(normal, Dir(1, 0, 0)) && !Dir::IsParallel(normal, Dir(0, 1, 0)) &&
          !Dir::IsParallel(normal, Dir(0, 0, 1)))
        m_slanted = face, m_slantedPartner = std::fabs(normal.y) > 0.1 ? m_planeY : m_planeX;
    }
    for (int32_t face : fx::Faces(grid)) {
      // The flat faces of the grid are skipped; only the hole walls are cylinders.
      if (m_lx.TopolAskGeometryClass(face) != LX_CLASS_cyl) continue;
      Vec point;
      m_lx.GetAnalyticData(face, nullptr, nullptr, &point, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
      // The two comparisons form the index: x above 10 with y below gives 1, the reverse gives 2,
      // and both above give 3.
      m_holeAt[(point.x > 10 ? 1 : 0) + (point.y > 10 ? 2 : 0)] = face;
    }
  }
  // Makes one reference per plane and hands the list to the options. The tests do this before they
  // build the MirrorFinder.
  void UsePlanes(std::initializer_list<int32_t> planes) {
    std::vector<Reference*> references;
    for (int32_t plane : planes)
      references.push_back(Reference::Create(m_session, plane, nullptr, nullptr, nullptr));
    m_options->SetSymmetryPlanes(references);
  }
  // Gives 0 for null and for an object that is not a reference, such as a nested mirror, so a
  // wrong object fails the comparison with a hole's tag instead of crashing.
  static int32_t TagOf(Object* object) {
    auto* reference = dynamic_cast<Reference*>(object);
    return reference != nullptr ? reference->GetEntityTag() : 0;
  }

  int32_t m_planeX = 0, m_planeY = 0, m_slanted = 0;
  // The axis plane the slanted face is not perpendicular to.
  int32_t m_slantedPartner = 0;
  // By quadrant: bit 0 for x > 10, bit 1 for y > 10.
  int32_t m_holeAt[4] = {0, 0, 0, 0};
};

TEST_F(MirrorFinderTest, OnlyPerpendicularPlanesAreSupported) {
  // The tag stays 0 if set-up found no slanted face, and the last row would then test nothing
  // useful.
  ASSERT_NE(m_slanted, 0);
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  struct Row {
    std::vector<int32_t> planes;
    bool supported;
  };
  // No plane at all is unsupported, as is a pair at 45 degrees; one plane or two perpendicular
  // ones will do.
  const std::vector<Row> rows{{{}, false},
                              {{m_planeX}, true},
                              {{m_planeX, m_planeY}, true},
                              {{m_slantedPartner, m_slanted}, false}};
  for (const Row& row : rows) {
    std::vector<Reference*> references;
    for (int32_t plane : row.planes)
      references.push_back(Reference::Create(m_session, plane, nullptr, nullptr, nullptr));
    m_options->SetSymmetryPlanes(references);
    // Made afresh for each row, after the planes are set, while the geometric finder is shared by
    // all rows.
    MirrorFinder mirrors(*m_session, finder, *m_options);
    EXPECT_EQ(mirrors.TestGetIsMirrorFindingSupported(), row.supported) << row.planes.size();
    if (row.supported) continue;
    // Starts with a failure value, so the success checked below must come from the call: having
    // nothing to do is not an error.
    ZEM::ResultType result = ZEM::ResultTypeObjectNotFound;
    mirrors.FindObjectBasedGeometricMirrors({m_holeAt[0], nullptr}, true, result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(
        finder.GetFoundData().GetFoundRelationshipData({m_holeAt[0], nullptr}).GetSymmetryChain(),
        nullptr)
        << "an unsupported finder does not even look for the chain";
  }
}

TEST_F(MirrorFinderTest, OnePlaneGivesOneMirrorWithAlignedSides) {
  UsePlanes({m_planeX});
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  MirrorFinder mirrors(*m_session, finder, *m_options);
  ZEM::ResultType result = ZEM::ResultTypeObjectNotFound;
  mirrors.FindObjectBasedGeometricMirrors({m_holeAt[0], nullptr}, true, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // The mirrors are reached through the seed's symmetry chain, which the geometric finder holds,
  // and not through a return value of the mirror finder.
  SymmetryChain* chain = finder.FindSymmetryChain({m_holeAt[0], nullptr});
  ASSERT_NE(chain, nullptr);
  EXPECT_TRUE(chain->frameworkCreated);
  ASSERT_EQ(chain->GetFrameworkObjects().size(), 1u);
  auto* mirror = dynamic_cast<Mirror*>(chain->GetFrameworkObjects().front());
  ASSERT_NE(mirror, nullptr);
  ASSERT_NE(mirror->GetMirrorPlaneReference(), nullptr);
  EXPECT_EQ(mirror->GetMirrorPlaneReference()->GetEntityTag(), m_planeX);
  const std::vector<Object*>& minus = mirror->GetSide1Objects();
  const std::vector<Object*>& plus = mirror->GetSide2Objects();
  ASSERT_EQ(minus.size(), plus.size());
  // Without this check two empty sides would pass, as the loop below would not run at all.
  ASSERT_FALSE(minus.empty());
  for (size_t k = 0; k < minus.size(); ++k) {
    // Position k of both sides is one pair of mirror images: the same row, x < 10 on side 1.
    const int32_t a = TagOf(minus[k]), b = TagOf(plus[k]);
    // Either row may come first. Hole 0 on side 1 demands hole 1 at the same position on side 2,
    // and hole 2 demands hole 3.
    const bool lowRow = a == m_holeAt[0];
    EXPECT_TRUE(a == m_holeAt[0] || a == m_holeAt[2]) << k;
    EXPECT_EQ(b, lowRow ? m_holeAt[1] : m_holeAt[3]) << k;
  }
}

TEST_F(MirrorFinderTest, TwoPlanesNestAMirrorInEachSideAndAreMadeOnce) {
  UsePlanes({m_planeX, m_planeY});
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  MirrorFinder mirrors(*m_session, finder, *m_options);
  ZEM::ResultType result = ZEM::ResultTypeObjectNotFound;
  mirrors.FindObjectBasedGeometricMirrors({m_holeAt[0], nullptr}, true, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  SymmetryChain* chain = finder.FindSymmetryChain({m_holeAt[0], nullptr});
  ASSERT_NE(chain, nullptr);
  // Two planes still give one object at the top of the chain; the mirrors of the other plane sit
  // inside its sides.
  ASSERT_EQ(chain->GetFrameworkObjects().size(), 1u);
  auto* top = dynamic_cast<Mirror*>(chain->GetFrameworkObjects().front());
  ASSERT_NE(top, nullptr);
  // The y-plane comes before the x-plane.
  EXPECT_EQ(top->GetMirrorPlaneReference()->GetEntityTag(), m_planeY);
  const std::vector<Object*>* sides[2] = {&top->GetSide1Objects(), &top->GetSide2Objects()};
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    // Each side holds just the inner mirror, so the hole references appear at the innermost level
    // and not here as well.
    ASSERT_EQ(sides[s]->size(), 1u);
    auto* inner = dynamic_cast<Mirror*>(sides[s]->front());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetMirrorPlaneReference()->GetEntityTag(), m_planeX);
    // Side 1 of the top mirror is y < 10; inside it, side 1 is x < 10.
    ASSERT_EQ(inner->GetSide1Objects().size(), 1u);
    ASSERT_EQ(inner->GetSide2Objects().size(), 1u);
    // The side number s is the y bit of the quadrant index: s = 0 gives holes 0 and 1, s = 1 gives
    // holes 2 and 3, so each hole appears once.
    EXPECT_EQ(TagOf(inner->GetSide1Objects().front()), m_holeAt[2 * s]);
    EXPECT_EQ(TagOf(inner->GetSide2Objects().front()), m_holeAt[2 * s + 1]);
  }

  // A second seed of the same chain makes nothing new.
  mirrors.FindObjectBasedGeometricMirrors({m_holeAt[3], nullptr}, true, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // Hole 3 lies diagonally opposite the first seed but belongs to the same chain. The count, the
  // unchanged pointer and the size of side 1 show that the mirror was neither doubled, replaced
  // nor filled again.
  ASSERT_EQ(chain->GetFrameworkObjects().size(), 1u);
  EXPECT_EQ(chain->GetFrameworkObjects().front(), top);
  EXPECT_EQ(top->GetSide1Objects().size(), 1u);
}

}  // namespace
}  // namespace modeltest
