// The face changer's set-ups for edits made without the solver, on real bodies: what each set-up
// files and with which mark, and the body the toolkit gives back (valid, with its volume).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ReblendChainArray.h"
#include "edits/CreateOffsetOptions.h"
#include "edits/TaperOptions.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/EditChamfersOptions.h"
#include "foundation/Dir.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;

class FaceChangerDirectEditsTest : public modeltest::SessionTest {
 protected:
  void TearDown() override {
    m_changer.reset();
    for (SerializableObject* options : m_options) options->Destroy();
    SessionTest::TearDown();
  }
  // The array form, as the direct edits make it.
  FaceChanger& MakeChanger() {
    m_changer = std::make_unique<FaceChanger>(m_session, false, nullptr, m_reblendChains, m_offsets,
                                              m_chamferChains, m_controls, m_coincident,
                                              ZEM::StepFaceOff, ZEM::StepFaceOff, false);
    return *m_changer;
  }
  template <class T>
  T& Options() {
    auto* options = new T(m_session);
    m_options.push_back(options);
    return *options;
  }
  int Call() {
    KWM_ENTITY_track_r_s tracking{};
    const int code = m_changer->CallFaceChange(nullptr, &tracking, nullptr, nullptr, nullptr);
    KWM_ENTITY_track_r_f(&tracking);
    return code;
  }
  // The packet's operations of the face, with their from-operation marks.
  std::vector<bool> MarksOf(int32_t face) const {
    std::vector<bool> marks;
    const FaceChanger::OperationPacket& packet = m_changer->TestGetOperationPacket();
    for (size_t i = 0; i < packet.faces.size(); ++i)
      if (packet.faces[i] == face) marks.push_back(packet.operations[i]->GetIsFromZEMOperation());
    return marks;
  }

  ReblendChainArray m_reblendChains;
  OffsetDataArray m_offsets;
  ChamferChainArray m_chamferChains;
  LaminarEdgeControlDataUnitArray m_controls;
  CoincidentControlDataArray m_coincident;
  std::unique_ptr<FaceChanger> m_changer;
  std::vector<SerializableObject*> m_options;
};

// Both long sides of a 100 x 60 x 40 block tilted about their bottom edges: the options' face
// angles face by face whenever they hold any, else the one angle for every face.
TEST_F(FaceChangerDirectEditsTest, TaperTakesTheOptionsAnglesFaceByFace) {
  const struct {
    const char* name;
    std::vector<double> optionAngles;
    double angle;
    double first, second;
  } rows[] = {
      {"one angle", {}, 4.0, 4.0, 4.0},
      {"face angles", {2.0, 6.0}, 4.0, 2.0, 6.0},
      {"face angles over a zero angle", {3.0, 1.0}, 0.0, 3.0, 1.0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const LX_TAG_t block = fx::Block(100, 60, 40);
    const int left = kwmtest::FaceNear(block, 0, 30, 20);
    const int right = kwmtest::FaceNear(block, 100, 30, 20);
    const int bottom = kwmtest::FaceNear(block, 50, 30, 0);
    auto& options = Options<TaperOptions>();
    std::vector<double> radians;
    for (double degrees : row.optionAngles) radians.push_back(degrees * kPi / 180);
    options.SetTaperFaceAngles(radians);
    FaceChanger& fc = MakeChanger();
    ASSERT_TRUE(fc.SetupTaperFacesWithAngle(
        {left, right}, {{kwmtest::EdgeBetween(left, bottom)}, {kwmtest::EdgeBetween(right, bottom)}},
        row.angle * kPi / 180, Dir(0, 0, 1), options));
    EXPECT_EQ(MarksOf(left), std::vector<bool>{true});
    EXPECT_EQ(MarksOf(right), std::vector<bool>{true});
    EXPECT_EQ(fc.GetBodies(), std::set<ZEMBody>{ZEMBody(block)});
    ASSERT_EQ(Call(), 0);
    EXPECT_TRUE(kwmtest::Valid(block));
    auto wedge = [](double degrees) { return 0.5 * 40 * 40 * std::tan(degrees * kPi / 180) * 60; };
    const double change = wedge(row.first) + wedge(row.second);
    EXPECT_NEAR(std::fabs(kwmtest::Volume(block) - 100.0 * 60 * 40), change, 1e-6 * change);
    m_session->GetLXUtils().EntityDelete(block);
  }
}

// The top of a block whose four top edges are rounded (r 5) put at 30 from the bottom. The
// rounds the options name are rebuilt with the top, so the cap of the block moves down whole and
// the volume falls by the 10 of the box under it.
TEST_F(FaceChangerDirectEditsTest, CreateOffsetMovesTheTopFromItsBaseAndRebuildsTheRounds) {
  for (int32_t alignment : {0, static_cast<int>(KWM_alignment_aligned_c)}) {
    SCOPED_TRACE(alignment);
    const LX_TAG_t block = fx::FilletedTopBlock(100, 60, 40, 5);
    ASSERT_NE(block, 0);
    const double before = kwmtest::Volume(block);
    const int top = kwmtest::FaceNear(block, 50, 30, 40);
    const int bottom = kwmtest::FaceNear(block, 50, 30, 0);
    const std::vector<int32_t> rounds = kwmtest::FacesOfClass(block, LX_CLASS_cyl);
    ASSERT_EQ(rounds.size(), 4u);
    auto& options = Options<CreateOffsetOptions>();
    if (alignment != 0) options.SetAlignments({alignment});
    options.SetReblendFaces(rounds);
    m_reblendChains = ReblendChainArray();
    m_reblendChains.FindAndAddReblendChainData(m_session->GetVersion(), rounds);
    FaceChanger& fc = MakeChanger();
    ASSERT_TRUE(fc.SetupCreateOffsetFaces({{top}}, {{bottom}}, {30}, options, false));
    EXPECT_EQ(MarksOf(top), std::vector<bool>{true});
    for (int32_t round : rounds) EXPECT_EQ(MarksOf(round), std::vector<bool>{false}) << round;
    ASSERT_EQ(Call(), 0);
    EXPECT_TRUE(kwmtest::Valid(block));
    EXPECT_NEAR(kwmtest::Volume(block), before - 100.0 * 60 * 10, 1e-6 * before);
    EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, 30), top);
    m_session->GetLXUtils().EntityDelete(block);
  }
  // Skipping the dependents leaves the rounds out of the change.
  const LX_TAG_t block = fx::FilletedTopBlock(100, 60, 40, 5);
  auto& options = Options<CreateOffsetOptions>();
  options.SetReblendFaces(kwmtest::FacesOfClass(block, LX_CLASS_cyl));
  FaceChanger& fc = MakeChanger();
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  ASSERT_TRUE(fc.SetupCreateOffsetFaces({{top}}, {{kwmtest::FaceNear(block, 50, 30, 0)}}, {30},
                                        options, true));
  EXPECT_EQ(fc.TestGetOperationPacket().faces, std::vector<int32_t>{top});
  // A set without a reference face is offset from nothing.
  FaceChanger& other = MakeChanger();
  other.SetupCreateOffsetFaces({{top}}, {{}}, {30}, options, true);
  EXPECT_TRUE(other.TestGetOperationPacket().faces.empty());
}

// The near chamfer (4 x 4 along y = 0) of the chamfered block edited to the 2 x 2 its label
// now asks for; the far chamfer (3 x 6) stays.
TEST_F(FaceChangerDirectEditsTest, ChamferChainsEditTheirChamfersUnderTheMark) {
  const LX_TAG_t body = kwmtest::ChamferedBlock();
  const double before = kwmtest::Volume(body);
  const int top = kwmtest::FaceNear(body, 50, 30, 40, 4001);
  const int side = kwmtest::FaceNear(body, 50, 0, 18, 4001);
  const int nearChamfer = kwmtest::FaceNear(body, 50, 2, 38, 4001);
  std::vector<int> unders = {top, side};
  KWM_face_list_s sets[2] = {{&unders[0], 1}, {&unders[1], 1}};
  double params[2] = {2, 2};
  KWM_chamfer_data_s label{2, sets, nullptr, KWM_param_edge_offset_c, 2, params,
                           KWM_chamfer_word_c, 0, 0};
  ASSERT_EQ(KWM_FACE_set_chamfer(nearChamfer, &label, nullptr), 0);
  ChamferDataUnit chamfer;
  chamfer.SetChamferEntity(nearChamfer);
  chamfer.SetUnders(top, side);
  chamfer.SetChamferType(ZEM::ChamferTypeEdgeOffset);
  chamfer.SetParams(2, 2);
  FaceChanger& fc = MakeChanger();
  ASSERT_TRUE(fc.SetupChamferChains({{chamfer}}, Options<EditChamfersOptions>()));
  EXPECT_EQ(MarksOf(nearChamfer), std::vector<bool>{true});
  EXPECT_EQ(fc.GetBodies(), std::set<ZEMBody>{ZEMBody(body)});
  ASSERT_EQ(Call(), 0);
  EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(body), before + 0.5 * 16 * 100 - 0.5 * 4 * 100, 1e-6 * before);
  // No chains: nothing to change and no body.
  FaceChanger& empty = MakeChanger();
  EXPECT_TRUE(empty.SetupChamferChains({}, Options<EditChamfersOptions>()));
  EXPECT_TRUE(empty.TestGetOperationPacket().faces.empty());
  EXPECT_TRUE(empty.GetBodies().empty());
}

}  // namespace
