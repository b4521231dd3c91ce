// A hole grid through a block held by a part, a reference on each face, and the rectangular
// pattern over its holes: the fixture of the pattern edit and pattern star tests.
#pragma once

#include <lithocore/lx.h>

#include <cmath>
#include <map>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "OperationsTestSupport.h"
#include "model/base/Part.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/RectangularPattern.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {

namespace fx = zem::fixtures;

// A 3 x 2 grid of holes of radius 2 at pitch 10 through a 30 x 20 x 30 block.
constexpr int kColumns = 3, kRows = 2;
constexpr double kPitch = 10, kRadius = 2, kDepth = 30;

// A body held by a part, with a reference on each face.
class PatternEditTest : public ReferenceSessionTest {
 protected:
  void TearDown() override {
    m_session->GetOperationsManager()->Clear();
    if (m_body != 0) m_lx.EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
  }
  void Use(int32_t body) {
    m_body = body;
    ASSERT_NE(m_body, 0);
    Part::Create(m_session, {ZEMBody(m_body)});
    for (int32_t face : fx::Faces(m_body))
      m_refs[face] = Reference::TestCreate(m_session, face, nullptr);
    m_volume = kwmtest::Volume(m_body);
  }
  void ExpectValidWithItsVolume() {
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-6) << "the holes move, none changes size";
  }

  // The holes of a bolt circle by their place about the bore, counted from the x axis; the bore
  // too.
  std::vector<int32_t> BoltCircleHoles(int count, int32_t& bore) {
    std::vector<int32_t> holes(count, 0);
    for (int32_t face : fx::Faces(m_body)) {
      Vec at;
      Dir axis;
      double radius = 0;
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, &at, &axis, &radius, nullptr, nullptr,
                               nullptr, nullptr) != LX_CLASS_cyl)
        continue;
      if (std::hypot(at.x, at.y) < 1e-9)
        bore = face;
      else
        holes[(std::lround(std::atan2(at.y, at.x) / (2 * M_PI / count)) + count) % count] = face;
    }
    return holes;
  }
  // An open arc over the first three holes, 60 degrees apart, moving rigidly with a spacing
  // that may change.
  CircularPattern* OpenArcOfThree(const std::vector<int32_t>& holes, int32_t bore) {
    std::vector<Object*> seed;
    CircularPattern* arc =
        CircularPattern::CreateOpen(m_session, seed, 3, M_PI / 3, m_refs.at(bore));
    if (arc == nullptr) return nullptr;
    arc->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1);
    for (int k = 0; k < 3; ++k) {
      std::vector<Object*> members{m_refs.at(holes[k])};
      EXPECT_TRUE(arc->SetOccurrence(members, k));
    }
    return arc;
  }

  int32_t m_body = 0;
  std::map<int32_t, Reference*> m_refs;
  double m_volume = 0;
};

class PatternSpacingEditTest : public PatternEditTest {
 protected:
  void SetUp() override {
    PatternEditTest::SetUp();
    Use(fx::BlockWithHoleGrid(kColumns, kRows, kPitch, kRadius, kDepth));
    ASSERT_NEAR(m_volume,
                kColumns * kPitch * kRows * kPitch * kDepth -
                    kColumns * kRows * M_PI * kRadius * kRadius * kDepth,
                1e-6);
  }
  // The hole of column x and row y, found where it stands now.
  int32_t HoleAt(double x, double y) {
    return kwmtest::FaceNear(m_body, x + kRadius, y, kDepth / 2, LX_CLASS_cyl);
  }
  // The grid over the holes, its directions the block's ends at x = 30 and y = 20.
  // The holes move rigidly and the spacing may change unless the grid keeps the default
  // behaviour, whose occurrences may change shape.
  RectangularPattern* Grid(bool withX = true, bool withY = true, bool rigid = true) {
    std::vector<Object*> none;
    Reference* xDir = withX ? m_refs.at(FaceAt(m_lx, m_body, 0, kColumns * kPitch)) : nullptr;
    Reference* yDir = withY ? m_refs.at(FaceAt(m_lx, m_body, 1, kRows * kPitch)) : nullptr;
    RectangularPattern* grid =
        RectangularPattern::Create(m_session, none, kColumns, kRows, kPitch, kPitch, xDir, yDir);
    EXPECT_NE(grid, nullptr);
    if (rigid)
      grid->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1);
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        const int32_t hole = HoleAt((x + 0.5) * kPitch, (y + 0.5) * kPitch);
        m_holes.push_back(hole);
        std::vector<Object*> members{m_refs.at(hole)};
        EXPECT_TRUE(grid->SetOccurrence(members, x, y));
      }
    return grid;
  }
  // Every hole keeps its tag and radius and stands the spacings away from the first hole: a
  // spacing edit moves the occurrences relative to each other, and nothing here anchors one of
  // them, so where the grid as a whole ends up is the solve's least change.
  void ExpectHolesAt(double xSpacing, double ySpacing) {
    LX_CYL_sf_t first{};
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        SCOPED_TRACE(testing::Message() << "hole " << x << ", " << y);
        const int32_t hole = m_holes[y * kColumns + x];
        ASSERT_TRUE(m_lx.EntityIsFace(hole)) << "the hole keeps its tag";
        int surface = 0;
        ASSERT_EQ(LX_FACE_ask_surf(hole, &surface), 0);
        LX_CYL_sf_t cylinder{};
        ASSERT_EQ(LX_CYL_ask(surface, &cylinder), 0);
        if (x == 0 && y == 0) first = cylinder;
        EXPECT_NEAR(cylinder.radius, kRadius, 1e-9);
        EXPECT_NEAR(std::fabs(cylinder.basis_set.axis.coord[2]), 1, 1e-12);
        EXPECT_NEAR(cylinder.basis_set.location.coord[0] - first.basis_set.location.coord[0],
                    x * xSpacing, 1e-9);
        EXPECT_NEAR(cylinder.basis_set.location.coord[1] - first.basis_set.location.coord[1],
                    y * ySpacing, 1e-9);
      }
  }
  void ExpectUnchanged() {
    ExpectValidWithItsVolume();
    ExpectHolesAt(kPitch, kPitch);
  }

  std::vector<int32_t> m_holes;
};

}  // namespace modeltest
