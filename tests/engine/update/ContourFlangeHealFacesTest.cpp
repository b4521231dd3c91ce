// Heal faces of a removed contour-flange bend on the box corner, filed by the plate they touch
// and the flange position of the bend, as configure's flange cache gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "BoxCornerFlangeTest.h"
#include "configure/base/ContourFlangeDataCache.h"

namespace modeltest {
namespace {

class ContourFlangeHealFaces : public BoxCornerFlangeTest {
 protected:
  // The bend feature configure's cache files at column 1, bend 0.
  int32_t BendOfColumn1() {
    for (const auto& [bend, positions] : m_manager->GetContourFlangeBendPositionMap())
      for (const ContourFlangeDataCache::Position& position : positions)
        if (position.first == m_flange && position.second == std::pair<int, int>{1, 0})
          return bend;
    return 0;
  }
};

TEST_F(ContourFlangeHealFaces, AFaceOnTheFlangesPlateIsFiledAtTheBendsPosition) {
  const int32_t bend = BendOfColumn1();
  ASSERT_NE(bend, 0) << "configure files the flange's bends";
  // B's mitre face touches B's layer faces: its plate is B, at row 0 of the flange.
  int32_t plate = 0;
  int row = 7;
  ASSERT_TRUE(m_update->FindContourFlangePlateAndRowForHealFace(m_corner.f.bMitre, m_flange, 1,
                                                                plate, row));
  EXPECT_EQ(plate, m_corner.b);
  EXPECT_EQ(row, 0);

  std::map<int, std::vector<int>> healFaces{{bend, {m_corner.f.bMitre}}};
  m_update->DetermineContourFlangeAndCornerHealFaces(healFaces);
  const auto& filed = m_update->GetContourFlangePlateHealPlanePositions();
  ASSERT_EQ(filed.size(), 1u);
  ASSERT_EQ(filed.count(m_corner.b), 1u);
  ASSERT_EQ(filed.at(m_corner.b).size(), 1u);
  const auto& entry = filed.at(m_corner.b).front();
  EXPECT_EQ(std::get<0>(entry), m_corner.f.bMitre);
  EXPECT_EQ(std::get<1>(entry), m_flange);
  EXPECT_EQ(std::get<2>(entry), (std::pair<int, int>{1, 0}));
}

// More than two heal faces: without plate constructions none lies on a heal plane, so only the
// edit types that take every face file them.
TEST_F(ContourFlangeHealFaces, ThreeHealFacesNeedAHealPlaneUnlessTheEditTypeTakesThemAll) {
  const int32_t bend = BendOfColumn1();
  ASSERT_NE(bend, 0);
  const std::vector<int> faces{m_corner.f.bMitre, m_corner.f.bTop, m_corner.f.bOuter};
  struct Row {
    ZEM::ContourFlangeEditType type;
    size_t filed;
  };
  for (const Row& row : {Row{ZEM::ContourFlangeEditTypeNone, 0}, Row{ZEM::ContourFlangeEditType3, 0},
                         Row{ZEM::ContourFlangeEditType1, 3}, Row{ZEM::ContourFlangeEditType2, 3}}) {
    m_session->EnsureClearedUpdateManager();
    NewManager();
    m_manager->GetContourFlangeEditTypes()[m_flange] = row.type;
    m_update->TestCopySheetMetalData(m_manager.get());
    std::map<int, std::vector<int>> healFaces{{bend, faces}};
    m_update->DetermineContourFlangeAndCornerHealFaces(healFaces);
    const auto& filed = m_update->GetContourFlangePlateHealPlanePositions();
    const auto onB = filed.find(m_corner.b);
    EXPECT_EQ(onB == filed.end() ? 0u : onB->second.size(), row.filed) << row.type;
  }
}

// A corner standing on a removed bend files the heal faces by the plate next to each: the first
// face's plate, then the first face of another plate, and no more; more than two faces need a
// heal plane, which no plate construction here holds.
TEST_F(ContourFlangeHealFaces, ACornerOnARemovedBendFilesTheHealFacesOfTwoPlates) {
  Corner* corner = MakeMitreCorner(m_session, m_corner);
  ASSERT_NE(corner, nullptr);
  const kwmtest::BoxCornerFaces& f = m_corner.f;
  const auto plateOf = [this](int32_t face) {
    return m_update->TestFindOriginalBodyNeighbourPlateForHealFace(face, ZEMBody(m_corner.body));
  };
  // Sorted by tag, as the filing walks them.
  const auto sorted = [](std::vector<int> faces) {
    std::sort(faces.begin(), faces.end());
    return faces;
  };
  const std::vector<int> twoPlates = sorted({f.aMitre, f.bMitre});
  ASSERT_NE(plateOf(twoPlates[0]), 0);
  ASSERT_NE(plateOf(twoPlates[1]), 0);
  ASSERT_NE(plateOf(twoPlates[0]), plateOf(twoPlates[1]));
  const std::vector<int> onePlate = sorted({f.bMitre, f.bTop});
  ASSERT_EQ(plateOf(onePlate[0]), plateOf(onePlate[1]));
  using Filed = std::vector<std::pair<int32_t, int32_t>>;
  struct Row {
    const char* what;
    std::vector<int> faces;
    Filed filed;
  };
  const Row rows[] = {
      {"two plates",
       twoPlates,
       {{plateOf(twoPlates[0]), twoPlates[0]}, {plateOf(twoPlates[1]), twoPlates[1]}}},
      {"one plate", onePlate, {{plateOf(onePlate[0]), onePlate[0]}}},
      {"three faces, no heal plane", {f.aMitre, f.bMitre, f.bTop}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    m_session->EnsureClearedUpdateManager();
    NewManager();
    m_manager->GetJointFeatureCorners()[m_corner.bendA] = {corner};
    m_update->TestCopySheetMetalData(m_manager.get());
    std::map<int, std::vector<int>> healFaces{{m_corner.bendA, row.faces}};
    m_update->DetermineContourFlangeAndCornerHealFaces(healFaces);
    const auto& byCorner = m_update->GetDynamicOrFlaredCornerBasePlateHealFaces();
    const auto filed = byCorner.find(corner);
    EXPECT_EQ(filed == byCorner.end() ? Filed{} : filed->second, row.filed);
  }
}

}  // namespace
}  // namespace modeltest
