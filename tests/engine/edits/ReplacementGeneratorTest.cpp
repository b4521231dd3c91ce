// The replacement sheets of the solver's create-offset and taper: a face copied into a sheet and
// offset or tapered there, the model body untouched, and no sheet left behind by a refusal.
#include <gtest/gtest.h>

#include <cmath>

#include "../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "edits/Model.h"
#include "edits/ReplacementGenerator.h"
#include "edits/TaperOptions.h"

namespace {

using namespace ZEMUNIT015;
using kwmtest::FaceNear;

constexpr double kPi = 3.14159265358979323846;

class ReplacementGeneratorTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_block = zem::fixtures::Block(100, 60, 40);
    m_top = FaceNear(m_block, 50, 30, 40);
    m_side = FaceNear(m_block, 100, 30, 20);
  }
  void TearDown() override {
    EXPECT_EQ(Model::TestGuardCount(), 0u);
    Model::ResetStaticData();
    ReferenceSessionTest::TearDown();
  }
  std::string Text() { return zem::fixtures::Describe(m_lx.EntityAskPartition(m_block)); }

  LX_TAG_t m_block = 0;
  LX_TAG_t m_top = 0;
  LX_TAG_t m_side = 0;
};

TEST_F(ReplacementGeneratorTest, OffsetSheetOfTheTopFace) {
  const std::string block = zem::fixtures::Describe(m_block);
  ReplacementGenerator generator(m_session);
  int32_t sheetFace = 0;
  ZEMBody sheet = generator.CreateOffsetSheetBody(m_top, 5, 51121, sheetFace);
  ASSERT_TRUE(sheet.IsValid());
  ASSERT_NE(sheetFace, 0);
  EXPECT_EQ(zem::fixtures::Faces(sheet.GetTag()), (std::vector<LX_TAG_t>{sheetFace}));
  LX_VECTOR_t normal{};
  double offset = 0;
  kwmtest::FacePlane(sheetFace, &normal, &offset);
  EXPECT_NEAR(std::fabs(offset), 45, 1e-9) << "the top's plane moved by 5 along its normal";
  EXPECT_EQ(zem::fixtures::Describe(m_block), block) << "the model is never changed";
  sheet.Delete(m_session->GetVersion());
}

TEST_F(ReplacementGeneratorTest, TaperSheetOfASideFaceAndRefusals) {
  const int bottom = FaceNear(m_block, 50, 30, 0);
  const int edge = kwmtest::EdgeBetween(m_side, bottom);
  const double angle = 5 * kPi / 180;
  const double direction[3] = {0, 0, 1};
  ReplacementGenerator generator(m_session);
  std::map<int32_t, int32_t> mapping;
  ZEMBody copied = generator.CreateSheetBodyAndMapping({m_side}, mapping);
  ASSERT_TRUE(copied.IsValid());
  EXPECT_EQ(mapping.size(), 5u) << "the face and its four edges";
  EXPECT_TRUE(m_lx.EntityIs(mapping[edge]));
  copied.Delete(m_session->GetVersion());
  // The sheet of the side face, tilted about its bottom edge; the model is not touched.
  const std::string untouched = zem::fixtures::Describe(m_block);
  std::vector<int32_t> sheetFaces;
  ZEMBody sheet = generator.CreateTaperFacesSheetBody({m_side}, {{edge}}, {angle}, direction,
                                                      nullptr, sheetFaces);
  ASSERT_TRUE(sheet.IsValid());
  ASSERT_EQ(sheetFaces.size(), 1u);
  ASSERT_NE(sheetFaces[0], 0);
  EXPECT_NE(sheetFaces[0], m_side);
  kwmtest::ExpectPlane(sheetFaces[0], std::cos(angle), 0, std::sin(angle), 100 * std::cos(angle));
  EXPECT_EQ(zem::fixtures::Describe(m_block), untouched);
  sheet.Delete(m_session->GetVersion());

  // The only edge of the set is one of the options' tapered edges: nothing is made.
  const std::string before = Text();
  auto* options = new TaperOptions(m_session);
  options->SetTaperEdges({edge});
  sheet = generator.CreateTaperFacesSheetBody({m_side}, {{edge}}, {angle}, direction, options,
                                              sheetFaces);
  EXPECT_FALSE(sheet.IsValid());
  EXPECT_EQ(sheetFaces, (std::vector<int32_t>{0}));
  EXPECT_EQ(Text(), before);
  std::vector<std::vector<int32_t>> sets{{edge, bottom}, {edge}};
  ReplacementGenerator::TestRemoveOptionsReferenceEdges(sets, options);
  EXPECT_EQ(sets, (std::vector<std::vector<int32_t>>{{bottom}, {}}));
  // An edge the face does not tilt about: the face change fails and the sheet goes again.
  const int far = kwmtest::EdgeBetween(FaceNear(m_block, 50, 30, 40), FaceNear(m_block, 0, 30, 20));
  sheet = generator.CreateTaperFacesSheetBody({m_side}, {{far}}, {angle}, direction, nullptr,
                                              sheetFaces);
  EXPECT_FALSE(sheet.IsValid());
  EXPECT_EQ(Text(), before);
  options->Destroy();
}

}  // namespace
