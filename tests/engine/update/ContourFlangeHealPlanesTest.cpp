// Heal faces of removed bends on the rimmed box corner's two-row flange: the row a heal face
// belongs to by the plate it touches (a return's at row 1, the base's at row -1), and whether a
// heal face lies on the heal plane of its flange position, in the master column, carried into
// the other column by the column's placement, or for the base through the master column's joint.
#include <gtest/gtest.h>
#include <lithocore/lx.h>

#include <map>
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"
#include "RimmedFlangeTest.h"
#include "configure/base/ContourFlangeDataCache.h"
#include "solver/constructions/PlateConstruction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class RimmedFlangeHealFaces : public RimmedFlangeTest {
 protected:
  void TearDown() override {
    for (PlateConstruction* construction : m_constructions) construction->Destroy();
    if (!m_planes.empty()) LX_ENTITY_delete(static_cast<int>(m_planes.size()), m_planes.data());
    RimmedFlangeTest::TearDown();
  }
  int32_t PlateNextTo(int32_t face) {
    return m_update->TestFindOriginalBodyNeighbourPlateForHealFace(face, m_body);
  }
  // A face of the body whose first neighbouring plate is the plate.
  int32_t FaceNextTo(int32_t plate) {
    for (LX_TAG_t face : fx::Faces(m_corner.body))
      if (PlateNextTo(face) == plate) return face;
    return 0;
  }
  // The bend feature configure's cache files at the flange position.
  int32_t BendAt(int column, int position) {
    for (const auto& [bend, positions] : m_manager->GetContourFlangeBendPositionMap())
      for (const ContourFlangeDataCache::Position& at : positions)
        if (at.first == m_flange && at.second == std::pair<int, int>{column, position}) return bend;
    return 0;
  }
  // The plate's construction with the heal planes of the joints.
  void HealPlanes(int32_t plate, std::vector<int32_t> joints) {
    PlateConstruction* construction = PlateConstruction::Create(m_session, plate);
    ASSERT_NE(construction, nullptr);
    m_constructions.push_back(construction);
    for (int32_t joint : joints) {
      ZEM::ResultType result = ZEM::ResultTypeFailure;
      ASSERT_NE(construction->GetOrCreateHealPlane(joint, &result), nullptr) << joint;
      EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    }
  }
  // A free plane through the point with the normal.
  int32_t Plane(double x, double y, double z, LX_VECTOR_t normal) {
    const LX_VECTOR_t reference =
        std::abs(normal.coord[0]) > 0.5 ? fx::Vec(0, 1, 0) : fx::Vec(1, 0, 0);
    LX_PLANE_sf_t sf{fx::Axes(fx::Vec(x, y, z), normal, reference)};
    LX_TAG_t plane = 0;
    EXPECT_EQ(LX_PLANE_create(&sf, &plane), 0);
    m_planes.push_back(plane);
    return plane;
  }

  std::vector<PlateConstruction*> m_constructions;
  std::vector<LX_TAG_t> m_planes;
};

// A face next to a return plate is at row 1, one next to the base at row -1 in either column; the
// filed record carries the removed bend's position, not the row.
TEST_F(RimmedFlangeHealFaces, TheRowComesFromThePlateTheFaceTouches) {
  const int32_t onRim = FaceNextTo(m_corner.bRim);
  const int32_t onBase = FaceNextTo(m_corner.base);
  ASSERT_NE(onRim, 0);
  ASSERT_NE(onBase, 0);
  struct Row {
    int32_t face;
    int column;
    int32_t plate;
    int row;
  };
  for (const Row& r : {Row{onRim, 1, m_corner.bRim, 1}, Row{onBase, 0, m_corner.base, -1},
                       Row{onBase, 1, m_corner.base, -1}}) {
    int32_t plate = 0;
    int row = 7;
    EXPECT_TRUE(m_update->FindContourFlangePlateAndRowForHealFace(r.face, m_flange, r.column,
                                                                  plate, row))
        << r.face;
    EXPECT_EQ(plate, r.plate) << r.face;
    EXPECT_EQ(row, r.row) << r.face;
  }

  const int32_t bend = BendAt(1, 1);
  ASSERT_NE(bend, 0) << "configure files the upper bend of column 1";
  std::map<int, std::vector<int>> healFaces{{bend, {onRim, onBase}}};
  m_update->DetermineContourFlangeAndCornerHealFaces(healFaces);
  using Filed = std::vector<std::tuple<int32_t, ContourFlange*, std::pair<int, int>>>;
  const auto& filed = m_update->GetContourFlangePlateHealPlanePositions();
  ASSERT_EQ(filed.size(), 2u);
  EXPECT_EQ(filed.at(m_corner.bRim), (Filed{{onRim, m_flange, {1, 1}}}));
  EXPECT_EQ(filed.at(m_corner.base), (Filed{{onBase, m_flange, {1, 1}}}));
}

// Heal planes stand where a plate's outer layer meets a bend's outer cylinder: the upright A at
// z = 5 and z = 25, its return at y = 5, the base at y = 5 towards A and x = 5 towards B. Column 1
// reads column 0's planes turned onto it, so A's return plane y = 5 becomes x = 5 there; the base
// row reads the base plane of the master upright's joint.
TEST_F(RimmedFlangeHealFaces, AHealFaceLiesOnTheHealPlaneOfItsFlangePosition) {
  const LX_VECTOR_t nx = fx::Vec(1, 0, 0), ny = fx::Vec(0, 1, 0), nz = fx::Vec(0, 0, 1);
  const int32_t z5 = Plane(30, 1, 5, nz), z25 = Plane(30, 1, 25, nz), z6 = Plane(30, 1, 6, nz);
  const int32_t y5 = Plane(30, 5, 10, ny), x5 = Plane(5, 30, 10, nx);

  // Before any construction stands no plane holds.
  EXPECT_FALSE(m_update->IsContourFlangeHealFaceOnHealPlane(m_flange, z5, m_corner.a, 0, 0));
  EXPECT_FALSE(m_update->IsContourFlangeHealFaceOnHealPlane(m_flange, y5, m_corner.base, 0, -1));
  EXPECT_FALSE(m_update->IsContourFlangeHealFaceOnHealPlane(m_flange, x5, m_corner.bRim, 1, 1));

  HealPlanes(m_corner.a, {m_corner.jointA, m_corner.jointARim});
  HealPlanes(m_corner.aRim, {m_corner.jointARim});
  HealPlanes(m_corner.base, {m_corner.jointA, m_corner.jointB});
  struct Row {
    const char* what;
    int32_t face, plate;
    int column, row;
    bool on;
  };
  const Row rows[] = {
      {"master upright, lower plane", z5, m_corner.a, 0, 0, true},
      {"master upright, upper plane", z25, m_corner.a, 0, 0, true},
      {"master upright, off the planes", z6, m_corner.a, 0, 0, false},
      {"a plate without construction", z5, m_corner.b, 0, 0, false},
      {"column 1 upright, carried lower plane", z5, m_corner.b, 1, 0, true},
      {"column 1 upright, off the planes", z6, m_corner.b, 1, 0, false},
      {"master return", y5, m_corner.aRim, 0, 1, true},
      {"master return, B's side", x5, m_corner.aRim, 0, 1, false},
      {"column 1 return, carried", x5, m_corner.bRim, 1, 1, true},
      {"column 1 return, uncarried", y5, m_corner.bRim, 1, 1, false},
      {"base, master joint's plane", y5, m_corner.base, 0, -1, true},
      {"base, the other joint's plane", x5, m_corner.base, 0, -1, false},
      {"base in column 1, carried", x5, m_corner.base, 1, -1, true},
      {"base in column 1, uncarried", y5, m_corner.base, 1, -1, false},
      {"a face that is no plane", m_corner.f.aBendInner, m_corner.a, 0, 0, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(m_update->IsContourFlangeHealFaceOnHealPlane(m_flange, r.face, r.plate, r.column,
                                                           r.row),
              r.on)
        << r.what;
}

}  // namespace
}  // namespace modeltest
