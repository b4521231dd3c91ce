// The dominant side of the bent plate's plates under a sheet-metal thickness change: a plate with
// no symmetric neighbour and no fixed distance on its side 2 keeps side 1, and the sides of its
// offset records follow each change of the decision to and from side 2.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../../configure/manager1/ManagerSessionTest.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/OffsetData.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "solver/operations/OffsetFacesOp.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

class DominantPlateSidesTest : public ManagerSessionTest {
 protected:
  void SetUp() override {
    ManagerSessionTest::SetUp();
    m_plate = kwmtest::LabelBentPlate();
    ASSERT_NE(m_plate.body, 0);
    Part::Create(m_session, {ZEMBody(m_plate.body)});
    NewManager();
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_plate.body));
    const double volume = kwmtest::BentPlateVolume();
    EXPECT_NEAR(kwmtest::Volume(m_plate.body), volume, 1e-6 * volume);
    m_manager.reset();
    m_lx.EntityDelete(m_plate.body);
    ManagerSessionTest::TearDown();
  }
  kwmtest::LabelledPlate m_plate;
};

TEST_F(DominantPlateSidesTest, APlainPlateKeepsSide1AndItsRecordFollowsTheDecision) {
  const int flat = m_plate.flat;
  std::vector<int32_t> side1, side2;
  KWMUtils::PlateAskLayerFacesBySide(m_session->GetVersion(), flat, &side1, &side2, nullptr);
  ASSERT_FALSE(side1.empty());
  ASSERT_FALSE(side2.empty());
  OffsetFacesOp offset(m_session, {m_plate.body}, nullptr,
                       OffsetFacesOp::OffsetTypeSheetMetalThickness);
  EXPECT_EQ(offset.CalculateDominantPlateSide(*m_manager, flat, 0), 1);

  // The toolkit's offset records of the flat plate's first side-1 layer face.
  std::vector<OffsetData*> records;
  ASSERT_TRUE(offset.GetOffsetData().GetOffsetDataPointers(side1.front(), &records));
  ASSERT_FALSE(records.empty());
  std::vector<std::vector<int32_t>> before;
  for (const OffsetData* record : records) before.push_back(record->GetSide1Faces());
  auto sidesAsBefore = [&] {
    for (size_t i = 0; i < records.size(); ++i)
      if (records[i]->GetSide1Faces() != before[i]) return false;
    return true;
  };
  offset.CalculateDominantPlateSides(*m_manager);
  EXPECT_EQ(offset.TestGetDominantPlateSideMap().at(flat), 1);
  EXPECT_TRUE(sidesAsBefore()) << "side 1 stays side 1";
  // Recomputed with the same answer, nothing is exchanged.
  offset.CalculateDominantPlateSides(*m_manager);
  EXPECT_TRUE(sidesAsBefore());

  // Records held as side 2 before (their sides exchanged) go back when side 1 is decided.
  offset.TestGetDominantPlateSideMap()[flat] = 2;
  for (OffsetData* record : records) record->SwapSides();
  ASSERT_FALSE(sidesAsBefore());
  offset.CalculateDominantPlateSides(*m_manager);
  EXPECT_EQ(offset.TestGetDominantPlateSideMap().at(flat), 1);
  // Only the first record visited goes back: the entry it writes counts for the later ones.
  EXPECT_EQ(records.front()->GetSide1Faces(), before.front());
  for (size_t i = 1; i < records.size(); ++i) EXPECT_NE(records[i]->GetSide1Faces(), before[i]);
}

// On the box corner a contour flange over the base with A and B as its row: the walk from the row
// gives both plates a side, each putting its flange face on the side the row's dominance names,
// and the thickness change takes those sides.
class DominantPlateSidesFlangeTest : public ManagerSessionTest {
 protected:
  void SetUp() override {
    ManagerSessionTest::SetUp();
    m_box = kwmtest::LabelBoxCorner();
    ASSERT_NE(m_box.body, 0);
    m_session->EntitySeen(m_box.body);
    auto ref = [&](int32_t face) { return Reference::TestCreate(m_session, face, nullptr); };
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    ASSERT_NE(ContourFlange::Create(m_session, {{ref(m_box.f.aInner)}, {ref(m_box.f.bInner)}},
                                    {{ref(m_box.f.aTop)}, {ref(m_box.f.bTop)}},
                                    {ref(m_box.f.baseTop)}, true, &result),
              nullptr)
        << result;
    NewManager();
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_box.body));
    const double volume = kwmtest::BoxCornerVolume();
    EXPECT_NEAR(kwmtest::Volume(m_box.body), volume, 1e-6 * volume);
    m_manager.reset();
    m_lx.EntityDelete(m_box.body);
    ManagerSessionTest::TearDown();
  }
  kwmtest::LabelledBoxCorner m_box;
};

TEST_F(DominantPlateSidesFlangeTest, AFlangeRowGivesItsPlatesOneSide) {
  OffsetFacesOp offset(m_session, {m_box.body}, nullptr,
                       OffsetFacesOp::OffsetTypeSheetMetalThickness);
  std::map<int, bool> sides;
  offset.CalculateContourFlangePlateDominantSide(*m_manager, sides);
  ASSERT_EQ(sides.count(m_box.a), 1u);
  ASSERT_EQ(sides.count(m_box.b), 1u);
  EXPECT_EQ(sides.count(m_box.base), 0u) << "a single-base flange's base row is not walked";
  const ZEM::Version version = m_session->GetVersion();
  const bool aOnSide1 = KWMUtils::PlateAskLayerFaceSide(version, m_box.f.aInner, m_box.a);
  const bool bOnSide1 = KWMUtils::PlateAskLayerFaceSide(version, m_box.f.bInner, m_box.b);
  EXPECT_EQ(sides[m_box.a] == aOnSide1, sides[m_box.b] == bOnSide1);

  // Walking again with the sides known changes none of them.
  std::map<int, bool> again = sides;
  offset.CalculateContourFlangePlateDominantSide(*m_manager, again);
  EXPECT_EQ(again, sides);

  offset.CalculateDominantPlateSides(*m_manager);
  const auto& decided = offset.TestGetDominantPlateSideMap();
  for (int plate : {m_box.a, m_box.b}) {
    std::vector<int32_t> side1;
    KWMUtils::PlateAskLayerFacesBySide(version, plate, &side1, nullptr, nullptr);
    std::vector<OffsetData*> records;
    if (side1.empty() || !offset.GetOffsetData().GetOffsetDataPointers(side1.front(), &records))
      continue;
    ASSERT_EQ(decided.count(plate), 1u);
    EXPECT_EQ(decided.at(plate), sides[plate] ? 1 : 2);
  }
}

}  // namespace
}  // namespace modeltest
