// The plate next to a heal face on two labelled bent plates (the flat plate has identifier 1, the
// upright one 2): the first neighbouring plate, or with the host's alternate body the plate of
// the same identifier on the original body; and removed features no flange or corner holds.
#include <gtest/gtest.h>
#include <zem/StaticData.h>

#include "../model/base/ModelTestSupport.h"
#include "../toolkit/PlateSupport.h"
#include "FaceChangeSupportTest.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;

int s_alternate = 0;

class HealFacesTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_original = Labelled();
    m_alternate = Labelled();
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    s_alternate = 0;
  }
  void TearDown() override {
    ZEM::StaticData::SetGetAlternateBodyCallback(nullptr);
    ReferenceSessionTest::TearDown();
  }
  static toolkittest::LabelledPlate Labelled() {
    toolkittest::LabelledPlate plate = toolkittest::LabelBentPlate();
    EXPECT_EQ(KWM_PLATE_set_identifier(plate.flat, 1, nullptr), 0);
    EXPECT_EQ(KWM_PLATE_set_identifier(plate.upright, 2, nullptr), 0);
    return plate;
  }
  int32_t Neighbour(int32_t face, const toolkittest::LabelledPlate& on) {
    return m_update->TestFindOriginalBodyNeighbourPlateForHealFace(face, ZEMBody(on.body));
  }

  toolkittest::LabelledPlate m_original;
  toolkittest::LabelledPlate m_alternate;
  UpdateManager* m_update = nullptr;
};

TEST_F(HealFacesTest, WithoutAlternatesTheFirstNeighbouringPlateAnswers) {
  // The flat end touches only the flat plate's faces and the sides, the upright end the upright.
  EXPECT_EQ(Neighbour(m_original.f.end1, m_original), m_original.flat);
  EXPECT_EQ(Neighbour(m_original.f.end2, m_original), m_original.upright);
  const LX_TAG_t block = zem::fixtures::Block(5, 5, 5, zem::fixtures::Vec(100, 0, 0));
  EXPECT_EQ(Neighbour(zem::fixtures::Faces(block).front(), m_original), 0) << "no plates";
  EXPECT_TRUE(kwmtest::Valid(m_original.body));
  EXPECT_NEAR(kwmtest::Volume(m_original.body), kwmtest::Volume(m_alternate.body), 1e-9);
}

// A heal face on the alternate body answers the original body's plate of the same identifier;
// a plate on any other body, or no alternate at all, is passed over.
TEST_F(HealFacesTest, OnTheAlternateBodyThePlateOfTheSameIdentifierAnswers) {
  ZEM::StaticData::SetGetAlternateBodyCallback([](int, int& alternate) { alternate = s_alternate; });
  s_alternate = m_alternate.body;
  EXPECT_EQ(Neighbour(m_alternate.f.end1, m_original), m_original.flat);
  EXPECT_EQ(Neighbour(m_alternate.f.end2, m_original), m_original.upright);
  EXPECT_EQ(Neighbour(m_original.f.end1, m_original), 0) << "not on the alternate body";
  s_alternate = 0;
  EXPECT_EQ(Neighbour(m_alternate.f.end1, m_original), 0) << "no alternate body";

  // Two plates of the identifier on the original body: no answer.
  s_alternate = m_alternate.body;
  ASSERT_EQ(KWM_PLATE_set_identifier(m_original.upright, 1, nullptr), 0);
  EXPECT_EQ(Neighbour(m_alternate.f.end1, m_original), 0);
}

// Heal faces of features that no flange bend or corner holds are not filed, and no flange edit
// type is entered.
TEST_F(HealFacesTest, FeaturesNoFlangeOrCornerHoldsFileNothing) {
  std::map<int, std::vector<int>> healFaces{{m_original.bend, {m_original.f.end1}},
                                            {m_alternate.bend, {}}};
  m_update->DetermineContourFlangeAndCornerHealFaces(healFaces);
  EXPECT_TRUE(m_update->GetContourFlangePlateHealPlanePositions().empty());
  EXPECT_TRUE(m_update->GetDynamicOrFlaredCornerBasePlateHealFaces().empty());
  Vec point(0, 0, 2);
  Dir normal(0, 0, 1);
  EXPECT_FALSE(HasCoincidentHealPlane(nullptr, point, normal)) << "no construction";
}

}  // namespace
