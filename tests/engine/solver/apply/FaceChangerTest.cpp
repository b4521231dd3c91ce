// The face changer on real bodies: operations built for faces and their coincident groups,
// propagated through configure connections, filtered to one entry per face and handed to the
// toolkit as they stand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/CoincidentControlData.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "finders/identify/ChamferDataUnit.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "solver/apply/SolutionChangeData.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;

// A connection that, asked for a face it is registered with, gives each of its followers a
// copy of the change; it counts how often it was asked.
class FollowConnection : public NewConfigureConnection {
 public:
  // Both lists are kept in the order given, and the followers' order matters because changes are
  // handed out in it.
  FollowConnection(std::vector<int32_t> masters, std::vector<int32_t> followers)
      : NewConfigureConnection(ConfigureConnectionTypeIdenticalEC),
        m_masters(std::move(masters)),
        m_followers(std::move(followers)) {}

  void GetEntities(std::vector<int32_t>& out) const override {
    out.insert(out.end(), m_masters.begin(), m_masters.end());
    out.insert(out.end(), m_followers.begin(), m_followers.end());
  }
  // Reports the masters alone, while GetEntities also names the followers, so a caller can tell
  // the faces that drive from those that are driven.
  void GetAllMasterFaces(std::vector<int32_t>& out) const override {
    out.insert(out.end(), m_masters.begin(), m_masters.end());
  }
  // Answers for whatever face it is handed without checking it against m_masters, so it relies on
  // being asked for its own faces alone. Faces and requests grow in step, one entry each per
  // follower. The duplicate gives each follower an operation of its own, so a later change to one
  // leaves the request and the others as they were. Followers are also recorded under the asking
  // face in the first map; the second map is left alone.
  void ConfigureConnectionKWMPropagationWithoutDependentOperations(
      FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
      std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray&, FaceSetMap& groups,
      FaceSetMap&) const override {
    ++asked;
    for (int32_t follower : m_followers) {
      faces.push_back(follower);
      requests.push_back(KWMFaceChangeData::DuplicateOperation(changer, request));
      groups[face].insert(follower);
    }
  }
  void ConfigureConnectionKWMPropagationWithoutChainOperations(
      FaceChanger&, int32_t, KWMFaceChangeData*, std::vector<int32_t>&,
      std::vector<KWMFaceChangeData*>&, ConfigureConnectionArray&, FaceSetMap&,
      FaceSetMap&) const override {
    ++askedWithoutChains;
  }
  bool ConfigureConnectionGetNextSteps(int32_t, std::vector<int32_t>&,
                                       ConfigureManager2*) const override {
    return false;
  }
  bool ConfigureConnectionIsConfigured(Solver*) const override { return false; }
  bool ConfigureConnectionIsRelaxed(Interaction*) const override { return false; }
  bool IsSupportedForRedundancySearch() const override { return false; }
  void CloneInto(ConfigureConnectionArray&) const override {}

  // Mutable because the propagation callbacks are const, yet have to count their calls.
  mutable int asked = 0;
  mutable int askedWithoutChains = 0;

 private:
  std::vector<int32_t> m_masters;
  std::vector<int32_t> m_followers;
};

// Fixture that owns the connection array and the laminar-edge controls a face changer is built on,
// and the face changer itself. A test fills the arrays, calls MakeChanger, adds operations,
// filters them and then calls Apply. Coincident groups may also be added after MakeChanger, since
// the changer still finds them in m_connections.
class FaceChangerTest : public modeltest::SessionTest {
 public:
  // The face changer goes before the session is torn down, because its destructor deletes
  // temporary bodies and needs a living session for that.
  void TearDown() override {
    m_changer.reset();
    SessionTest::TearDown();
  }
  LXUtils& Lx() { return m_session->GetLXUtils(); }

  // Replaces the fixture's face changer, so a reference from an earlier call dangles afterwards.
  // The new one is constructed before the old one is destroyed, because the assignment runs last.
  // Passing a solution also switches on the flag that goes with it, so the two can't disagree.
  FaceChanger& MakeChanger(bool checkEntities = false,
                           ZEM::StepFaceType stepType = ZEM::StepFaceOff,
                           SolutionChangeData* solution = nullptr) {
    m_changer = std::make_unique<FaceChanger>(m_session, std::set<ZEMBody>{}, solution != nullptr,
                                              solution, m_connections, m_controls, ZEM::StepFaceOff,
                                              stepType, checkEntities);
    return *m_changer;
  }
  // The packet handed to the toolkit as it stands.
  int Apply() {
    // Faces and entryIndices run in parallel, one index per face, and each index points into
    // operations. Several faces may therefore share one change, and operations may be shorter than
    // faces. The return value is the toolkit's code, which the tests expect to be 0. Each test
    // that applies a packet filters it first.
    const FaceChanger::OperationPacket& packet = m_changer->TestGetOperationPacket();
    kwmtest::ChangeCall call;
    call.faces = packet.faces;
    call.index = packet.entryIndices;
    for (const KWMFaceChangeData* operation : packet.operations)
      call.changes.push_back(operation->GetFaceChange());
    return call.Run();
  }
  void AddCoincidentControl(const std::vector<int32_t>& faces) {
    m_connections.GetCoincidentControlDataArray().AddCoincidentControlData(
        CoincidentControlData(faces), nullptr);
  }
  // An operation added as a set-up would add it, with its change type kept.
  KWMFaceChangeData* Transform(int32_t face, int32_t transform) {
    // Goes through AddOperation and not AddTransformOperation, which ignores a second request for
    // the same face. A test can thus pile several changes on one face and let the filter choose.
    // MakeChanger must have run, as m_changer is dereferenced here.
    KWMFaceChangeData* operation = KWMFaceChangeData::Create(*m_changer);
    m_changer->FillTransformOperation(operation, transform, ZEM::StepFaceOff);
    m_changer->AddOperation(face, operation, true);
    return operation;
  }

  // Declared before m_changer, so that if the fixture is destroyed with a changer still in place,
  // the changer goes first and the arrays outlast it.
  ConfigureConnectionArray m_connections;
  LaminarEdgeControlDataUnitArray m_controls;
  std::unique_ptr<FaceChanger> m_changer;
};

std::vector<int32_t> Faces(const FaceChanger::OperationPacket& packet) { return packet.faces; }

TEST_F(FaceChangerTest, TopOfTheBlockMovesUpThroughBuilderFilterAndToolkit) {
  const LX_TAG_t block = fx::Block(100, 60, 40);
  // Faces are picked by a point on them: the block reaches from the origin to (100, 60, 40), so
  // (50, 30, 40) is the middle of its top.
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  FaceChanger& fc = MakeChanger();
  fc.SetMarkNewOperationsAsFromOperation(true);
  fc.AddTransformOperation(top, kwmtest::Translation(0, 0, 10), ZEM::StepFaceOff);
  // A second request for the face adds nothing, whatever its transform.
  fc.AddTransformOperation(top, kwmtest::Translation(0, 0, 99), ZEM::StepFaceOnAllEdges);
  fc.SetMarkNewOperationsAsFromOperation(false);
  // A reference, not a copy: the checks after FilterOperations read the filtered state through the
  // same name.
  const FaceChanger::OperationPacket& packet = fc.TestGetOperationPacket();
  ASSERT_EQ(packet.operations.size(), 1u);
  EXPECT_EQ(packet.operations[0]->GetType(), KWMFaceChangeTypeFromOperationLimit);
  EXPECT_TRUE(packet.operations[0]->GetIsFromZEMOperation());
  EXPECT_EQ(packet.kindFaces[FaceChanger::KindSetTransform], std::set<int32_t>{top});
  EXPECT_EQ(packet.parentBodies, std::set<ZEMBody>{ZEMBody(block)});

  fc.FilterOperations();
  EXPECT_EQ(Faces(packet), std::vector<int32_t>{top});
  EXPECT_EQ(fc.GetFilteredOperations().faces, std::vector<int32_t>{top});
  ASSERT_EQ(Apply(), 0);
  EXPECT_TRUE(kwmtest::Valid(block));
  // The height goes from 40 to 50, giving 300000. Had the second request's 99 counted as well, the
  // block would be far taller.
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 50, 1e-6);
  // The face found at the new height has the old tag, so the move changed the face in place and
  // did not replace it.
  EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, 50), top);
}

TEST_F(FaceChangerTest, StepFaceTokensByType) {
  // The transform's token differs in each row, while the offset's token leaves 51080 in the last
  // row alone.
  const struct {
    ZEM::StepFaceType type;
    int transformToken;
    int offsetToken;
  } rows[] = {{ZEM::StepFaceOff, 50300, 51080},
              {ZEM::StepFaceOnAllEdges, 50302, 51080},
              {ZEM::StepFaceOnSmoothEdges, 50301, 51080},
              {ZEM::StepFaceOnIfNotCoincident, 50303, 51080},
              {ZEM::StepFaceOnSmoothNonSiteEdges, 50304, 51081}};
  const LX_TAG_t block = fx::Block(100, 60, 40);
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  const int bottom = kwmtest::FaceNear(block, 50, 30, 0);
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    // The step-face type is fixed when a face changer is built, so each row needs a new one. This
    // also starts each row with an empty packet, which the count of two below depends on.
    FaceChanger& fc = MakeChanger(false, row.type);
    fc.AddTransformOperation(top, kwmtest::Translation(0, 0, 1), row.type);
    // The offset's step token follows the face changer's own step-face type.
    const int32_t given[4] = {3, 0, 51080, KWM_alignment_aligned_c};
    fc.AddOffsetOperation(bottom, 2.0, KWM_alignment_opposed_c, given);
    const auto& operations = fc.TestGetOperationPacket().operations;
    // The packet is read unfiltered, so operations stand in the order they were added: the
    // transform at 0, the offset at 1. The casts below depend on that order, because the options
    // are untyped and must be read as the struct of their own kind.
    ASSERT_EQ(operations.size(), 2u);
    const auto* transform =
        static_cast<const KWM_FACE_change_transform_o_s*>(operations[0]->GetFaceChange().options);
    EXPECT_EQ(transform->step_token, row.transformToken);
    EXPECT_EQ(transform->word, 51180);
    const auto* offset =
        static_cast<const KWM_FACE_change_offset_o_s*>(operations[1]->GetFaceChange().options);
    EXPECT_EQ(offset->step_token, row.offsetToken);
    EXPECT_EQ(offset->side, KWM_alignment_aligned_c) << "the caller's values are kept";
    // The face is filed by the side that finally holds, aligned, and not by the opposed side
    // passed as the argument.
    EXPECT_EQ(fc.TestGetOperationPacket().kindFaces[FaceChanger::KindSetOffsetAligned],
              std::set<int32_t>{bottom});
  }
}

TEST_F(FaceChangerTest, CoincidentBossTopsMoveTogetherAsOneEntry) {
  const LX_TAG_t body = fx::BlockWithBossRow(3);
  const double before = kwmtest::Volume(body);
  std::vector<int32_t> tops;
  // The boss tops lie at x = 5, 15 and 25, all at height 34.
  for (int i = 0; i < 3; ++i) tops.push_back(kwmtest::FaceNear(body, 5 + 10 * i, 10, 34));
  AddCoincidentControl(tops);
  FaceChanger& fc = MakeChanger();
  // Asked for the middle boss alone. The group supplies the other two, and the packet takes the
  // group's order and does not put the asked face first.
  fc.AddTransformOperation(tops[1], kwmtest::Translation(0, 0, 2), ZEM::StepFaceOff);
  const FaceChanger::OperationPacket& packet = fc.TestGetOperationPacket();
  EXPECT_EQ(Faces(packet), tops) << "the group's order, the asked face among them";
  ASSERT_EQ(packet.operations.size(), 3u);
  for (const KWMFaceChangeData* operation : packet.operations)
    EXPECT_EQ(operation->GetKind(), KWMFaceChangeKindTransform);

  fc.FilterOperations();
  // One body, one transform: the three faces share one change entry.
  EXPECT_EQ(packet.faces.size(), 3u);
  EXPECT_EQ(packet.operations.size(), 1u);
  // All three faces point at entry 0, which is why three faces go with a single operation.
  EXPECT_EQ(packet.entryIndices, (std::vector<int32_t>{0, 0, 0}));
  ASSERT_EQ(Apply(), 0);
  EXPECT_TRUE(kwmtest::Valid(body));
  // Each boss has radius 3, so its top covers 9 pi. Raising three of them by 2 adds 54 pi, about
  // 169.6. If one boss had stayed behind, a third of that would be absent.
  EXPECT_NEAR(kwmtest::Volume(body), before + 3 * kPi * 9 * 2, 1e-6);
}

TEST_F(FaceChangerTest, OneTransformOnTwoBodiesStaysTwoEntries) {
  const LX_TAG_t a = fx::Block(100, 60, 40);
  const LX_TAG_t b = fx::Block(10, 10, 10, fx::Vec(200, 0, 0));
  const int topA = kwmtest::FaceNear(a, 50, 30, 40);
  const int topB = kwmtest::FaceNear(b, 205, 5, 10);
  FaceChanger& fc = MakeChanger();
  // One transform entity serves both faces, so the transform can't be what keeps the entries
  // apart. The different bodies do that, in contrast to the three bosses on one body, which end up
  // sharing an entry.
  const int up = kwmtest::Translation(0, 0, 10);
  Transform(topA, up);
  Transform(topB, up);
  fc.FilterOperations();
  const FaceChanger::OperationPacket& packet = fc.TestGetOperationPacket();
  EXPECT_EQ(packet.operations.size(), 2u);
  EXPECT_EQ(packet.entryIndices, (std::vector<int32_t>{0, 1}));
  ASSERT_EQ(Apply(), 0);
  EXPECT_NEAR(kwmtest::Volume(a), 100.0 * 60 * 50, 1e-6);
  // The small block doubles its height from 10 to 20, giving 2000, so the second entry reached its
  // own body.
  EXPECT_NEAR(kwmtest::Volume(b), 10.0 * 10 * 20, 1e-6);
}

// Where the builders differ on one edit: the top moved with its hole bored out, and with its
// chamfers following as dependent chamfers.
TEST_F(FaceChangerTest, HoledAndChamferedBlocksKeepTheirFeaturesAsTheTopMoves) {
  {
    SCOPED_TRACE("hole");
    const LX_TAG_t body = kwmtest::BlockWithHole();
    const int top = kwmtest::FaceNear(body, 50, 30, 40, 4001);
    const int hole = kwmtest::FacesOfClass(body, 4002).at(0);
    FaceChanger& fc = MakeChanger();
    fc.AddTransformOperation(top, kwmtest::Translation(0, 0, 10), ZEM::StepFaceOff);
    // The hole's face looks at its axis: an offset of 1 narrows it to 7.
    fc.AddOffsetOperation(hole, 1.0, KWM_alignment_opposed_c, nullptr);
    fc.FilterOperations();
    EXPECT_EQ(fc.TestGetOperationPacket().faces.size(), 2u);
    ASSERT_EQ(Apply(), 0);
    EXPECT_TRUE(kwmtest::Valid(body));
    kwmtest::ExpectCylinder(hole, 50, 30, 7);
    // The bore has to lengthen with the block: 300000 less a cylinder of radius 7 and height 50,
    // about 7696.9, leaves about 292303.1.
    EXPECT_NEAR(kwmtest::Volume(body), 100.0 * 60 * 50 - kPi * 49 * 50, 1e-6);
  }
  {
    SCOPED_TRACE("chamfers");
    const LX_TAG_t body = kwmtest::ChamferedBlock();
    const int top = kwmtest::FaceNear(body, 50, 30, 40, 4001);
    const int nearChamfer = kwmtest::FaceNear(body, 50, 2, 38, 4001);
    const int farChamfer = kwmtest::FaceNear(body, 50, 58, 37, 4001);
    // The chamfers carry their labels, as the face changer's temporary labels give them.
    std::vector<int> unders = {top, kwmtest::FaceNear(body, 50, 0, 18, 4001), top,
                               kwmtest::FaceNear(body, 50, 60, 18, 4001)};
    // Each label uses two neighbouring sets of one face each: the near chamfer takes sets 0 and 1,
    // the far one starts at sets + 2.
    KWM_face_list_s sets[4] = {{&unders[0], 1}, {&unders[1], 1}, {&unders[2], 1}, {&unders[3], 1}};
    double nearParams[2] = {4, 4};
    double farParams[2] = {3, 6};
    KWM_chamfer_data_s nearLabel{
        2, sets, nullptr, KWM_param_edge_offset_c, 2, nearParams, KWM_chamfer_word_c, 0, 0};
    KWM_chamfer_data_s farLabel{
        2, sets + 2, nullptr, KWM_param_edge_offset_c, 2, farParams, KWM_chamfer_word_c, 0, 0};
    ASSERT_EQ(KWM_FACE_set_chamfer(nearChamfer, &nearLabel, nullptr), 0);
    ASSERT_EQ(KWM_FACE_set_chamfer(farChamfer, &farLabel, nullptr), 0);
    FaceChanger& fc = MakeChanger(true);
    fc.AddTransformOperation(top, kwmtest::Translation(0, 0, 10), ZEM::StepFaceOff);
    for (int chamferFace : {nearChamfer, farChamfer}) {
      // The unit names just the chamfer's face. The sizes 4 by 4 and 3 by 6 are given nowhere but
      // in the labels attached above, so the labels must be in place before this call.
      ChamferDataUnit chamfer;
      chamfer.SetChamferEntity(chamferFace);
      fc.AddDependentChamferOperation(chamferFace, chamfer);
    }
    const FaceChanger::OperationPacket& packet = fc.TestGetOperationPacket();
    EXPECT_EQ(packet.kindFaces[FaceChanger::KindSetChamfer],
              (std::set<int32_t>{nearChamfer, farChamfer}));
    // A dependent chamfer is filed under the blend set as well as the chamfer set, so code that
    // walks the blend set meets chamfers too.
    EXPECT_EQ(packet.kindFaces[FaceChanger::KindSetBlend],
              (std::set<int32_t>{nearChamfer, farChamfer}));
    fc.FilterOperations();
    EXPECT_EQ(packet.faces, (std::vector<int32_t>{top, nearChamfer, farChamfer}));
    ASSERT_EQ(Apply(), 0);
    EXPECT_TRUE(kwmtest::Valid(body));
    // The chamfers must keep their size while the top rises. The near one removes half of 4 x 4
    // over a length of 100, which is 800, and the far one half of 3 x 6 over 100, which is 900,
    // leaving 298300.
    EXPECT_NEAR(kwmtest::Volume(body), 100.0 * 60 * 50 - 0.5 * 16 * 100 - 0.5 * 18 * 100, 1e-6);
  }
}

TEST_F(FaceChangerTest, BuilderEdgeCases) {
  const LX_TAG_t block = fx::Block(100, 60, 40);
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  const int side = kwmtest::FaceNear(block, 100, 30, 20);
  const int front = kwmtest::FaceNear(block, 50, 0, 20);
  const int back = kwmtest::FaceNear(block, 50, 60, 20);
  // A tag expected to belong to no entity in the session. It stands for a face that is gone while
  // a coincident group still lists it.
  const int dead = 987654;
  // Laminar-edge controls: one controls the top, one lies beside the side, one elsewhere.
  m_controls.Add(LaminarEdgeControlDataUnit(11, {}, {top}, 1.0, ZEM::EdgeSenseType{}));
  m_controls.Add(LaminarEdgeControlDataUnit(12, {side}, {555}, 1.0, ZEM::EdgeSenseType{}));
  m_controls.Add(LaminarEdgeControlDataUnit(13, {777}, {888}, 1.0, ZEM::EdgeSenseType{}));
  FaceChanger& fc = MakeChanger(true);
  // Taken once by reference. The counts below build on one another, so inserting an operation in
  // the middle shifts each later index and size.
  const FaceChanger::OperationPacket& packet = fc.TestGetOperationPacket();

  fc.AddTransformOperation(top, kwmtest::Translation(0, 0, 1), ZEM::StepFaceOff);
  fc.AddUnchangedFaceOperation(top);
  EXPECT_EQ(packet.faces.size(), 1u) << "a face with a change gets no no-change entry";
  // The side has no change yet, so it does get its no-change entry, as operation 1.
  fc.AddUnchangedFaceOperation(side);
  EXPECT_EQ(packet.kindFaces[FaceChanger::KindSetNoChange], std::set<int32_t>{side});

  // An offset whose side is neither code is filed under no kind.
  KWMFaceChangeData* odd = KWMFaceChangeData::Create(fc);
  // The side is 0, which is neither the aligned nor the opposed code. The operation still enters
  // the packet and is one of the five counted below.
  fc.FillOffsetOperation(odd, 1.0, 0, nullptr);
  fc.AddOperation(front, odd, false);
  for (int set = 0; set < 10; ++set) EXPECT_EQ(packet.kindFaces[set].count(front), 0u) << set;

  // The from-operation mark caps the type: a taper made under it is 4, one made without it 12.
  fc.SetMarkNewOperationsAsFromOperation(true);
  fc.AddTaperOperation(back, Vec(0, 0, 1), 0.1, {top}, nullptr);
  fc.SetMarkNewOperationsAsFromOperation(false);
  // The side already holds a no-change entry from above, and the taper is added all the same. A
  // no-change entry does not block a later change, whereas a change does block a later no-change
  // entry.
  fc.AddTaperOperation(side, Vec(0, 0, 1), 0.1, {top}, nullptr);
  // In order: the top's transform, the side's no-change entry, the odd offset on the front, the
  // marked taper on the back and the unmarked taper on the side.
  ASSERT_EQ(packet.operations.size(), 5u);
  EXPECT_EQ(packet.operations[3]->GetType(), KWMFaceChangeTypeFromOperationLimit);
  EXPECT_EQ(packet.operations[4]->GetType(), KWMFaceChangeTypeTaper);
  EXPECT_EQ(packet.operations[4]->GetFaceChange().data.taper.references[0], top);

  // A blend member that is no longer live gets no operation but stands in its sets.
  AddCoincidentControl({top, dead});
  fc.AddBlendOperation(top, 5.0, 0.0, nullptr);
  EXPECT_EQ(packet.operations.size(), 6u);
  EXPECT_EQ(packet.kindFaces[FaceChanger::KindSetBlend], (std::set<int32_t>{top, dead}));
  EXPECT_EQ(packet.kindFaces[FaceChanger::KindSetAll].count(dead), 1u);

  // The dead tag has to be answered with a plain false, the same as a live face that has no patch.
  EXPECT_FALSE(fc.IsPatchFace(dead));
  EXPECT_FALSE(fc.IsPatchFace(top));

  // A wire edge's no-change entry is filed even when the entity has one.
  fc.AddUnchangedEdgeOperation(side);
  EXPECT_EQ(packet.faces.back(), side);
  EXPECT_EQ(packet.operations.back()->GetKind(), KWMFaceChangeKindNone);

  fc.AddLaminarEdgeControls();
  // These are positions in m_controls. Control 0 controls the top and control 1 lies beside the
  // side, and both faces are in the packet. Control 2 names 777 and 888, which are not, so it is
  // left out.
  EXPECT_EQ(packet.laminarEdgeControlIndices, (std::set<int32_t>{0, 1}));

  // Seeds are collected once each.
  std::set<int32_t> handled;
  std::vector<int32_t> seeds;
  // The top comes twice and is collected once, at its first place, so the seeds keep the order of
  // first appearance.
  fc.CollectSeedEntities({{top, nullptr}, {side, nullptr}, {top, nullptr}}, handled, seeds);
  EXPECT_EQ(seeds, (std::vector<int32_t>{top, side}));

  KWMFaceChangeData* deferred = KWMFaceChangeData::Create(fc);
  // A stored operation is listed under the deferred faces, and the true passed here marks it as
  // coming from an operation.
  fc.StoreOperation(top, deferred, true);
  EXPECT_EQ(fc.GetDeferredFaces(), std::vector<int32_t>{top});
  EXPECT_TRUE(deferred->GetIsFromZEMOperation());
}

TEST_F(FaceChangerTest, PropagationRunsInWavesThroughEachConnectionOnce) {
  const LX_TAG_t body = fx::BlockWithBossRow(3);
  std::vector<int32_t> tops;
  for (int i = 0; i < 3; ++i) tops.push_back(kwmtest::FaceNear(body, 5 + 10 * i, 10, 34));
  // The third top's surface serves as a link between two connections, so a change can pass from a
  // face to a surface and on to another face.
  const int32_t surface = Lx().TopolAskGeometry(tops[2]);
  // tops[0] drives tops[1] and a surface; the surface's connection still runs in the next wave
  // and drives tops[2]; one connection serves two faces and derives for the first only.
  FollowConnection first({tops[0]}, {tops[1], surface});
  FollowConnection fromSurface({surface}, {tops[2]});
  FollowConnection shared({tops[1], tops[2]}, {tops[0]});
  // All three are registered before the face changer is built and live on the stack, so they must
  // stay in scope for as long as the array is used.
  for (const ConfigureConnection* c : {static_cast<const ConfigureConnection*>(&first),
                                       static_cast<const ConfigureConnection*>(&fromSurface),
                                       static_cast<const ConfigureConnection*>(&shared)})
    m_connections.RegisterConnection(c);
  const double before = kwmtest::Volume(body);
  FaceChanger& fc = MakeChanger(true);
  KWMFaceChangeData* seed = Transform(tops[0], kwmtest::Translation(0, 0, 2));
  // Has no kind or data of its own. It gives tops[1] a seed, so that the shared connection is
  // asked in the first wave.
  KWMFaceChangeData* unset = KWMFaceChangeData::Create(fc);

  std::vector<int32_t> faces;
  std::vector<KWMFaceChangeData*> operations;
  m_connections.PropagateFaceChangeOperations(fc, {tops[0], tops[1]}, {seed, unset}, faces,
                                              operations, fc.GetEquivalentFaceMap(),
                                              fc.GetDependentFaceMap(), 0);
  // First wave: tops[0] yields tops[1] and the surface, and tops[1] yields tops[0] through the
  // shared connection. Second wave: the surface yields tops[2]. The surface itself is passed on
  // but not returned. tops[2] would ask the shared connection again, but that one has been used,
  // so the run ends there.
  EXPECT_EQ(faces, (std::vector<int32_t>{tops[1], tops[0], tops[2]}));
  ASSERT_EQ(operations.size(), 3u);
  EXPECT_EQ(operations[0]->GetSourceConnection(), &first);
  EXPECT_EQ(operations[1]->GetSourceConnection(), &shared);
  EXPECT_EQ(operations[2]->GetSourceConnection(), &fromSurface);
  EXPECT_EQ(first.asked + fromSurface.asked + shared.asked, 3) << "each connection once";
  // The mark is what keeps a connection from being asked twice in a run. It stays set after the
  // run, until another face changer is built on the array.
  EXPECT_TRUE(shared.IsUsedInKWMPropagation());

  // A face changer built on the same array sees every connection afresh; a bad mode derives
  // nothing.
  FaceChanger again(m_session, {}, false, nullptr, m_connections, m_controls, ZEM::StepFaceOff,
                    ZEM::StepFaceOff, true);
  EXPECT_FALSE(first.IsUsedInKWMPropagation());
  std::vector<int32_t> none;
  std::vector<KWMFaceChangeData*> noOperations;
  // The last argument is the mode, 2 here against 0 above. The seed is the one that worked before,
  // so the empty result and the unchanged count come from the mode.
  m_connections.PropagateFaceChangeOperations(again, {tops[0]}, {seed}, none, noOperations,
                                              again.GetEquivalentFaceMap(),
                                              again.GetDependentFaceMap(), 2);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(first.asked, 1);
  // Points the array back at the fixture's face changer, since the work below goes on with that
  // one and not with the one just built.
  m_connections.SetFaceChanger(m_changer.get());

  // The derived changes go in with the seed's and move the three tops together.
  fc.AddOperation(faces[0], operations[0], true);
  fc.AddOperation(faces[2], operations[2], true);
  fc.FilterOperations();
  EXPECT_EQ(fc.TestGetOperationPacket().faces.size(), 3u);
  ASSERT_EQ(Apply(), 0);
  EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(body), before + 3 * kPi * 9 * 2, 1e-6);
}

// One packet in, one out: which operation each face keeps and in what order the entries stand.
TEST_F(FaceChangerTest, FilterKeepsOneChangePerFace) {
  // The order of the fields must match the initialiser in the loop below, which fills them by
  // position.
  struct Faces6 {
    int top, bottom, front, back, left, right;
  };
  // The expected faces are computed by a function because their tags aren't known until the row's
  // block has been made.
  struct Row {
    const char* name;
    std::function<void(FaceChangerTest&, FaceChanger&, const Faces6&)> build;
    std::function<std::vector<int>(const Faces6&)> expected;
    // Kinds of the kept entries, in order.
    std::vector<int> kinds;
  };
  // The reference is the face this offset is measured from. The filter follows such references
  // from face to face, so a row can set up chains or loops with them.
  const auto offset = [](FaceChanger& fc, int face, int reference, KWMFaceChangeType type) {
    KWMFaceChangeData* operation = KWMFaceChangeData::Create(fc);
    KWMFaceChangeData::GenerateDependentOffsetDataOperation(operation, 2.0, KWM_alignment_aligned_c,
                                                            reference, type);
    fc.AddOperation(face, operation, true);
    return operation;
  };
  // Built by hand, with the options allocated to fit the kind. Both have to be set together, since
  // the options are read according to the kind.
  const auto patch = [](FaceChanger& fc, int face) {
    KWMFaceChangeData* operation = KWMFaceChangeData::Create(fc);
    operation->GetFaceChange().kind = KWMFaceChangeKindPatch;
    operation->GetFaceChange().options = KWMFaceChangeData::NewPatchOptions();
    fc.AddOperation(face, operation, false);
  };
  const auto chamfer = [](FaceChanger& fc, int face) {
    ChamferDataUnit data;
    data.SetChamferEntity(face);
    fc.AddDependentChamferOperation(face, data);
  };
  const std::vector<Row> rows = {
      {"a transform wins over a replace",
       [](FaceChangerTest& t, FaceChanger& fc, const Faces6& f) {
         // The replace is added first, so the transform wins by its kind and not by being first.
         fc.AddReplaceOperation(f.top, t.Lx().TopolAskGeometry(f.bottom), true, nullptr);
         t.Transform(f.top, kwmtest::Translation(0, 0, 1));
       },
       [](const Faces6& f) { return std::vector<int>{f.top}; },
       {KWMFaceChangeKindTransform}},
      {"a scaling transform wins over a plain one, whatever their order",
       [](FaceChangerTest& t, FaceChanger&, const Faces6& f) {
         // The top gets the plain transform first, the bottom the scaling one first. Both must end
         // with the scaling one, which rules out a choice by position.
         t.Transform(f.top, kwmtest::Translation(0, 0, 1));
         t.Transform(f.top, t.Lx().TransfCreateEqualScaleAt(1.25, Vec(0, 0, 0)));
         t.Transform(f.bottom, t.Lx().TransfCreateEqualScaleAt(1.25, Vec(0, 0, 0)));
         t.Transform(f.bottom, kwmtest::Translation(0, 0, 1));
       },
       [](const Faces6& f) {
         return std::vector<int>{f.top, f.bottom};
       },
       {KWMFaceChangeKindTransform, KWMFaceChangeKindTransform}},
      {"a patch stands before the face's change",
       [patch](FaceChangerTest& t, FaceChanger& fc, const Faces6& f) {
         t.Transform(f.top, kwmtest::Translation(0, 0, 1));
         patch(fc, f.top);
       },
       [](const Faces6& f) {
         return std::vector<int>{f.top, f.top};
       },
       {KWMFaceChangeKindPatch, KWMFaceChangeKindTransform}},
      {"an offset that would close a chain of references on its own face is passed over",
       [offset](FaceChangerTest&, FaceChanger& fc, const Faces6& f) {
         // The top's offset refers to the bottom and is taken. The bottom's offset refers back to
         // the top, which would close the loop, so it is dropped and the bottom has no entry left.
         offset(fc, f.top, f.bottom, KWMFaceChangeTypeDependentOffset);
         offset(fc, f.bottom, f.top, KWMFaceChangeTypeDependentOffset);
       },
       [](const Faces6& f) { return std::vector<int>{f.top}; },
       {KWMFaceChangeKindOffset}},
      {"a lone offset on an unhandled reference is kept, with a second operation it is not",
       [offset](FaceChangerTest& t, FaceChanger& fc, const Faces6& f) {
         // Neither left nor right has a change of its own. The top has nothing but its offset and
         // keeps it, while the bottom also has a no-change entry to fall back on, so its offset is
         // dropped.
         offset(fc, f.top, f.left, KWMFaceChangeTypeDependentOffset);
         fc.AddUnchangedFaceOperation(f.bottom);
         offset(fc, f.bottom, f.right, KWMFaceChangeTypeDependentOffset);
         (void)t;
       },
       [](const Faces6& f) {
         return std::vector<int>{f.top, f.bottom};
       },
       {KWMFaceChangeKindOffset, KWMFaceChangeKindNone}},
      {"an equivalent face without changes takes the source's",
       [](FaceChangerTest& t, FaceChanger& fc, const Faces6& f) {
         t.Transform(f.top, kwmtest::Translation(0, 0, 1));
         // The bottom has no operation at all, so its entry can come from nowhere but the
         // equivalence with the top.
         AddEquivalentFaceGroup(fc.GetEquivalentFaceMap(), {f.top, f.bottom});
       },
       [](const Faces6& f) {
         return std::vector<int>{f.top, f.bottom};
       },
       {KWMFaceChangeKindTransform, KWMFaceChangeKindTransform}},
      {"an equivalent face keeps its own change when the source is a blend",
       [](FaceChangerTest& t, FaceChanger& fc, const Faces6& f) {
         // The same grouping as in the row before, but a blend is not carried over to the
         // equivalent face, so the bottom's own transform stands.
         fc.AddBlendOperation(f.top, 5.0, 6.0, nullptr);
         t.Transform(f.bottom, kwmtest::Translation(0, 0, 1));
         AddEquivalentFaceGroup(fc.GetEquivalentFaceMap(), {f.top, f.bottom});
       },
       [](const Faces6& f) {
         return std::vector<int>{f.top, f.bottom};
       },
       {KWMFaceChangeKindBlend, KWMFaceChangeKindTransform}},
      {"a dependent face with only quiet changes follows its master at once",
       [chamfer](FaceChangerTest& t, FaceChanger& fc, const Faces6& f) {
         chamfer(fc, f.front);
         t.Transform(f.top, kwmtest::Translation(0, 0, 1));
         t.Transform(f.back, kwmtest::Translation(0, 1, 0));
         // The front is added first but must come second, directly after its master and ahead of
         // the back. Its chamfer is reported with the blend kind.
         fc.GetDependentFaceMap()[f.top].insert(f.front);
       },
       [](const Faces6& f) {
         return std::vector<int>{f.top, f.front, f.back};
       },
       {KWMFaceChangeKindTransform, KWMFaceChangeKindBlend, KWMFaceChangeKindTransform}},
      {"a dependent chamfer beside a blend waits for the single faces",
       [chamfer](FaceChangerTest& t, FaceChanger& fc, const Faces6& f) {
         chamfer(fc, f.front);
         // The second operation on the front is the sole difference from the row before, and it
         // moves the front from behind its master to the end. Chamfers also report the blend kind,
         // so this row pins the position and not which of the two operations was kept.
         KWMFaceChangeData* blend = KWMFaceChangeData::Create(fc);
         KWMFaceChangeData::GenerateBlendDataOperation(blend, nullptr, 5.0, 0.0, false);
         fc.AddOperation(f.front, blend, true);
         t.Transform(f.top, kwmtest::Translation(0, 0, 1));
         t.Transform(f.back, kwmtest::Translation(0, 1, 0));
         fc.GetDependentFaceMap()[f.top].insert(f.front);
       },
       [](const Faces6& f) {
         return std::vector<int>{f.top, f.back, f.front};
       },
       {KWMFaceChangeKindTransform, KWMFaceChangeKindTransform, KWMFaceChangeKindBlend}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row works on its own block and its own face changer, so nothing added by one row
    // reaches the next. The packets are examined but not applied.
    const LX_TAG_t block = fx::Block(100, 60, 40);
    const Faces6 f{kwmtest::FaceNear(block, 50, 30, 40), kwmtest::FaceNear(block, 50, 30, 0),
                   kwmtest::FaceNear(block, 50, 0, 20),  kwmtest::FaceNear(block, 50, 60, 20),
                   kwmtest::FaceNear(block, 0, 30, 20),  kwmtest::FaceNear(block, 100, 30, 20)};
    FaceChanger& fc = MakeChanger(true);
    row.build(*this, fc, f);
    fc.FilterOperations();
    const FaceChanger::OperationPacket& packet = fc.TestGetOperationPacket();
    EXPECT_EQ(packet.faces, row.expected(f));
    std::vector<int> kinds;
    std::set<const KWMFaceChangeData*> distinct;
    for (size_t i = 0; i < packet.faces.size(); ++i) {
      // Goes through the index, since faces may share an operation. The bounds-checked at() turns
      // a bad index into a failed test and not a stray read.
      const KWMFaceChangeData* operation = packet.operations.at(packet.entryIndices.at(i));
      kinds.push_back(operation->GetKind());
      distinct.insert(operation);
    }
    EXPECT_EQ(kinds, row.kinds);
    if (row.kinds.size() == 2 && row.kinds[0] == KWMFaceChangeKindPatch) {
      EXPECT_EQ(distinct.size(), 2u) << "each entry has an operation of its own";
    }
    // The extra check is chosen by a word in the row's name, so renaming that row would silently
    // drop it. The kinds alone can't tell a scaling transform from a plain one.
    if (std::string(row.name).find("scaling") != std::string::npos) {
      for (const KWMFaceChangeData* operation : distinct)
        EXPECT_TRUE(Lx().TransfIsScaled(operation->GetFaceChange().data.transform.transform));
    }
  }
}

TEST_F(FaceChangerTest, EquivalentFacesMoveWithTheirSourceThroughTheToolkit) {
  const LX_TAG_t block = fx::Block(100, 60, 40);
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  const int bottom = kwmtest::FaceNear(block, 50, 30, 0);
  SolutionChangeData solution;
  FaceChanger& fc = MakeChanger(true, ZEM::StepFaceOff, &solution);
  KWMFaceChangeData* up = Transform(top, kwmtest::Translation(0, 0, 10));
  // Its record as a set-up that reports the solution fills it.
  double matrix[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 10}, {0, 0, 0, 1}};
  up->GetEntityChange().SetTransform(matrix);
  AddEquivalentFaceGroup(fc.GetEquivalentFaceMap(), {top, bottom});
  // The output set may be null when just the number is wanted. The face itself isn't counted: a
  // group of two gives 1 from either end.
  EXPECT_EQ(fc.GetEquivalentFaces(top, nullptr), 1);
  std::set<int32_t> out{12345};
  EXPECT_EQ(fc.GetEquivalentFaces(bottom, &out), 1);
  EXPECT_EQ(out, std::set<int32_t>{top}) << "the previous content is gone";
  fc.FilterOperations();
  const FaceChanger::OperationPacket& packet = fc.TestGetOperationPacket();
  EXPECT_EQ(packet.entryIndices, (std::vector<int32_t>{0, 0})) << "one body, one transform";
  std::vector<int32_t> reported;
  solution.GetChangedEntities(reported);
  // The bottom is reported as well, although the record was filled for the top's operation alone.
  EXPECT_EQ(std::set<int32_t>(reported.begin(), reported.end()), (std::set<int32_t>{top, bottom}));
  ASSERT_EQ(Apply(), 0);
  EXPECT_TRUE(kwmtest::Valid(block));
  // Both faces rise by 10, so the block now spans z = 10 to 50 and its volume is unchanged. Had
  // the bottom stayed, the volume would be 300000.
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 40, 1e-6);
  EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, 10), bottom);
}

// Driving faces are decided shell side by shell side when the toolkit knows the wall: the seed's
// own side first, whatever order the packet had; without the wall they are one group.
TEST_F(FaceChangerTest, ShellSidesOrderTheDrivingFaces) {
  for (bool wall : {true, false}) {
    SCOPED_TRACE(wall);
    const LX_TAG_t block = fx::Block(100, 60, 40);
    int top = kwmtest::FaceNear(block, 50, 30, 40);
    int bottom = kwmtest::FaceNear(block, 50, 30, 0);
    if (wall) {
      // Pairs the top with the bottom at 40, the full height of the block, which is how the
      // toolkit comes to know the two faces as opposite sides of one wall.
      KWM_offset_record_s record{1, &top, 1, &bottom, 40.0, KWM_offset_first_c};
      KWM_BODY_make_offset_o_s options{3, KWM_VERSION, 1e-6, 0, 51001, KWM_alignment_opposed_c};
      ASSERT_EQ(KWM_BODY_make_offset(block, 1, &record, &options), 0);
    }
    FaceChanger& fc = MakeChanger(true);
    fc.SetMarkNewOperationsAsFromOperation(true);
    // The bottom is added before the top on purpose. Without the wall this order survives, and
    // with it the top must come first, so the two runs give opposite results.
    fc.AddTransformOperation(bottom, kwmtest::Translation(0, 0, -5), ZEM::StepFaceOff);
    fc.AddTransformOperation(top, kwmtest::Translation(0, 0, 5), ZEM::StepFaceOff);
    fc.SetMarkNewOperationsAsFromOperation(false);
    // The top also follows the bottom across the wall: it seeds the shell passes.
    KWMFaceChangeData* across = KWMFaceChangeData::Create(fc);
    KWMFaceChangeData::GenerateDependentOffsetDataOperation(
        across, 40.0, KWM_alignment_opposed_c, bottom, KWMFaceChangeTypeDependentOffset);
    fc.AddOperation(top, across, true);
    fc.FilterOperations();
    const FaceChanger::OperationPacket& packet = fc.TestGetOperationPacket();
    const std::vector<int32_t> expected =
        wall ? std::vector<int32_t>{top, bottom} : std::vector<int32_t>{bottom, top};
    EXPECT_EQ(packet.faces, expected);
    for (const KWMFaceChangeData* operation : packet.operations)
      EXPECT_EQ(operation->GetKind(), KWMFaceChangeKindTransform);
    ASSERT_EQ(Apply(), 0);
    // The bottom goes down by 5 and the top up by 5, so the height is 50 in both runs, whichever
    // face was decided first.
    EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 50, 1e-6);
  }
}

TEST_F(FaceChangerTest, FilteringDeletesOnlyTheSurfacesItMade) {
  const LX_TAG_t block = fx::Block(100, 60, 40);
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  const int side = kwmtest::FaceNear(block, 100, 30, 20);
  FaceChanger& fc = MakeChanger(true);
  // The caller's surface, a free copy of the bottom's plane, and a mirrored one made here.
  const int32_t given = Lx().EntityCopy(Lx().TopolAskGeometry(kwmtest::FaceNear(block, 50, 30, 0)));
  ASSERT_NE(given, 0);
  fc.AddReplaceOperation(top, given, true, nullptr);
  KWMFaceChangeData* mirrored = KWMFaceChangeData::Create(fc);
  // Mirroring the side's plane x = 100 about x = 102.5 gives a new plane at x = 105, the same
  // place the side's transform below would bring it to.
  ASSERT_TRUE(KWMFaceChangeData::GenerateMirrorSymmetryReplaceOperation(
      mirrored, Lx().TopolAskGeometry(side), 0, Vec(102.5, 0, 0), Dir::XAxis()));
  fc.AddOperation(side, mirrored, true);
  // The tag is read before filtering, because the filter drops this operation and deletes its
  // surface.
  const int32_t made = mirrored->GetReplacementSurface();
  // Transforms win over replaces, so both replaces are discarded and the fate of their surfaces
  // can be compared.
  Transform(top, kwmtest::Translation(0, 0, 10));
  Transform(side, kwmtest::Translation(5, 0, 0));
  fc.FilterOperations();
  EXPECT_EQ(fc.TestGetOperationPacket().faces, (std::vector<int32_t>{top, side}));
  EXPECT_TRUE(Lx().EntityIs(given)) << "a caller's surface stays the caller's";
  EXPECT_FALSE(Lx().EntityIs(made));
  ASSERT_EQ(Apply(), 0);
  // 105 x 60 x 50 gives 315000, so the transforms were applied on both faces after the discarded
  // surfaces had been dealt with.
  EXPECT_NEAR(kwmtest::Volume(block), 105.0 * 60 * 50, 1e-6);
}

TEST_F(FaceChangerTest, ConstructionFormsAndDestruction) {
  ReblendChainArray reblends;
  OffsetDataArray offsets;
  ChamferChainArray chamfers;
  CoincidentControlDataArray coincident;
  LaminarEdgeControlDataUnitArray controls;
  const LX_TAG_t kept = fx::Block(10, 10, 10);
  const LX_TAG_t temporary = fx::Block(10, 10, 10, fx::Vec(50, 0, 0));
  const LX_TAG_t gone = fx::Block(10, 10, 10, fx::Vec(100, 0, 0));
  // Deleted up front, so that its tag is already dead when it is handed over as a temporary body.
  ASSERT_TRUE(Lx().EntityDelete(gone));
  {
    // This form takes the separate arrays and no connection array. The face changer then has
    // connections of its own, which point back to it.
    FaceChanger fc(m_session, false, nullptr, reblends, offsets, chamfers, controls, coincident,
                   ZEM::StepFaceOff, ZEM::StepFaceOff, false);
    EXPECT_EQ(fc.TestGetConfigureConnections().GetFaceChanger(), &fc);
    EXPECT_EQ(fc.GetNumberOfFacesToChange(), 0u);
    EXPECT_TRUE(fc.GetBodies().empty());
    // A dead temporary body is skipped; a live one goes with the face changer.
    fc.SetTemporaryBodies({temporary, gone});
  }
  // Checked after the inner scope has closed, because the deletion happens in the destructor.
  EXPECT_FALSE(Lx().EntityIs(temporary));
  EXPECT_TRUE(Lx().EntityIs(kept));
  EXPECT_NEAR(kwmtest::Volume(kept), 1000.0, 1e-9);
}

// Offsets already expanded are told apart by their sides, face by face, and their alignment.
TEST(ProcessedOffsetsTest, OrderBySidesThenAlignment) {
  // Each of the other offsets differs from a in a single respect: b in alignment, c in thickness,
  // d in how the faces are split between the sides, e in one face.
  const OffsetData a({1, 2}, {3}, 2.0, 51120);
  const OffsetData b({1, 2}, {3}, 2.0, 51121);
  const OffsetData c({1, 2}, {3}, 5.0, 51120);
  const OffsetData d({1}, {3, 4}, 2.0, 51120);
  const OffsetData e({1, 3}, {3}, 2.0, 51120);
  std::set<OffsetData, OffsetDataLessThan> processed;
  for (const OffsetData* offset : {&a, &b, &c, &d, &e}) processed.insert(*offset);
  // Five go in and four stay: c compares equal to a, so the set keeps a, which came first, and
  // drops c.
  EXPECT_EQ(processed.size(), 4u) << "the thickness does not part two offsets";
  // This is d, whose first side {1} is a prefix of {1, 2} and so sorts before it, even though d
  // was inserted fourth.
  EXPECT_EQ(processed.begin()->GetSide1Faces(), (std::vector<int32_t>{1}));
  EXPECT_TRUE(OffsetDataLessThan()(a, b));
  // The first faces are equal, so the second ones decide: 2 comes before 3.
  EXPECT_TRUE(OffsetDataLessThan()(a, e));
  EXPECT_FALSE(OffsetDataLessThan()(a, c));
}

}  // namespace
