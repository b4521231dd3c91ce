// Bodies, blend attributes, blend unders and bend constructions through the front's tables only,
// on a block with rounded top edges. A body that is no construction body has no constructions,
// no parent, joints, plates or handles, and contracting it changes nothing; the options of the
// expansion keep their flag and roll back with the session; a blend face keeps the radius-change
// behaviour written to it; the unders of the identified fillets are built again as they were.
// Every call leaves the block valid with its volume; refusals store their code and change
// nothing.
#include <lithocore/lx.h>
#include <zem/APISupport.h>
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

constexpr ZEM::ResultType kOk = ZEM::ResultTypeSuccess;
constexpr ZEM::ResultType kNotFound = ZEM::ResultTypeObjectNotFound;
constexpr ZEM::ResultType kFailure = ZEM::ResultTypeFailure;
constexpr int kDead = 987654;

class BodiesThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    fronttest::KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    m_body = fx::FilletedTopBlock(100, 60, 40, 5);
    ASSERT_NE(m_body, 0);
    m_volume = kwmtest::Volume(m_body);
    ZEM::Array<int> bodies;
    bodies.Add(m_body);
    ZEM::ResultType result = kOk;
    Raw<slots::CreatePart>()(&m_handle, bodies, &result);
    ASSERT_EQ(result, kOk);
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40, LX_CLASS_plane);
    ASSERT_NE(m_top, 0);
  }
  void TearDown() override {
    if (m_body != 0) LX_ENTITY_delete(1, &m_body);
    fronttest::KernelFront::TearDown();
  }
  void ExpectValidWithItsVolume() {
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-9 * m_volume);
  }
  // The fillets of the block as the session identifies them, one unit per blend.
  ZEM::Array<ZEM::BlendData> Fillets() {
    ZEM::Array<ZEM::Array<ZEM::BlendData>> chains;
    ZEM::ResultType result = kOk;
    Raw<slots::IdentifyBlends>()(&m_handle, Ints(fx::Faces(m_body)), ZEM::BlendIdentifyType(0), 0,
                                 chains, &result);
    EXPECT_EQ(result, kOk);
    ZEM::Array<ZEM::BlendData> blends;
    for (int c = 0; c < chains.GetSize(); ++c)
      for (int u = 0; u < chains[c].GetSize(); ++u) blends.Add(chains[c][u]);
    return blends;
  }

  ZEM::SessionHandle m_handle;
  int32_t m_body = 0;
  int32_t m_top = 0;
  double m_volume = 0;
};

TEST_F(BodiesThroughFront, ABodyWithoutConstructionsAnswersNone) {
  ZEM::ResultType result = kOk;
  EXPECT_FALSE(Raw<slots::BodyIsConstruction>()(&m_handle, m_body, nullptr, &result));
  EXPECT_EQ(result, kOk);
  EXPECT_FALSE(Raw<slots::BodyIsConstructionParent>()(&m_handle, m_body, nullptr, &result));
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Raw<slots::BodyGetParentBody>()(&m_handle, m_body, nullptr, &result), 0);
  EXPECT_EQ(result, kOk);
  ZEM::Array<int> constructions;
  constructions.Add(7);
  EXPECT_EQ(Raw<slots::BodyAskConstructions>()(&m_handle, m_body, nullptr, &constructions,
                                               &result),
            0);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(constructions.GetSize(), 1) << "appended to, never emptied";
  // Joints, plates and handles: none, with and without an array (the array is emptied).
  for (auto* items : {static_cast<ZEM::Array<int>*>(nullptr), &constructions}) {
    EXPECT_EQ(Raw<slots::BodyFindJointsById>()(&m_handle, m_body, 0, items, &result), 0);
    EXPECT_EQ(result, kOk);
    EXPECT_EQ(Raw<slots::BodyGetPlatesById>()(&m_handle, m_body, 0, items, &result), 0);
    EXPECT_EQ(result, kOk);
    EXPECT_EQ(Raw<slots::BodyGetEntityHandles>()(&m_handle, m_body, 0, 1, items, &result), 0);
    EXPECT_EQ(result, kOk);
  }
  EXPECT_EQ(constructions.GetSize(), 0);
  // Nothing to contract: the body stays as it was.
  Raw<slots::BodyContractConstructions>()(&m_handle, m_body, nullptr, &result);
  EXPECT_EQ(result, kOk);
  // No paste tool, with the toolkit's default record; an options tag of another kind is refused.
  EXPECT_FALSE(Raw<slots::BodyIsPasteTool>()(&m_handle, m_body, 0, &result));
  EXPECT_EQ(result, kOk);
  const int reference = session->CreateReference(m_top, 0, result);
  ASSERT_EQ(result, kOk);
  EXPECT_FALSE(Raw<slots::BodyIsPasteTool>()(&m_handle, m_body, reference, &result));
  EXPECT_EQ(result, kNotFound);
  ExpectValidWithItsVolume();
}

TEST_F(BodiesThroughFront, RefusesWithoutASessionOrWhileAnOperationIsSet) {
  ZEM::SessionHandle gone = HandleFor(kDead);
  ZEM::ResultType result = kOk;
  EXPECT_FALSE(Raw<slots::BodyIsConstruction>()(&gone, m_body, nullptr, &result));
  EXPECT_EQ(result, kFailure);
  result = kOk;
  EXPECT_EQ(Raw<slots::BodyAskConstructions>()(&gone, m_body, nullptr, nullptr, &result), 0);
  EXPECT_EQ(result, kFailure);
  result = kOk;
  ZEM::Array<ZEM::BlendData> built;
  Raw<slots::BuildBlendUnders>()(&gone, ZEM::Array<ZEM::BlendData>(), nullptr, built, &result);
  EXPECT_EQ(result, kFailure);
  // The blend attribute rows store nothing without a session.
  result = ZEM::ResultTypeNotApplicable;
  Raw<slots::BlendAttributeDataSetRadiusChangeBehaviourType>()(
      &gone, m_top, ZEM::BlendRadiusChangeBehaviourTypeNone, &result);
  EXPECT_EQ(Raw<slots::BlendAttributeDataGetRadiusChangeBehaviourType>()(&gone, m_top, &result),
            ZEM::BlendRadiusChangeBehaviourTypeNone);
  EXPECT_EQ(result, ZEM::ResultTypeNotApplicable);

  // While a drag is set, neither the contraction nor the attribute's change runs.
  ZEM::ResultType ok = kOk;
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, ok);
  session->AddSelectedReference(session->CreateReference(m_top, 0, ok), ok);
  const double at[3] = {50, 30, 40}, up[3] = {0, 0, 1};
  session->OperationSetDragLinear(at, up, at, ok);
  ASSERT_EQ(ok, kOk);
  Raw<slots::BodyContractConstructions>()(&m_handle, m_body, nullptr, &result);
  EXPECT_EQ(result, ZEM::ResultTypeOperationSet);
  Raw<slots::BlendAttributeDataSetRadiusChangeBehaviourType>()(
      &m_handle, m_top, ZEM::BlendRadiusChangeBehaviourTypeNone, &result);
  EXPECT_EQ(result, ZEM::ResultTypeOperationSet);
  session->OperationAbort(ok);
  ExpectValidWithItsVolume();
}

TEST_F(BodiesThroughFront, TheExpansionOptionsKeepTheirFlag) {
  ZEM::ResultType result = kOk;
  const int options = session->CreateBodyExpandConstructionBodiesOptions(result);
  ASSERT_EQ(result, kOk);
  ASSERT_NE(options, 0);
  EXPECT_FALSE(Raw<slots::BodyExpandConstructionBodiesOptionsGetKeepDisconnected>()(
      &m_handle, options, &result));
  EXPECT_EQ(result, kOk);
  const int mark = session->CreateMark(result);
  ASSERT_EQ(result, kOk);
  Raw<slots::BodyExpandConstructionBodiesOptionsSetKeepDisconnected>()(&m_handle, options, true,
                                                                      &result);
  EXPECT_EQ(result, kOk);
  EXPECT_TRUE(Raw<slots::BodyExpandConstructionBodiesOptionsGetKeepDisconnected>()(
      &m_handle, options, &result));
  Raw<slots::BodyExpandConstructionBodies>()(&m_handle, m_body, options, &result);
  EXPECT_EQ(result, kOk);
  session->RollToMark(mark, result);
  ASSERT_EQ(result, kOk);
  EXPECT_FALSE(Raw<slots::BodyExpandConstructionBodiesOptionsGetKeepDisconnected>()(
      &m_handle, options, &result))
      << "the flag rolls back with the session";
  // A tag naming nothing: 5; an object of another kind: 1.
  const int reference = session->CreateReference(m_top, 0, result);
  for (const auto& [tag, code] : {std::pair{kDead, kFailure}, std::pair{reference, kNotFound}}) {
    result = kOk;
    EXPECT_FALSE(Raw<slots::BodyExpandConstructionBodiesOptionsGetKeepDisconnected>()(
        &m_handle, tag, &result));
    EXPECT_EQ(result, code);
    result = kOk;
    Raw<slots::BodyExpandConstructionBodiesOptionsSetKeepDisconnected>()(&m_handle, tag, true,
                                                                        &result);
    EXPECT_EQ(result, code);
    result = kOk;
    Raw<slots::BodyExpandConstructionBodies>()(&m_handle, m_body, tag, &result);
    EXPECT_EQ(result, code);
  }
  ExpectValidWithItsVolume();
}

TEST_F(BodiesThroughFront, ABlendFaceKeepsItsRadiusChangeBehaviour) {
  const ZEM::Array<ZEM::BlendData> fillets = Fillets();
  ASSERT_EQ(fillets.GetSize(), 4);
  const int fillet = fillets[0].GetBlendFace();
  ZEM::ResultType result = kOk;
  EXPECT_EQ(Raw<slots::BlendAttributeDataGetRadiusChangeBehaviourType>()(&m_handle, fillet,
                                                                         &result),
            ZEM::BlendRadiusChangeBehaviourTypeNone);
  EXPECT_EQ(result, kOk);
  // Type 0 is written on any face, without the blend test.
  for (int face : {m_top, fillet}) {
    result = kOk;
    Raw<slots::BlendAttributeDataSetRadiusChangeBehaviourType>()(
        &m_handle, face, ZEM::BlendRadiusChangeBehaviourTypeNone, &result);
    EXPECT_EQ(result, kOk);
    EXPECT_EQ(Raw<slots::BlendAttributeDataGetRadiusChangeBehaviourType>()(&m_handle, face,
                                                                           &result),
              ZEM::BlendRadiusChangeBehaviourTypeNone);
  }
  // Another type only on a cylindrical blend with mutually dependent faces: not the top.
  Raw<slots::BlendAttributeDataSetRadiusChangeBehaviourType>()(
      &m_handle, m_top, ZEM::BlendRadiusChangeBehaviourTypeBlend, &result);
  EXPECT_EQ(result, kNotFound);
  EXPECT_EQ(Raw<slots::BlendAttributeDataGetRadiusChangeBehaviourType>()(&m_handle, m_top,
                                                                         &result),
            ZEM::BlendRadiusChangeBehaviourTypeNone);
  ExpectValidWithItsVolume();
}

// A fillet that lost its first under, as a notch does: the under is built as a face of a
// construction body and takes the missing place; the other under stays.
TEST_F(BodiesThroughFront, TheMissingUnderOfAFilletIsBuilt) {
  const ZEM::Array<ZEM::BlendData> fillets = Fillets();
  ASSERT_EQ(fillets.GetSize(), 4);
  ZEM::BlendData notch = fillets[0];
  ZEM::Array<ZEM::Array<int>> unders = notch.GetBlendUnders();
  ASSERT_EQ(unders.GetSize(), 2);
  const ZEM::Array<int> kept = unders[1];
  unders[0] = Ints({0});
  notch.SetBlendUnders(unders);
  ZEM::Array<ZEM::BlendData> blends, built;
  blends.Add(notch);
  built.Add(ZEM::BlendData());
  ZEM::ResultType result = kOk;
  Raw<slots::BuildBlendUnders>()(&m_handle, blends, nullptr, built, &result);
  ASSERT_EQ(result, kOk);
  ASSERT_EQ(built.GetSize(), 1);
  EXPECT_EQ(built[0].GetBlendFace(), notch.GetBlendFace());
  ASSERT_EQ(built[0].GetBlendUnders().GetSize(), 2);
  const ZEM::Array<int>& made = built[0].GetBlendUnders()[0];
  ASSERT_EQ(made.GetSize(), 1);
  EXPECT_NE(made[0], 0);
  const std::vector<int> faces = fx::Faces(m_body);
  EXPECT_EQ(std::find(faces.begin(), faces.end(), made[0]), faces.end())
      << "the built under stands apart from the block";
  const ZEM::Array<int>& other = built[0].GetBlendUnders()[1];
  EXPECT_EQ(std::vector<int>(other.GetData(), other.GetData() + other.GetSize()),
            std::vector<int>(kept.GetData(), kept.GetData() + kept.GetSize()));

  // A blend face that names nothing: the toolkit's refusal, and the output stays empty.
  notch.SetBlendFace(kDead);
  blends.RemoveAll();
  blends.Add(notch);
  result = kOk;
  Raw<slots::BuildBlendUnders>()(&m_handle, blends, nullptr, built, &result);
  EXPECT_NE(result, kOk);
  EXPECT_EQ(built.GetSize(), 0);
  ExpectValidWithItsVolume();
}

// Bend constructions: the entry points refuse a zero tag, a tag naming nothing and an object of
// another kind, and above API level 1 outside the host's construction callback make nothing.
TEST_F(BodiesThroughFront, BendConstructionsRefuseWhatIsNoBendConstruction) {
  using Row = int (*)(ZEM::SessionHandle*, int, ZEM::ResultType*);
  const Row rows[] = {Raw<slots::BendConstructionCreateInnerGeometry>(),
                      Raw<slots::BendConstructionCreateOuterGeometry>(),
                      Raw<slots::BendConstructionGetConnector>(),
                      Raw<slots::BendConstructionGetInnerGeometry>(),
                      Raw<slots::BendConstructionGetOuterGeometry>()};
  ZEM::ResultType result = kOk;
  const int reference = session->CreateReference(m_top, 0, result);
  ASSERT_EQ(result, kOk);
  const int level = ZEM::APISupport::GetApiLevel();
  ZEM::APISupport::SetApiLevel(1);
  ZEM::SessionHandle gone = HandleFor(kDead);
  for (const Row row : rows) {
    ASSERT_NE(row, nullptr);
    for (int tag : {0, kDead, reference}) {
      result = kOk;
      EXPECT_EQ(row(&m_handle, tag, &result), 0);
      EXPECT_EQ(result, kNotFound) << tag;
    }
    result = kOk;
    EXPECT_EQ(row(&gone, reference, &result), 0);
    EXPECT_EQ(result, kNotFound) << "no session";
  }
  ZEM::APISupport::SetApiLevel(2);
  for (int made = 0; made < 2; ++made) {
    result = kOk;
    EXPECT_EQ(rows[made](&m_handle, reference, &result), 0);
    EXPECT_EQ(result, ZEM::ResultTypeNotApplicable) << "outside the construction callback";
  }
  ZEM::APISupport::SetApiLevel(level);
  ExpectValidWithItsVolume();
}

// A bend construction of the labelled bent plate's joint makes its inner and outer construction
// cylinders once each at API level 1; the plate keeps its shape.
TEST_F(BodiesThroughFront, ABendConstructionMakesItsGeometryOnce) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  ASSERT_NE(plate.joint, 0);
  const double volume = kwmtest::Volume(plate.body);
  const int level = ZEM::APISupport::GetApiLevel();
  ZEM::APISupport::SetApiLevel(1);
  ZEM::ResultType result = kOk;
  const int bend = Raw<slots::CreateBendConstruction>()(&m_handle, plate.joint, &result);
  ASSERT_EQ(result, kOk);
  ASSERT_NE(bend, 0);
  EXPECT_EQ(Raw<slots::BendConstructionGetConnector>()(&m_handle, bend, &result), plate.joint);
  EXPECT_EQ(Raw<slots::BendConstructionGetInnerGeometry>()(&m_handle, bend, &result), 0);
  const int inner = Raw<slots::BendConstructionCreateInnerGeometry>()(&m_handle, bend, &result);
  const int outer = Raw<slots::BendConstructionCreateOuterGeometry>()(&m_handle, bend, &result);
  EXPECT_EQ(result, kOk);
  EXPECT_NE(inner, 0);
  EXPECT_NE(outer, 0);
  EXPECT_NE(inner, outer);
  EXPECT_EQ(Raw<slots::BendConstructionCreateInnerGeometry>()(&m_handle, bend, &result), inner);
  EXPECT_EQ(Raw<slots::BendConstructionGetInnerGeometry>()(&m_handle, bend, &result), inner);
  EXPECT_EQ(Raw<slots::BendConstructionGetOuterGeometry>()(&m_handle, bend, &result), outer);
  ZEM::APISupport::SetApiLevel(level);
  EXPECT_TRUE(kwmtest::Valid(plate.body));
  EXPECT_NEAR(kwmtest::Volume(plate.body), volume, 1e-9 * volume);
  LX_TAG_t body = plate.body;
  LX_ENTITY_delete(1, &body);
}

}  // namespace
