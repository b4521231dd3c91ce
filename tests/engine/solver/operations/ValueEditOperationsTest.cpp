// The value edits that need no relation of their own: a scale of entities about a centre, the
// edit of chamfers identified at construction, and the change of connectors' neutral factors,
// on real bodies; and their queries through the operations manager.
#include <kwm/kwm.h>

#include <cmath>

#include "../../model/base/ModelTestSupport.h"
#include "../../toolkit/PlateSupport.h"
#include "FaceChangeSupportTest.h"
#include "finders/identify/BlendChainDataUnit.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/identify/CheckBlendRadiusFaces.h"
#include "finders/identify/DoChangeBlendRadius.h"
#include "finders/identify/DirectChamferEdit.h"
#include "finders/identify/DoChangeBlends.h"
#include "finders/identify/EditChamfersOptions.h"
#include "model/base/Part.h"
#include "toolkit/KWMUtils.h"
#include "fixtures/Fixtures.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverChangeConnectorNeutralFactor.h"
#include "solver/operations/SolverDragScaleValue.h"
#include "solver/operations/SolverEditChamfers.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class ValueEditOperationsTest : public ReferenceSessionTest {
 protected:
  void TearDown() override {
    m_session->GetOperationsManager()->Clear();
    for (int32_t body : m_bodies) m_lx.EntityDelete(body);
    ReferenceSessionTest::TearDown();
  }
  int32_t Keep(int32_t body) {
    m_bodies.push_back(body);
    return body;
  }
  // The chamfer of the 10 x 20 x 30 block's edge at y = 0, z = 30, with the top and side under
  // it, asked for at a new size.
  ChamferDataUnit Request(int32_t body, double size, bool reversed = false) {
    ChamferDataUnit unit;
    unit.SetChamferEntity(kwmtest::FaceNear(body, 5, 0.5, 29.5));
    const int32_t top = kwmtest::FaceNear(body, 5, 10, 30), side = kwmtest::FaceNear(body, 5, 0, 15);
    if (reversed)
      unit.SetUnders(side, top);
    else
      unit.SetUnders(top, side);
    unit.SetChamferType(ZEM::ChamferTypeEdgeOffset);
    unit.SetParams(size, size);
    return unit;
  }
  // The toolkit's hollow of the closed body, each face's wall the thickness inward; valid after.
  static bool HollowInward(int32_t body, double thickness) {
    KWM_BODY_hollow_o_s options{};
    options.format = 3;
    options.local_token = 50282;
    options.grow_token = 50440;
    KWM_ENTITY_track_r_s tracking{};
    const bool made = KWM_BODY_hollow(body, 0, thickness, 1e-6, &options, &tracking) == 0;
    KWM_ENTITY_track_r_f(&tracking);
    return made && kwmtest::Valid(body);
  }
  std::vector<int32_t> m_bodies;
};

TEST_F(ValueEditOperationsTest, AScaleStartsAtOneAndAnswersItsCentreAndEntities) {
  const int32_t body = Keep(fx::BlockWithHole(100, 60, 40, 5));
  const int32_t hole = fx::FaceOfClass(body, LX_CLASS_cyl);
  const int32_t top = kwmtest::FaceNear(body, 10, 10, 40);
  SolverDragScaleValue scale(m_session, {hole, top}, Vec(50, 30, 20));
  EXPECT_EQ(scale.GetType(), ZEM::OperationTypeDragScaleValue);
  double value = 0;
  EXPECT_EQ(scale.GetNewValue(value), ZEM::ResultTypeSuccess);
  EXPECT_EQ(value, 1.0);
  EXPECT_EQ(scale.SetNewValue(1.5), ZEM::ResultTypeSuccess);
  double centre[3] = {0, 0, 0};
  EXPECT_EQ(scale.GetPosition(centre), ZEM::ResultTypeSuccess);
  EXPECT_EQ(Vec(centre[0], centre[1], centre[2]), Vec(50, 30, 20)) << "the centre, not a moved point";
  // The entities first, in construction order, the same at every call.
  for (int call = 0; call < 2; ++call) {
    std::vector<RefDefPair> seeds;
    scale.GetSeedData(seeds);
    EXPECT_EQ(seeds, (std::vector<RefDefPair>{{hole, nullptr}, {top, nullptr}}));
  }
  std::vector<int32_t> faces{7};
  EXPECT_TRUE(scale.GetOperationFaces(faces));
  EXPECT_EQ(faces, (std::vector<int32_t>{7, hole, top}));
  scale.ResetConfigure();
  EXPECT_EQ(scale.GetNewValue(value), ZEM::ResultTypeSuccess);
  EXPECT_EQ(value, 1.0);

  // Through the manager: the step, the query and the scaled seeds.
  OperationsManager& operations = *m_session->GetOperationsManager();
  EXPECT_LT(operations.CreateSolverDragScaleValue(m_session, {}, Vec()), 0);
  EXPECT_LT(operations.CreateSolverDragScaleValue(m_session, {body}, Vec()), 0) << "a body is no entity to scale";
  ASSERT_EQ(operations.CreateSolverDragScaleValue(m_session, {hole}, Vec(50, 30, 20)), 0);
  EXPECT_EQ(operations.StepDragScaleValue(1.2), ZEM::ResultTypeSuccess);
  EXPECT_EQ(operations.GetDragScaleValue(value), ZEM::ResultTypeSuccess);
  EXPECT_EQ(value, 1.2);
  EXPECT_TRUE(operations.IsEntityBeingScaled(hole));
  EXPECT_FALSE(operations.IsEntityBeingScaled(top));
}

TEST_F(ValueEditOperationsTest, EachChamferIsIdentifiedOnceBetweenItsTwoFaces) {
  const int32_t body = Keep(fx::ChamferedBlock(1));
  const ChamferDataUnit request = Request(body, 2);
  const int32_t face = request.GetChamferEntity();
  ASSERT_NE(face, 0);
  // Requested twice, in two groups, and once with its faces the other way round.
  SolverEditChamfers edit(m_session, {{request}, {Request(body, 3, true)}});
  EXPECT_EQ(edit.GetType(), ZEM::OperationTypeEditChamfers);
  EXPECT_EQ(edit.GetChamferGroupIndex(face), 0);
  std::vector<double> params;
  ZEM::ChamferType type = ZEM::ChamferTypeVertex;
  ASSERT_TRUE(edit.GetChamferParamsAndType(face, params, type));
  ASSERT_EQ(params.size(), 2u);
  EXPECT_NEAR(params[0], 1.0, 1e-9) << "the chamfer as it stands";
  EXPECT_NEAR(params[1], 1.0, 1e-9);
  EXPECT_EQ(edit.GetChamferData()[0][0].GetParams(), (std::vector<double>{2, 2}));
  std::vector<ChamferDataUnit*> units(1, nullptr);
  ASSERT_TRUE(edit.GetChamferGroupDataUnits(face, units));
  ASSERT_EQ(units.size(), 2u) << "appended to what the vector held";
  EXPECT_EQ(units[1]->GetChamferEntity(), face);
  std::vector<RefDefPair> seeds;
  edit.GetSeedData(seeds);
  EXPECT_EQ(seeds, (std::vector<RefDefPair>{{face, nullptr}, {face, nullptr}}));

  // The faces the other way round are accepted alone; three faces under it are not.
  SolverEditChamfers reversed(m_session, {{Request(body, 2, true)}});
  EXPECT_EQ(reversed.GetChamferGroupIndex(face), 0);
  ChamferDataUnit three = request;
  three.SetUnders(std::vector<std::vector<int32_t>>{{three.GetUnders()[0][0]}, {three.GetUnders()[1][0]}, {three.GetUnders()[0][0]}});
  SolverEditChamfers refused(m_session, {{three}});
  EXPECT_EQ(refused.GetChamferGroupIndex(face), -1);
  EXPECT_FALSE(refused.GetChamferParamsAndType(face, params, type));
  EXPECT_FALSE(refused.GetChamferGroupDataUnits(face, units));
  // A face that is no chamfer gets no group.
  ChamferDataUnit top = request;
  top.SetChamferEntity(kwmtest::FaceNear(body, 5, 10, 30));
  SolverEditChamfers none(m_session, {{top}});
  EXPECT_EQ(none.GetChamferGroupIndex(top.GetChamferEntity()), -1);

  OperationsManager& operations = *m_session->GetOperationsManager();
  EXPECT_LT(operations.CreateSolverEditChamfers(m_session, {}), 0);
  EXPECT_LT(operations.CreateSolverEditChamfers(m_session, {{}}), 0);
  ASSERT_EQ(operations.CreateSolverEditChamfers(m_session, {{request}}), 0);
  EXPECT_TRUE(operations.IsEntityBeingEditedAsChamfer(face));
  EXPECT_FALSE(operations.IsEntityBeingEditedAsChamfer(top.GetChamferEntity()));
}

TEST_F(ValueEditOperationsTest, ANeutralFactorChangeSeedsItsCPFsAndEmptiesWhenOneIsGone) {
  const toolkittest::LabelledPlate plate = toolkittest::LabelBentPlate();
  Keep(plate.body);
  OperationsManager& operations = *m_session->GetOperationsManager();
  EXPECT_LT(operations.CreateSolverChangeConnectorNeutralFactor(m_session, {plate.joint}, {}), 0);
  EXPECT_LT(operations.CreateSolverChangeConnectorNeutralFactor(m_session, {plate.flat}, {0.3}), 0)
      << "a plate is no connector";
  ASSERT_EQ(operations.CreateSolverChangeConnectorNeutralFactor(m_session, {plate.joint}, {0.3, 0.9}), 0);
  std::vector<std::pair<int32_t, double>> factors{{1, 1.0}};
  operations.GetConnectorNeutralFactors(factors);
  EXPECT_EQ(factors, (std::vector<std::pair<int32_t, double>>{{1, 1.0}, {plate.joint, 0.3}}));
  std::vector<int32_t> connectors;
  EXPECT_TRUE(m_session->GetOperationNeutralFactorConnectors(connectors));
  EXPECT_EQ(connectors, std::vector<int32_t>{plate.joint});

  auto* change = dynamic_cast<SolverChangeConnectorNeutralFactor*>(operations.GetOperation(0));
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->GetType(), ZEM::OperationTypeConnectorNeutralFactor);
  std::vector<int32_t> cpfs;
  change->GetSeedCPFs(cpfs);
  EXPECT_EQ(cpfs, std::vector<int32_t>{plate.bend});
  // Without a configure there is no bend construction, and the plate has no wrap cut.
  std::vector<RefDefPair> seeds;
  change->GetSeedData(seeds);
  EXPECT_TRUE(seeds.empty());
  double value = 0;
  EXPECT_EQ(change->SetNewValue(1.0), ZEM::ResultTypeFailure);
  EXPECT_EQ(change->GetNewValue(value), ZEM::ResultTypeFailure);
  EXPECT_TRUE(change->Reset());

  // The bend feature gone: the operation empties itself and asks for a new configure.
  ASSERT_EQ(KWM_ENTITY_delete(plate.bend, nullptr), 0);
  EXPECT_FALSE(change->Reset());
  EXPECT_TRUE(change->GetReconfigureRequired());
  cpfs.clear();
  change->GetSeedCPFs(cpfs);
  EXPECT_TRUE(cpfs.empty());
  EXPECT_TRUE(change->GetConnectorFactors().empty());
  EXPECT_TRUE(operations.AnyOperationRequiresReconfigure());
}

TEST_F(ValueEditOperationsTest, OnlyBlendsMayChangeTheirRadius) {
  const int32_t body = Keep(fx::FilletedBlock(2));
  const int32_t blend = fx::FaceOfClass(body, LX_CLASS_cyl);
  const int32_t top = kwmtest::FaceNear(body, 5, 10, 30);
  EXPECT_EQ(CheckBlendRadiusFaces(*m_session, {}), ZEM::ResultTypeSuccess);
  EXPECT_EQ(CheckBlendRadiusFaces(*m_session, {blend}), ZEM::ResultTypeSuccess);
  EXPECT_EQ(CheckBlendRadiusFaces(*m_session, {blend, top}), static_cast<ZEM::ResultType>(1));
  EXPECT_EQ(CheckBlendRadiusFaces(*m_session, {top, blend}), static_cast<ZEM::ResultType>(1));
}

// The direct edit of the chamfer chains, without configure or solve.
TEST_F(ValueEditOperationsTest, ChamferChainsAreEditedDirectlyInOneFaceChange) {
  const int32_t body = Keep(fx::ChamferedBlock(1));
  const auto volume = [](double size) { return 6000 - 10 * size * size / 2; };
  // The session owns its option objects.
  EditChamfersOptions& options = *new EditChamfersOptions(m_session);
  for (bool maintainShell : {true, false}) {
    SCOPED_TRACE(maintainShell);
    options.SetMaintainShell(maintainShell);
    EXPECT_EQ(DoEditChamfers(m_session, {}, options), ZEM::ResultTypeSuccess)
        << "nothing to change";
    EXPECT_TRUE(kwmtest::Valid(body));
    EXPECT_NEAR(kwmtest::Volume(body), volume(1), 1e-6);
  }
  EXPECT_EQ(DoEditChamfers(m_session, {{Request(body, 2)}}, options), ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(body), volume(2), 1e-6);
  options.SetMaintainShell(true);
  EXPECT_EQ(DoEditChamfers(m_session, {{Request(body, 3, true)}}, options),
            ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(body), volume(3), 1e-6);
}

// The chamfered block hollowed 1 inward: the inner chamfer, offset 1 from the outer one, cuts a
// corner of leg d + sqrt 2 - 2 off the 8 x 18 x 28 void along its edge of length 8. Keeping the
// shell moves it with the outer chamfer; otherwise the void is left as it was.
TEST_F(ValueEditOperationsTest, AChamferEditKeepsTheShellOnlyWhenAsked) {
  const auto hollowVolume = [](double outer, double inner) {
    const double leg = inner + std::sqrt(2.0) - 2;
    return (6000 - 10 * outer * outer / 2) - (8.0 * 18 * 28 - 8 * leg * leg / 2);
  };
  for (bool maintainShell : {false, true}) {
    SCOPED_TRACE(maintainShell);
    const int32_t body = Keep(fx::ChamferedBlock(1));
    ASSERT_TRUE(HollowInward(body, 1));
    ASSERT_NEAR(kwmtest::Volume(body), hollowVolume(1, 1), 1e-6);
    EditChamfersOptions& options = *new EditChamfersOptions(m_session);
    options.SetMaintainShell(maintainShell);
    EXPECT_EQ(DoEditChamfers(m_session, {{Request(body, 2)}}, options), ZEM::ResultTypeSuccess);
    EXPECT_TRUE(kwmtest::Valid(body));
    EXPECT_NEAR(kwmtest::Volume(body), hollowVolume(2, maintainShell ? 2 : 1), 1e-6);
  }
}

// The rounded block hollowed 1 inward: the round and the inner round of radius 1 are the two
// sides of a shell relation, and change their radius only apart.
TEST_F(ValueEditOperationsTest, BlendsOffsetFromEachOtherDoNotChangeTheirRadiusTogether) {
  const int32_t body = Keep(fx::FilletedBlock(2));
  ASSERT_TRUE(HollowInward(body, 1));
  const double inner = 8.0 * 18 * 28 - 8 * 1 * 1 * (1 - M_PI / 4);
  ASSERT_NEAR(kwmtest::Volume(body), 6000 - 10 * 4 * (1 - M_PI / 4) - inner, 1e-6);
  std::vector<int32_t> rounds;
  for (int32_t face : fx::Faces(body))
    if (m_lx.EntityAskGeometryClass(face) == LX_CLASS_cyl) rounds.push_back(face);
  ASSERT_EQ(rounds.size(), 2u);
  // The outer round is the first side of the relation.
  std::vector<int32_t> own, other;
  ASSERT_TRUE(m_session->FaceGetOffsetFaces(rounds[0], own, other));
  ASSERT_EQ(own, std::vector<int32_t>{rounds[0]});
  ASSERT_EQ(other, std::vector<int32_t>{rounds[1]});

  EXPECT_EQ(CheckBlendRadiusFaces(*m_session, {rounds[0]}), ZEM::ResultTypeSuccess);
  EXPECT_EQ(CheckBlendRadiusFaces(*m_session, rounds), ZEM::ResultTypePartnerMissing);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(DoChangeBlendRadius(*m_session, rounds, 1.5, result), ZEM::UpdateStatusFailed);
  EXPECT_EQ(result, ZEM::ResultTypePartnerMissing);
  EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(body), 6000 - 10 * 4 * (1 - M_PI / 4) - inner, 1e-6)
      << "a refused change leaves the model";
}

// The block 10 x 20 x 30 whose edge along x is rounded: the round takes (1 - pi/4) r^2 of the
// section over the length 10.
double FilletedBlockVolume(double radius) { return 6000 - 10 * radius * radius * (1 - M_PI / 4); }

// The round as the toolkit identifies it.
BlendDataUnit IdentifiedBlend(int32_t face) {
  KWM_FACE_identify_blends_o_s options{
      4, KWMUtils::ToolkitVersion(ZEM::InterfaceManager::GetCurrentVersion()), 50880, 1, 0, 1, 1,
      1e-8, 51130};
  KWM_FACE_identify_blends_r_s record{};
  EXPECT_EQ(KWM_FACE_identify_blends(1, &face, 50600, &options, &record), 0);
  BlendChainDataUnit chains;
  chains.AddKWMBlendChains(record);
  KWM_FACE_identify_blends_r_f(&record);
  EXPECT_EQ(chains.GetAllBlendChains().size(), 1u);
  return chains.GetAllBlendChains().at(0).at(0);
}

TEST_F(ValueEditOperationsTest, ARoundsRadiusChangedThroughTheSolverAndByItsBlendData) {
  struct Row {
    const char* what;
    bool byData;
    double radius;
  };
  for (const Row& row : {Row{"through the blend-radius operation", false, 3},
                         Row{"by new blend data", true, 3},
                         Row{"made smaller by new blend data", true, 1.5}}) {
    SCOPED_TRACE(row.what);
    const int32_t body = Keep(fx::FilletedBlock(2));
    Part::Create(m_session, {ZEMBody(body)});
    const int32_t round = fx::FaceOfClass(body, LX_CLASS_cyl);
    const int32_t top = kwmtest::FaceNear(body, 5, 10, 30);
    ASSERT_NEAR(kwmtest::Volume(body), FilletedBlockVolume(2), 1e-6);
    if (row.byData) {
      BlendDataUnit blend = IdentifiedBlend(round);
      blend.SetBlendParameters(row.radius);
      EXPECT_EQ(DoChangeBlends(*m_session, {blend}), ZEM::ResultTypeSuccess);
    } else {
      ZEM::ResultType result = ZEM::ResultTypeFailure;
      EXPECT_EQ(DoChangeBlendRadius(*m_session, {round}, row.radius, result),
                ZEM::UpdateStatusModelChanged);
      EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    }
    EXPECT_TRUE(kwmtest::Valid(body));
    EXPECT_NEAR(kwmtest::Volume(body), FilletedBlockVolume(row.radius), 1e-6);
    EXPECT_TRUE(m_lx.EntityIsFace(round)) << "the round keeps its tag";
    EXPECT_TRUE(m_lx.EntityIsFace(top));
  }
}

TEST_F(ValueEditOperationsTest, ABlendRadiusChangeOfFacesThatAreNoBlendsLeavesTheModel) {
  const int32_t body = Keep(fx::FilletedBlock(2));
  Part::Create(m_session, {ZEMBody(body)});
  const int32_t round = fx::FaceOfClass(body, LX_CLASS_cyl);
  const int32_t top = kwmtest::FaceNear(body, 5, 10, 30);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(DoChangeBlendRadius(*m_session, {round, top}, 3, result), ZEM::UpdateStatusFailed);
  EXPECT_EQ(result, static_cast<ZEM::ResultType>(1)) << "the top is no blend";
  EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(body), FilletedBlockVolume(2), 1e-6);
  // New blend data for no blend at all changes nothing either.
  EXPECT_EQ(DoChangeBlends(*m_session, {}), ZEM::ResultTypeSuccess);
  EXPECT_NEAR(kwmtest::Volume(body), FilletedBlockVolume(2), 1e-6);
}

}  // namespace
}  // namespace modeltest
