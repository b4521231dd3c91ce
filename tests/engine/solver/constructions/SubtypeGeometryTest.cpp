// Construction geometry by subtype: the table of centres, axes and planes over every kind of
// source, and the registry's make-once answer for a real hole face.
#include <cmath>
#include <functional>
#include <string>

#include "ConstructionsTestSupport.h"
#include "solver/dimsys/GCircle.h"
#include "solver/dimsys/GCone.h"
#include "solver/dimsys/GCylinder.h"
#include "solver/dimsys/GEllipse.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/GSphere.h"
#include "solver/dimsys/GTorus.h"

namespace constructionstest {
namespace {

using SubtypeGeometry = ConstructionsTest;

// Joins the nodes' type names with single spaces in list order, so one string comparison checks
// count, kinds and order together: a point followed by a plane gives "GPoint GPlane". An empty
// list gives an empty string, which is what the rows that make nothing expect.
std::string Kinds(const std::vector<GeometryBase*>& nodes) {
  std::string kinds;
  for (GeometryBase* node : nodes) kinds += (kinds.empty() ? "" : " ") + node->ToString();
  return kinds;
}

// Runs each row against the same dimension system. Sources from earlier rows are not removed here,
// so the checks compare counts before and after the call rather than absolute totals.
TEST_F(SubtypeGeometry, EachSourceKindGivesItsCentreAxisOrPlane) {
  const Dir z(0, 0, 1);
  const Vec at(1, 2, 3);
  // The answer and the kinds are separate expectations. True with empty kinds means the request
  // was accepted but produced no geometry, as for the plane of a sphere; the axis of a sphere is
  // the one row that expects false. A new row needs both set deliberately.
  struct Row {
    const char* name;
    std::function<GeometryBase*(DimSys*)> source;
    GeometrySubtype subtype;
    bool answer;
    const char* kinds;  // main node first; empty when nothing is made
    int bonds;          // taken by the dimension system
  } rows[] = {
      {"circle centre", [&](DimSys* d) { return GCircle::Create(d, at, 5, z, nullptr, nullptr); },
       GeometrySubtypeCentre, true, "GPoint GPlane", 3},
      {"circle axis", [&](DimSys* d) { return GCircle::Create(d, at, 5, z, nullptr, nullptr); },
       GeometrySubtypeAxis, true, "GLine", 1},
      {"circle plane", [&](DimSys* d) { return GCircle::Create(d, at, 5, z, nullptr, nullptr); },
       GeometrySubtypePlane, true, "GPlane", 1},
      {"ellipse centre",
       [&](DimSys* d) {
         return GEllipse::Create(d, at, 4, 2, z, Dir(1, 0, 0), nullptr, nullptr);
       },
       GeometrySubtypeCentre, true, "GPoint GPlane", 3},
      {"ellipse axis",
       [&](DimSys* d) {
         return GEllipse::Create(d, at, 4, 2, z, Dir(1, 0, 0), nullptr, nullptr);
       },
       GeometrySubtypeAxis, true, "GLine", 1},
      {"no plane of an ellipse",
       [&](DimSys* d) {
         return GEllipse::Create(d, at, 4, 2, z, Dir(1, 0, 0), nullptr, nullptr);
       },
       GeometrySubtypePlane, true, "", 0},
      {"cylinder centre is its axis",
       [&](DimSys* d) { return GCylinder::Create(d, at, z, 5, nullptr, nullptr); },
       GeometrySubtypeCentre, true, "GLine", 1},
      {"sphere centre", [&](DimSys* d) { return GSphere::Create(d, at, 5, nullptr, nullptr); },
       GeometrySubtypeCentre, true, "GPoint", 1},
      {"sphere has no axis", [&](DimSys* d) { return GSphere::Create(d, at, 5, nullptr, nullptr); },
       GeometrySubtypeAxis, false, "", 0},
      {"cone apex",
       [&](DimSys* d) { return GCone::Create(d, Vec(0, 0, 0), z, 2, M_PI / 4, nullptr, nullptr); },
       GeometrySubtypeCentre, true, "GPoint GLine", 3},
      {"torus centre",
       [&](DimSys* d) { return GTorus::Create(d, at, z, 10, 2, nullptr, nullptr); },
       GeometrySubtypeCentre, true, "GPoint GCircle GPlane", 4},
      {"torus plane", [&](DimSys* d) { return GTorus::Create(d, at, z, 10, 2, nullptr, nullptr); },
       GeometrySubtypePlane, true, "GPlane GCircle", 2},
      {"no plane of a sphere",
       [&](DimSys* d) { return GSphere::Create(d, at, 5, nullptr, nullptr); },
       GeometrySubtypePlane, true, "", 0},
      {"nothing derives from a plane",
       [&](DimSys* d) { return GPlane::Create(d, at, z, nullptr, nullptr); },
       GeometrySubtypeCentre, true, "", 0},
      {"subtype 0", [&](DimSys* d) { return GCircle::Create(d, at, 5, z, nullptr, nullptr); },
       GeometrySubtypeNone, true, "", 0},
  };
  for (const Row& row : rows) {
    GeometryBase* source = row.source(Sys());
    ASSERT_TRUE(source->AddToQSM()) << row.name;
    // Both baselines are read after the source has been created and added, so the source itself
    // does not count towards what the call makes.
    const int64_t nodes = DimSys::TestGetLiveNodeCount();
    const int bonds = Sys()->ListDNodes(nullptr);
    GeometryBase* main = nullptr;
    std::vector<GeometryBase*> further;
    EXPECT_EQ(m_solver->MakeConstructionGeometryBasedonGeometrySubtype(source, row.subtype, main,
                                                                       further),
              row.answer)
        << row.name;
    // The main node goes first and the further ones keep their order, because the kinds string
    // depends on it. For the torus, the centre must come back as the point, then the circle, then
    // the plane.
    std::vector<GeometryBase*> all;
    if (main != nullptr) all.push_back(main);
    all.insert(all.end(), further.begin(), further.end());
    EXPECT_EQ(Kinds(all), row.kinds) << row.name;
    EXPECT_EQ(Sys()->ListDNodes(nullptr) - bonds, row.bonds) << row.name;
    if (all.empty()) {
      // The unchanged live count also catches a node that was created but never handed back
      // through main or further, which the kinds check alone would miss.
      EXPECT_EQ(DimSys::TestGetLiveNodeCount(), nodes) << row.name << ": nothing made";
      EXPECT_EQ(m_solver->TestFindConstructionGeometry(source, row.subtype), nullptr) << row.name;
      continue;
    }
    // Compares pointers: the lookup has to return the very node the call gave as main, not an
    // equal one.
    EXPECT_EQ(m_solver->TestFindConstructionGeometry(source, row.subtype), main) << row.name;
    for (GeometryBase* node : all) {
      EXPECT_TRUE(node->DoesQSMNodeExist()) << row.name;
      EXPECT_EQ(node->GetUsers().size(), 1u) << row.name << ": the construction uses its nodes";
    }
  }
}

TEST_F(SubtypeGeometry, AConesApexAndACircleCentresPlaneSitWhereTheSourceSays) {
  GCone* cone = GCone::Create(Sys(), Vec(0, 0, 0), Dir(0, 0, 1), 2, M_PI / 4, nullptr, nullptr);
  ASSERT_TRUE(cone->AddToQSM());
  GeometryBase* apex = nullptr;
  std::vector<GeometryBase*> further;
  ASSERT_TRUE(m_solver->MakeConstructionGeometryBasedonGeometrySubtype(cone, GeometrySubtypeCentre,
                                                                       apex, further));
  Vec p;
  ASSERT_TRUE(apex->GetLocation(p, true));
  // At the origin the cone has radius 2 and a half angle of 45 degrees, so the radius reaches zero
  // 2 / tan(45°) = 2 back along the axis, at (0, 0, -2). The tolerance absorbs rounding in the
  // tangent.
  EXPECT_LT(Vec::DistanceTo(p, Vec(0, 0, -2)), 1e-12);

  // The normal is y here, unlike the z used throughout the table, so a plane that ignored its
  // source's direction would fail.
  GCircle* circle = GCircle::Create(Sys(), Vec(1, 2, 3), 5, Dir(0, 1, 0), nullptr, nullptr);
  ASSERT_TRUE(circle->AddToQSM());
  GeometryBase* centre = nullptr;
  // The vector is reused, so the cone's further node must be gone before the size is checked
  // below.
  further.clear();
  ASSERT_TRUE(m_solver->MakeConstructionGeometryBasedonGeometrySubtype(
      circle, GeometrySubtypeCentre, centre, further));
  ASSERT_EQ(further.size(), 1u);
  Dir n;
  ASSERT_TRUE(further[0]->GetNormal(n, true));
  EXPECT_LT(Vec::DistanceTo(n, Vec(0, 1, 0)), 1e-12);
  EXPECT_EQ(further[0]->GetGeometryPurpose(), GeometryPurpose1);
  EXPECT_EQ(centre->GetGeometryPurpose(), GeometryPurpose0);
}

TEST_F(SubtypeGeometry, AHolesAxisIsMadeOnceAndFoundAfterwards) {
  const LX_TAG_t block = Keep(fx::BlockWithHole(100, 60, 40, 5));
  const int32_t hole = fx::FaceOfClass(block, LX_CLASS_cyl);
  ASSERT_NE(hole, 0);
  Node(hole, nullptr);
  const RefDefPair pair(hole, nullptr);
  // Looking up does not create: before the first make the answer is null.
  EXPECT_EQ(m_solver->GetConstructionGeometry(pair, GeometrySubtypeAxis), nullptr);

  std::vector<GeometryBase*> first;
  ASSERT_TRUE(m_solver->GetOrMakeConstructionGeometry(GeometrySubtypeAxis, pair, first));
  ASSERT_EQ(Kinds(first), "GLine");
  EXPECT_EQ(first[0]->GetGeometryPurpose(), GeometryPurpose2);
  // Counted after the first call, so the second call must leave it exactly as it is.
  const int64_t nodes = DimSys::TestGetLiveNodeCount();
  std::vector<GeometryBase*> second;
  ASSERT_TRUE(m_solver->GetOrMakeConstructionGeometry(GeometrySubtypeAxis, pair, second));
  EXPECT_EQ(second, first) << "the same line";
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), nodes) << "nothing new, no second bond";
  EXPECT_EQ(m_solver->GetConstructionGeometry(pair, GeometrySubtypeAxis), first[0]);
  // The axis lies on the hole's axis, in the direction the kernel gives.
  Vec p;
  Dir d;
  ASSERT_TRUE(first[0]->GetLocation(p, true));
  ASSERT_TRUE(first[0]->GetDirection(d, true));
  // Only the line matters, not which way it points, so either sign of z passes. The position is
  // checked in x and y alone, since the point may lie anywhere along the axis; 50 and 30 are the
  // middle of the 100 by 60 block.
  EXPECT_NEAR(std::fabs(d.z), 1.0, 1e-12);
  EXPECT_NEAR(p.x, 50, 1e-9);
  EXPECT_NEAR(p.y, 30, 1e-9);

  std::vector<GeometryBase*> none;
  // Subtype none is refused with false here, whereas the table expects the make call on the solver
  // to answer true for it and make nothing.
  EXPECT_FALSE(m_solver->GetOrMakeConstructionGeometry(GeometrySubtypeNone, pair, none));
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(m_solver->GetConstructionGeometry(pair, GeometrySubtypeNone), nullptr);
}

TEST_F(SubtypeGeometry, CopiesMapPointsAsPointsAndDirectionsAsDirectionsAndFacesGivePoints) {
  const Xform turn = Xform::FromMatrix4x4(&kTurnX[0][0]);
  GCircle* circle = GCircle::Create(Sys(), Vec(1, 2, 3), 5, Dir(0, 0, 1), nullptr, nullptr);
  GeometryBase* copy = nullptr;
  // The source circle is never added to the QSM in this test, yet its copy must exist there when
  // the call returns.
  ASSERT_TRUE(m_solver->ConstructGeometryCopy(circle, copy, &turn));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ToString(), "GCircle");
  EXPECT_TRUE(copy->DoesQSMNodeExist());
  Vec c;
  Dir axis;
  double radius = 0;
  ASSERT_TRUE(copy->GetLocation(c, false) && copy->GetAxis(axis, false) && copy->GetRadius(radius));
  // The matrix turns y into z and z into -y, then shifts y by 300: (1, 2, 3) becomes (1, -3 + 300,
  // 2). The axis takes the turn alone, so (0, 0, 1) becomes (0, -1, 0).
  EXPECT_LT(Vec::DistanceTo(c, Vec(1, 297, 2)), 1e-12);
  EXPECT_LT(Vec::DistanceTo(axis, Vec(0, -1, 0)), 1e-12) << "no translation on the axis";
  EXPECT_EQ(radius, 5);

  GEllipse* ellipse = GEllipse::Create(Sys(), Vec(0, 0, 0), 4, 2, Dir(0, 0, 1), Dir(1, 0, 0),
                                       nullptr, nullptr);
  ASSERT_TRUE(m_solver->ConstructGeometryCopy(ellipse, copy, &turn));
  Dir normal, major;
  double a = 0, b = 0;
  ASSERT_TRUE(copy->GetEllipseData(c, normal, major, a, b, false));
  EXPECT_LT(Vec::DistanceTo(normal, Vec(0, -1, 0)), 1e-12);
  // The major direction lies along the axis of the turn, so it comes back unchanged while the
  // normal moves.
  EXPECT_LT(Vec::DistanceTo(major, Vec(1, 0, 0)), 1e-12);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 2);

  // A face's construction point sits at its surface's location; an edge has none.
  GeometryBase* point = nullptr;
  ASSERT_TRUE(m_solver->ConstructConstructionPoint(m_top, point));
  ASSERT_NE(point, nullptr);
  EXPECT_TRUE(point->DoesQSMNodeExist());
  ASSERT_TRUE(point->GetLocation(c, true));
  EXPECT_NEAR(c.z, 40, 1e-9);
  // The variable still holds the face's point from the call above, so the null check below proves
  // that a refused call clears its output instead of leaving the old node in it.
  EXPECT_FALSE(m_solver->ConstructConstructionPoint(fx::Edges(m_block)[0], point));
  EXPECT_EQ(point, nullptr);

}

}  // namespace
}  // namespace constructionstest
