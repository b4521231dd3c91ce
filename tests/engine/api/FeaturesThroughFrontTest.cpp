// A rigid feature of the labelled bent plate through the front's tables only: the flat flange's
// end face and the side face at y = 0 made one rigid feature standing on the flange's bottom;
// the end face's topology removed from it and restored, each answering 0 with the plate valid
// and of its volume, and a removal of a face the feature does not own refused with the feature
// as it was. The feature checks' refusals run in the suite of the checks.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Slots.h>

#include <algorithm>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "ToolkitFixtures.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Ints;
using fronttest::Raw;

std::vector<int> TopolsOf(int feature) {
  int count = 0;
  int* topols = nullptr;
  int* values = nullptr;
  EXPECT_EQ(KWM_FEAT_ask_topols(feature, &count, &topols, &values), 0);
  std::vector<int> out(topols, topols + count);
  LX_MEMORY_free(topols);
  LX_MEMORY_free(values);
  std::sort(out.begin(), out.end());
  return out;
}

class FeaturesThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    m_plate = kwmtest::LabelBentPlate();
    ASSERT_NE(m_plate.body, 0);
    m_volume = kwmtest::Volume(m_plate.body);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    EXPECT_NE(Raw<slots::CreatePart>()(&m_handle, Ints({m_plate.body}), &result), 0);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  void TearDown() override {
    LX_TAG_t body = m_plate.body;
    LX_ENTITY_delete(1, &body);
    KernelFront::TearDown();
  }
  void ExpectPlateAsItWas() {
    EXPECT_TRUE(kwmtest::Valid(m_plate.body));
    EXPECT_NEAR(kwmtest::Volume(m_plate.body), m_volume, 1e-9 * m_volume);
  }

  ZEM::SessionHandle m_handle;
  kwmtest::LabelledPlate m_plate;
  double m_volume = 0;
};

TEST_F(FeaturesThroughFront, ARigidFeatureOfTheBentPlateLosesAndRegainsATopology) {
  const int side = kwmtest::FaceNear(m_plate.body, 20, 0, 1);
  ASSERT_NE(side, 0);
  std::vector<int> owned{m_plate.f.end1, side};
  const std::vector<int> labels{1, 1};
  int under = m_plate.f.bottom;
  const int underLabel = 1;
  KWM_TOPOL_make_feat_o_s make{4, 0, 1, &under, &underLabel, 0, KWM_feat_rigid_c, 0, nullptr,
                               nullptr};
  int rigid = 0;
  ASSERT_EQ(KWM_TOPOL_make_feat(2, owned.data(), labels.data(), 1, 1, &make, &rigid), 0);
  std::sort(owned.begin(), owned.end());
  ASSERT_EQ(TopolsOf(rigid), owned);

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int remove = Raw<slots::CreateFeatureRemoveTopolsOptions>()(&m_handle, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  Raw<slots::FeatureRemoveTopols>()(&m_handle, rigid, Ints({m_plate.f.end1}), remove, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(TopolsOf(rigid), std::vector<int>{side});
  ExpectPlateAsItWas();

  const int restore = Raw<slots::CreateFeatureRestoreTopolsOptions>()(&m_handle, &result);
  Raw<slots::FeatureRestoreTopols>()(&m_handle, rigid, Ints({m_plate.f.end1}), Ints({1}), restore,
                                     &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(TopolsOf(rigid), owned);
  ExpectPlateAsItWas();

  // A face of the upright flange is none of the feature's: refused, the feature as it was.
  result = ZEM::ResultTypeSuccess;
  Raw<slots::FeatureRemoveTopols>()(&m_handle, rigid, Ints({m_plate.f.end2}), remove, &result);
  EXPECT_NE(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(TopolsOf(rigid), owned);
  ExpectPlateAsItWas();
}

}  // namespace
