// The face changer from a solve to the toolkit: solved changes become operations, the packet
// goes through the toolkit, and entries that refer to removed faces are dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../operations/OperationsTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "kernel/LXUtils.h"
#include "SolvedChangeSupport.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "solver/operations/OperationsManager.h"
#include "update/SolverTime.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

using applytest::Moved;

// Each test drives a FaceChanger over toolkit geometry, by default a 100 x 60 x 40 block whose top
// face lies at z = 40. No test fills the connections and controls, so the operations come from the
// change map, a seeded drag or direct calls to the builders.
class FaceChangerSetupTest : public modeltest::SessionTest {
 public:
  void SetUp() override {
    SessionTest::SetUp();
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_block = fx::Block(100, 60, 40);
    m_top = kwmtest::FaceNear(m_block, 50, 30, 40);
    ASSERT_NE(m_top, 0);
  }
  // The changer goes first, while the session and the arrays it was built on still exist. The
  // operations manager belongs to the session, so it is emptied before the base class takes the
  // session down.
  void TearDown() override {
    m_changer.reset();
    m_session->GetOperationsManager()->Clear();
    SessionTest::TearDown();
  }
  // Each call replaces the changer of the call before. References returned earlier, and references
  // to their packets, dangle from then on, so a test must finish with one changer before it asks
  // for the next.
  FaceChanger& MakeChanger(std::set<ZEMBody> bodies) {
    m_changer = std::make_unique<FaceChanger>(m_session, bodies, false, nullptr, m_connections,
                                              m_controls, ZEM::StepFaceOff, ZEM::StepFaceOff, true);
    return *m_changer;
  }
  UpdateManager* Manager() const { return m_session->GetUpdateManager(); }
  // A drag seeded with the faces, as the solver path hands it over.
  OperationsManager* DragOf(const std::vector<int32_t>& faces) {
    // This is the session's own manager, not a fresh one: operations already in it stay beside the
    // new drag, so a caller that needs the drag alone clears the manager first.
    OperationsManager* operations = m_session->GetOperationsManager();
    auto* drag = new modeltest::ProbeOperation(m_session, ZEM::OperationTypeDragLinear);
    for (int32_t face : faces) drag->seeds.emplace_back(face, nullptr);
    operations->Add(drag, 0);
    return operations;
  }

  ConfigureConnectionArray m_connections;
  LaminarEdgeControlDataUnitArray m_controls;
  // Declared after the two arrays, so that even without the reset in TearDown it would be
  // destroyed before them.
  std::unique_ptr<FaceChanger> m_changer;
  int m_block = 0;
  int m_top = 0;
};

// The same move goes through Setup twice: once claimed by a drag that has the face as its seed,
// once with no operations manager at all, where the change is picked up as left over. Both must
// give one transform entry and the same solid; only the origin flag of the operation differs.
TEST_F(FaceChangerSetupTest, TopFaceSolvedUpByTenMovesThroughSetupAndToolkit) {
  for (bool throughOperation : {true, false}) {
    SCOPED_TRACE(throughOperation ? "seed of a drag" : "remaining change");
    // The first pass leaves the fixture's block 50 high, so the second needs a new one, or no top
    // face would be found at z = 40.
    const int block = throughOperation ? m_block : fx::Block(100, 60, 40);
    const int top = kwmtest::FaceNear(block, 50, 30, 40);
    FaceChanger::ChangeMap changes{{top, Moved(0, 0, 10)}};
    // An edge of the change map is no face: the per-face build passes it by.
    std::vector<int32_t> edges;
    m_session->GetLXUtils().FaceAskEdges(top, edges);
    ASSERT_FALSE(edges.empty());
    // The edge carries the same move as the face, so if it were taken for a face the packet would
    // hold two entries instead of one.
    changes.emplace(edges.front(), Moved(0, 0, 10));
    FaceChanger& fc = MakeChanger({ZEMBody(block)});
    m_session->GetOperationsManager()->Clear();
    // The drag seeds only the top face; the edge in the change map belongs to no operation.
    OperationsManager* operations = throughOperation ? DragOf({top}) : nullptr;
    ASSERT_TRUE(fc.Setup(changes, operations, Manager(), nullptr));
    const FaceChanger::OperationPacket& packet = fc.TestGetOperationPacket();
    ASSERT_EQ(packet.faces, std::vector<int32_t>{top});
    ASSERT_EQ(packet.operations.size(), 1u);
    EXPECT_EQ(packet.operations[0]->GetKind(), KWMFaceChangeKindTransform);
    EXPECT_EQ(packet.operations[0]->GetIsFromZEMOperation(), throughOperation);
    EXPECT_TRUE(fc.GetDeferredFaces().empty()) << "deferred operations moved to the packet";

    ASSERT_EQ(fc.CallFaceChange(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(kwmtest::Valid(block));
    // The top goes from z = 40 to 50 and the side faces stretch with it: 240000 becomes 300000.
    EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 50, 1e-6);
    EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, 50), top) << "the top face keeps its tag";
    EXPECT_GE(GetFaceChangeTime(), 0.0);
    EXPECT_EQ(fc.GetFaceToChange(0, nullptr), top);
    // An index past the last entry answers 0 rather than failing; the packet holds one face, so
    // index 1 is the first such index.
    EXPECT_EQ(fc.GetFaceToChange(1, nullptr), 0);
  }
}

// A sheet-metal body with a joint: the bendless-connector step asks the update manager for edge
// lines at the joint, gets none (the bent joint has no bendless plane, and there is no solve), and
// the end face's change goes through alone.
TEST_F(FaceChangerSetupTest, AJointWithoutABendlessPlaneAddsNoEdgeCurves) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  ASSERT_NE(plate.body, 0);
  m_session->EntitySeen(plate.body);
  FaceChanger::ChangeMap changes{{plate.f.end1, Moved(5, 0, 0)}};
  FaceChanger& fc = MakeChanger({ZEMBody(plate.body)});
  ASSERT_TRUE(fc.Setup(changes, nullptr, Manager(), nullptr));
  EXPECT_EQ(fc.TestGetOperationPacket().faces, std::vector<int32_t>{plate.f.end1});
  ASSERT_EQ(fc.CallFaceChange(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(kwmtest::Valid(plate.body));
  // The end face moves 5 outwards along x and sweeps its 2 x 40 section, which adds 400 to the
  // volume of the bent plate.
  const double volume = kwmtest::BentPlateVolume() + 5.0 * 2 * 40;
  EXPECT_NEAR(kwmtest::Volume(plate.body), volume, 1e-6 * volume);
  m_session->GetLXUtils().EntityDelete(plate.body);
}

TEST_F(FaceChangerSetupTest, NothingReachesTheToolkitWithoutEntriesOrInPreview) {
  // No change for the face changer's body: no entries, no call, the time left alone.
  FaceChanger::ChangeMap none;
  FaceChanger& empty = MakeChanger({ZEMBody(m_block)});
  ASSERT_TRUE(empty.Setup(none, nullptr, Manager(), nullptr));
  // No elapsed time can be negative, so finding -7 still there after the call proves that the call
  // returned before it took the time.
  SetFaceChangeTime(-7.0);
  EXPECT_EQ(empty.CallFaceChange(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(GetFaceChangeTime(), -7.0);

  // Preview mode is set before Setup runs. Setup still builds its entry for the top face, but the
  // call answers 0 and the block stays as it was.
  m_session->SetPreviewMode(ZEM::PreviewModeAlways);
  FaceChanger::ChangeMap changes{{m_top, Moved(0, 0, 10)}};
  FaceChanger& fc = MakeChanger({ZEMBody(m_block)});
  ASSERT_TRUE(fc.Setup(changes, nullptr, Manager(), nullptr));
  EXPECT_EQ(fc.CallFaceChange(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  // The -7 from the first half is still stored when this call begins, so a value of 0 or more
  // shows that this call wrote it.
  EXPECT_GE(GetFaceChangeTime(), 0.0) << "the elapsed time is still taken";
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40, 1e-6);
  EXPECT_EQ(kwmtest::FaceNear(m_block, 50, 30, 40), m_top);
}

// The top would land at z = -10, below the bottom at z = 0. Setup accepts the change all the same;
// the failure shows only in the code the call returns, and the body must then keep its volume and
// the tag of its top face.
TEST_F(FaceChangerSetupTest, AFailingChangeAnswersItsCodeAndLeavesTheBody) {
  // The top moved down through the bottom: the side faces would vanish.
  FaceChanger::ChangeMap changes{{m_top, Moved(0, 0, -50)}};
  FaceChanger& fc = MakeChanger({ZEMBody(m_block)});
  ASSERT_TRUE(fc.Setup(changes, nullptr, Manager(), nullptr));
  EXPECT_NE(fc.CallFaceChange(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40, 1e-6);
  EXPECT_EQ(kwmtest::FaceNear(m_block, 50, 30, 40), m_top);
}

// Both faces move up by 10, which alone would shift the block and keep its volume. Once the
// bottom's entry is dropped only the top moves, so the final volume of 300000 shows that the
// dropped entry did not reach the toolkit.
TEST_F(FaceChangerSetupTest, EntriesOfRemovedFacesAreDroppedAndTheRestResubmitted) {
  const int bottom = kwmtest::FaceNear(m_block, 50, 30, 0);
  const int side = kwmtest::FaceNear(m_block, 50, 0, 20);
  FaceChanger::ChangeMap changes{{m_top, Moved(0, 0, 10)}, {bottom, Moved(0, 0, 10)}};
  FaceChanger& fc = MakeChanger({ZEMBody(m_block)});
  ASSERT_TRUE(fc.Setup(changes, nullptr, Manager(), nullptr));
  fc.FilterOperations();
  const FaceChanger::OperationPacket& packet = fc.TestGetOperationPacket();
  ASSERT_EQ(packet.faces.size(), 2u);
  ASSERT_EQ(packet.operations.size(), 1u) << "one body, one transform: one shared record";

  // The 42 is a leftover on purpose: the kept set must be emptied even when nothing is removed and
  // the answer is false.
  std::set<int32_t> kept{42};
  EXPECT_FALSE(fc.RemoveInvalidOperationsWithFacesRemoved({}, kept));
  EXPECT_TRUE(kept.empty());
  EXPECT_EQ(packet.faces.size(), 2u);
  EXPECT_FALSE(fc.RemoveInvalidOperationsWithFacesRemoved({side}, kept))
      << "a removed face that no entry names drops nothing";
  // Before the removal calls the two faces shared one operation record. Now each entry has an
  // index of its own, so one can be dropped without taking the other's transform with it. Look
  // operations up through entryIndices, not by the position of the face.
  EXPECT_EQ(packet.entryIndices, (std::vector<int32_t>{0, 1})) << "each entry its own index";

  EXPECT_TRUE(fc.RemoveInvalidOperationsWithFacesRemoved({bottom}, kept));
  // On a true answer the set holds the faces whose entries survive, here the top alone.
  EXPECT_EQ(kept, std::set<int32_t>{m_top});
  ASSERT_EQ(packet.faces, std::vector<int32_t>{m_top});
  EXPECT_EQ(packet.operations[0]->GetKind(), KWMFaceChangeKindTransform) << "kept its transform";

  ASSERT_EQ(fc.CallFaceChange(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 50, 1e-6);
}

// A radius change is a difference and not the new radius: the hole of radius 5 with a change of 1
// is replaced by a cylinder of radius 6. The block loses the ring between them, pi * (36 - 25) *
// 40, about 1382.3.
TEST_F(FaceChangerSetupTest, TheHoleWidensByAReplacementCylinderThroughTheToolkit) {
  const int body = fx::BlockWithHole(100, 60, 40, 5);
  const int hole = fx::FaceOfClass(body, 4002);
  ASSERT_NE(hole, 0);
  const double before = kwmtest::Volume(body);
  ChangedGeomData grow;
  grow.SetChange(ChangedGeomData::kRadius);
  grow.SetRadius(1.0);
  FaceChanger::ChangeMap changes{{hole, grow}};
  FaceChanger& fc = MakeChanger({ZEMBody(body)});
  ASSERT_TRUE(fc.Setup(changes, nullptr, Manager(), nullptr));
  const FaceChanger::OperationPacket& packet = fc.TestGetOperationPacket();
  ASSERT_EQ(packet.operations.size(), 1u);
  const KWM_FACE_change_s& record = packet.operations[0]->GetFaceChange();
  ASSERT_EQ(record.kind, KWMFaceChangeKindReplace);
  double radius = 0.0;
  // The replace record holds the tag of a surface, so the new radius can be read from that surface
  // before the toolkit has touched the body.
  m_session->GetLXUtils().GetAnalyticData(record.data.replace.surface, nullptr, nullptr, nullptr,
                                          nullptr, &radius, nullptr, nullptr, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(radius, 6.0);

  ASSERT_EQ(fc.CallFaceChange(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(kwmtest::Valid(body));
  const double pi = 3.14159265358979323846;
  EXPECT_NEAR(kwmtest::Volume(body), before - pi * (36 - 25) * 40, 1e-3);
  EXPECT_EQ(fx::FaceOfClass(body, 4002), hole) << "the hole keeps its tag";

  // A radius that would turn negative is refused, and nothing is made.
  ChangedGeomData shrink;
  shrink.SetChange(ChangedGeomData::kRadius);
  // 5 - 7 gives a radius of -2, so the builder answers false and leaves the list of made
  // operations empty.
  shrink.SetRadius(-7.0);
  std::vector<int32_t> faces;
  std::vector<KWMFaceChangeData*> made;
  EXPECT_FALSE(fc.GenerateReplacementOperation(hole, shrink, faces, made));
  EXPECT_TRUE(made.empty());
}

// AddOperationForChangedFace puts its result straight into the packet, with no Setup and no
// deferred list in between. The flag it takes reports failure only, so an empty packet with the
// flag still true means there was nothing to do.
TEST_F(FaceChangerSetupTest, TheImmediateRouteFilesItsOperationsThroughTheBuilders) {
  const int body = fx::BlockWithHole(100, 60, 40, 5);
  const int hole = fx::FaceOfClass(body, 4002);
  const double before = kwmtest::Volume(body);
  FaceChanger& fc = MakeChanger({ZEMBody(body)});
  ChangedGeomData change;
  change.SetChange(ChangedGeomData::kRadius);
  change.SetRadius(-7.0);
  bool ok = true;
  fc.AddOperationForChangedFace(hole, change, ok);
  EXPECT_FALSE(ok) << "a negative radius fails";
  EXPECT_TRUE(fc.TestGetOperationPacket().faces.empty());

  // A cone's angle below zero gives nothing, and is no failure here.
  const int cone = fx::FaceOfClass(fx::Cone(2, 2), 4003);
  ChangedGeomData flatter;
  flatter.SetChange(ChangedGeomData::kHalfAngle);
  // With the half-angle kind set, the value given to SetRadius is the change of the angle. This
  // cone's half angle is pi/4, about 0.785, so -2 takes it to about -1.215.
  flatter.SetRadius(-2.0);
  ok = true;
  fc.AddOperationForChangedFace(cone, flatter, ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(fc.TestGetOperationPacket().faces.empty());

  // The same change object is used again with its radius kind still set; only the value differs,
  // so the hole now goes from 5 to 6. The flag is true again since the cone step reset it.
  change.SetRadius(1.0);
  fc.AddOperationForChangedFace(hole, change, ok);
  EXPECT_TRUE(ok);
  const FaceChanger::OperationPacket& packet = fc.TestGetOperationPacket();
  ASSERT_EQ(packet.faces, std::vector<int32_t>{hole});
  EXPECT_EQ(packet.kindFaces[FaceChanger::KindSetReplace], std::set<int32_t>{hole});
  ASSERT_EQ(fc.CallFaceChange(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(body), before - 3.14159265358979323846 * 11 * 40, 1e-3);
}

// Calls the replacement builder directly for each surface class. A sphere is resized by a scaling
// transform, while a cone's angle and a torus's tube need a new surface. A true answer does not
// promise an operation: a cone with only a radius change succeeds and makes none.
TEST_F(FaceChangerSetupTest, SphereConeAndTorusFollowTheirOwnRules) {
  const double pi = 3.14159265358979323846;
  struct Row {
    const char* name;
    int body;
    int surfaceClass;
    int kind;
    // Goes to SetRadius: the change of the radius for the sphere, the change of the half angle for
    // the cone rows that set that kind.
    double d1;
    // Goes to SetRadiusMinor and matters only for the torus, whose tube grows from 2 to 2.5.
    double d2;
    bool ok;
    int madeKind;  // 0: no operation
  } rows[] = {
      {"sphere grows by a scale", fx::Sphere(2), 4004, ChangedGeomData::kRadius, 0.5, 0, true,
       KWMFaceChangeKindTransform},
      {"cone angle below zero", fx::Cone(2, 2), 4003, ChangedGeomData::kHalfAngle, -2.0, 0, false,
       0},
      {"cone angle moved to pi/2", fx::Cone(2, 2), 4003,
       ChangedGeomData::kHalfAngle | ChangedGeomData::kTransform, pi / 2 - std::atan(1.0), 0, false,
       0},
      {"cone angle changed", fx::Cone(2, 2), 4003, ChangedGeomData::kHalfAngle, 0.1, 0, true,
       KWMFaceChangeKindReplace},
      {"torus tube widens", fx::Torus(10, 2), 4005, ChangedGeomData::kMinorRadius, 0, 0.5, true,
       KWMFaceChangeKindReplace},
      {"cone radius change alone", fx::Cone(2, 2), 4003, ChangedGeomData::kRadius, 1.0, 0, true, 0},
  };
  // The changer has no bodies of its own: the builder works from the face tag it is given, so one
  // changer serves every row.
  FaceChanger& fc = MakeChanger({});
  LXUtils& lx = m_session->GetLXUtils();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int face = fx::FaceOfClass(row.body, row.surfaceClass);
    ASSERT_NE(face, 0);
    ChangedGeomData change = Moved(0, 0, 0);
    change.SetChange(row.kind);
    change.SetRadius(row.d1);
    change.SetRadiusMinor(row.d2);
    std::vector<int32_t> faces;
    std::vector<KWMFaceChangeData*> made;
    EXPECT_EQ(fc.GenerateReplacementOperation(face, change, faces, made), row.ok);
    ASSERT_EQ(made.size(), row.madeKind != 0 ? 1u : 0u);
    if (made.empty()) continue;
    EXPECT_EQ(faces, std::vector<int32_t>{face});
    const KWM_FACE_change_s& record = made[0]->GetFaceChange();
    EXPECT_EQ(record.kind, row.madeKind);
    if (row.madeKind == KWMFaceChangeKindTransform) {
      double scale = 0.0;
      ASSERT_TRUE(lx.TransfClassify(record.data.transform.transform, scale));
      // The sphere grows from radius 2 to 2.5, and 2.5 / 2 = 1.25.
      EXPECT_NEAR(scale, 1.25, 1e-12);
    } else {
      double minor = 0.0;
      double halfAngle = 0.0;
      lx.GetAnalyticData(record.data.replace.surface, nullptr, nullptr, nullptr, nullptr, nullptr,
                         &halfAngle, &minor, nullptr, nullptr);
      if (row.surfaceClass == 4005) {
        EXPECT_NEAR(minor, 2.5, 1e-12);
      } else {
        EXPECT_NEAR(halfAngle, std::atan(1.0) + 0.1, 1e-9);
      }
    }
  }
}

// No change is sent to the toolkit here, so the cone keeps its half angle of pi/4 and the same
// face can serve both routes in both rows.
TEST_F(FaceChangerSetupTest, BothRoutesBuildTheSameConeAndDifferOnlyWhereTheyShould) {
  const int body = fx::Cone(2, 2);
  const int face = fx::FaceOfClass(body, 4003);
  ASSERT_NE(face, 0);
  struct Row {
    const char* name;
    double d1;
    bool deferredOk;
    bool immediateOk;
    bool made;
  } rows[] = {
      {"wider", 0.1, true, true, true},
      // A lone half angle below zero: nothing to do for the immediate route, a failure for the
      // deferred one.
      {"below zero", -2.0, false, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ChangedGeomData change = Moved(0, 0, 0);
    change.SetChange(ChangedGeomData::kHalfAngle);
    change.SetRadius(row.d1);
    FaceChanger& deferred = MakeChanger({ZEMBody(body)});
    std::vector<int32_t> faces;
    std::vector<KWMFaceChangeData*> made;
    EXPECT_EQ(deferred.GenerateReplacementOperation(face, change, faces, made), row.deferredOk);
    EXPECT_EQ(made.size(), row.made ? 1u : 0u);
    // This destroys the deferred changer, so its results have to be checked before this line.
    FaceChanger& immediate = MakeChanger({ZEMBody(body)});
    bool ok = true;
    immediate.AddOperationForChangedFace(face, change, ok);
    EXPECT_EQ(ok, row.immediateOk);
    const FaceChanger::OperationPacket& packet = immediate.TestGetOperationPacket();
    ASSERT_EQ(packet.faces.size(), row.made ? 1u : 0u);
    if (!row.made) continue;
    double halfAngle = 0.0;
    m_session->GetLXUtils().GetAnalyticData(
        packet.operations[0]->GetFaceChange().data.replace.surface, nullptr, nullptr, nullptr,
        nullptr, nullptr, &halfAngle, nullptr, nullptr, nullptr);
    // pi/4 + 0.1 is about 0.885, the same angle the deferred builder is held to in the test of the
    // single surfaces.
    EXPECT_NEAR(halfAngle, std::atan(1.0) + 0.1, 1e-9);
  }
}

// Of four entries only the top is left. The front is moved by a transform too, but the back's
// offset names it as reference; the back itself is an offset and the bottom is unchanged.
TEST_F(FaceChangerSetupTest, CutAndPasteLeavesOutTheReferencesOfOffsets) {
  const int bottom = kwmtest::FaceNear(m_block, 50, 30, 0);
  const int front = kwmtest::FaceNear(m_block, 50, 0, 20);
  const int back = kwmtest::FaceNear(m_block, 50, 60, 20);
  FaceChanger& fc = MakeChanger({ZEMBody(m_block)});
  fc.AddTransformOperation(m_top, kwmtest::Translation(0, 0, 1), ZEM::StepFaceOff);
  fc.AddTransformOperation(front, kwmtest::Translation(0, -1, 0), ZEM::StepFaceOff);
  // The back follows the front at the block's depth: the front is an offset's reference.
  const int32_t followsFront[4] = {3, front, 51080, 51120};
  fc.AddOffsetOperation(back, 60.0, 51120, followsFront);
  fc.AddUnchangedFaceOperation(bottom);
  // The 99 must be gone afterwards: the call replaces what the list held and does not append to
  // it.
  std::vector<int32_t> faces{99};
  fc.GetFacesToCutAndPaste(faces);
  EXPECT_EQ(faces, std::vector<int32_t>{m_top});
}

// The checks are static and only compare tags, so plain numbers stand for faces and no session is
// needed. In each case the removed tag 7 sits in one field or list at a time, which shows that
// this very place is looked at.
TEST(FaceChangerValidityTest, EachKindIsTestedOnItsOwnLists) {
  const std::set<int32_t> removed{7};
  const int clean[] = {3, 4};
  // The removed tag comes second, so a check that looked only at the first element would miss it.
  const int dirty[] = {3, 7};
  const std::set<int32_t> none;

  KWM_FACE_change_data_offset_s offset{1.0};
  KWM_FACE_change_offset_o_s offsetOptions{3, 7, 51080, 51120};
  EXPECT_FALSE(FaceChanger::TestOffsetOperationParamsAndOptionsValidWithFacesRemoved(
      offset, &offsetOptions, removed));
  EXPECT_TRUE(FaceChanger::TestOffsetOperationParamsAndOptionsValidWithFacesRemoved(offset, nullptr,
                                                                                    removed));

  KWM_FACE_change_data_taper_s taper{{0, 0, 1}, 0.1, 2, const_cast<int*>(clean)};
  KWM_FACE_change_taper_o_s taperOptions{};
  taperOptions.normal_edges = dirty;
  taperOptions.n_normal_edges = 2;
  EXPECT_FALSE(FaceChanger::TestTaperOperationParamsAndOptionsValidWithFacesRemoved(
      taper, &taperOptions, removed))
      << "the option record's second list";
  EXPECT_TRUE(FaceChanger::TestTaperOperationParamsAndOptionsValidWithFacesRemoved(taper, nullptr,
                                                                                   removed));
  taper.references = const_cast<int*>(dirty);
  EXPECT_FALSE(FaceChanger::TestTaperOperationParamsAndOptionsValidWithFacesRemoved(taper, nullptr,
                                                                                    removed));
  // The pointer still leads to the list with the removed tag; the count alone decides how much of
  // it is read.
  taper.n_references = 0;
  EXPECT_TRUE(
      FaceChanger::TestTaperOperationParamsAndOptionsValidWithFacesRemoved(taper, nullptr, removed))
      << "a count of 0 is an empty list";

  KWM_FACE_change_data_transf_s transform{5};
  KWM_FACE_change_transform_o_s transformOptions{3, 2, 0, dirty, 50300, 51180};
  EXPECT_FALSE(FaceChanger::TestTransformOperationParamsAndOptionsValidWithFacesRemoved(
      transform, &transformOptions, removed));
  // The same record passes once the set of removed faces is empty, so it was the tag that failed
  // it and not the shape of the record.
  EXPECT_TRUE(FaceChanger::TestTransformOperationParamsAndOptionsValidWithFacesRemoved(
      transform, &transformOptions, none));

  KWM_FACE_change_data_replace_s replace{7, 1};
  EXPECT_FALSE(FaceChanger::TestReplaceOperationParamsAndOptionsValidWithFacesRemoved(
      replace, nullptr, removed));

  void* blend = nullptr;
  KWM_FACE_change_blend_o_s blendOptions{};
  blendOptions.n_unders = 2;
  blendOptions.unders = dirty;
  EXPECT_FALSE(FaceChanger::TestBlendOperationParamsAndOptionsValidWithFacesRemoved(
      blend, &blendOptions, removed));
  EXPECT_TRUE(FaceChanger::TestBlendOperationParamsAndOptionsValidWithFacesRemoved(blend, nullptr,
                                                                                   removed));

  KWM_FACE_change_data_bend_s bend{0, 7};
  EXPECT_FALSE(
      FaceChanger::TestBendOperationParamsAndOptionsValidWithFacesRemoved(bend, nullptr, removed));

  KWM_FACE_change_data_patch_s patch{9};
  KWM_FACE_change_patch_o_s patchOptions{};
  patchOptions.n_other = 2;
  patchOptions.other = dirty;
  EXPECT_FALSE(FaceChanger::TestPatchOperationParamsAndOptionsValidWithFacesRemoved(
      patch, &patchOptions, removed))
      << "the third list, though the face itself stays";
  patchOptions.n_other = 0;
  // One count covers two parallel lists, the model entities and the sheet entities. Only the
  // second holds the removed tag here, so testing the first alone would let the record pass.
  patchOptions.n_matches = 2;
  patchOptions.model_entities = clean;
  patchOptions.sheet_entities = dirty;
  EXPECT_FALSE(FaceChanger::TestPatchOperationParamsAndOptionsValidWithFacesRemoved(
      patch, &patchOptions, removed));
  patchOptions.sheet_entities = clean;
  EXPECT_TRUE(FaceChanger::TestPatchOperationParamsAndOptionsValidWithFacesRemoved(
      patch, &patchOptions, removed));

  KWM_FACE_change_data_deform_s deform{0};
  KWM_FACE_change_deform_o_s deformOptions{0, 2, dirty};
  EXPECT_FALSE(FaceChanger::TestDeformOperationParamsAndOptionsValidWithFacesRemoved(
      deform, &deformOptions, removed));
}

}  // namespace
